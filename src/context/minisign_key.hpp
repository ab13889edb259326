#pragma once
// The update-signing public key as the updater settings carry it: Base64 of the key's two-line text
// form (a comment line, then the key line, itself Base64 of "Ed", an 8-byte key id and 32 key bytes).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fw/invoke.hpp"
#include "fw/result.hpp"

namespace tembrio {

struct MinisignPublicKey {
  std::array<std::uint8_t, 8> key_id{};
  std::array<std::uint8_t, 32> key{};
};

// Standard Base64 with padding; none for anything else.
std::optional<fw::Bytes> decode_base64(std::string_view text);

fw::Result<MinisignPublicKey> read_minisign_pubkey(std::string_view setting);

}  // namespace tembrio
