/*
 * Finds an asset by binary search in a table the caller owns and decompresses the entry afresh on
 * each request, keeping no cache.
 */
#include "src/context/asset_table.hpp"

#include <brotli/decode.h>

#include <algorithm>

namespace tembrio {

namespace {

class TableProvider final : public fw::AssetProvider {
 public:
  explicit TableProvider(std::span<const AssetEntry> table) : table_(table) {}

  std::optional<fw::Bytes> get(std::string_view key) const override {
    auto it = std::lower_bound(table_.begin(), table_.end(), key,
                               [](const AssetEntry& e, std::string_view k) { return e.key < k; });
    // The search yields the first key not below the wanted one, so a missing key has to be told
    // apart here.
    if (it == table_.end() || it->key != key) return std::nullopt;
    fw::Bytes out(it->raw_size);
    // Goes in as the buffer's capacity and comes back as the bytes written, so a short result is
    // refused too.
    std::size_t decoded = out.size();
    if (BrotliDecoderDecompress(it->size, it->data, &decoded, out.data()) != BROTLI_DECODER_RESULT_SUCCESS ||
        decoded != it->raw_size)
      return std::nullopt;
    return out;
  }

 private:
  std::span<const AssetEntry> table_;
};

}  // namespace

std::shared_ptr<const fw::AssetProvider> make_asset_provider(std::span<const AssetEntry> table) {
  return std::make_shared<const TableProvider>(table);
}

}  // namespace tembrio
