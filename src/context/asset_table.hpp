#pragma once
// A constant table of Brotli-compressed assets, sorted by key, and the provider that serves it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "fw/context.hpp"

namespace tembrio {

struct AssetEntry {
  std::string_view key;  // "/" + path relative to the web build folder
  const std::uint8_t* data;
  std::size_t size;      // compressed bytes
  std::size_t raw_size;  // bytes after decompression
};

// Strictly ascending keys, as the lookup's binary search needs.
constexpr bool asset_keys_sorted(std::span<const AssetEntry> table) {
  for (std::size_t i = 1; i < table.size(); ++i)
    if (!(table[i - 1].key < table[i].key)) return false;
  return true;
}

// Serves `table` (which must outlive the provider): each lookup decompresses the entry's bytes; an
// unknown key, or bytes that do not decompress to their recorded size, give nothing.
std::shared_ptr<const fw::AssetProvider> make_asset_provider(std::span<const AssetEntry> table);

}  // namespace tembrio
