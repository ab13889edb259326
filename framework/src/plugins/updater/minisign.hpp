#pragma once
// Minisign keys and signatures (Ed25519): the public key as the settings carry it (Base64 of its two-line
// text) and a signature file's four lines. Only the pre-hashed form (BLAKE2b-512 of the file, signed) is
// accepted, and the trusted comment must carry its own valid signature.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "fw/result.hpp"

namespace fw::updater {

struct MinisignKey {
  std::array<std::uint8_t, 8> key_id{};
  std::array<std::uint8_t, 32> key{};
};

struct MinisignSignature {
  bool prehashed = false;  // "ED"; the legacy "Ed" signs the file itself
  std::array<std::uint8_t, 8> key_id{};
  std::array<std::uint8_t, 64> signature{};
  std::string trusted_comment;
  std::array<std::uint8_t, 64> comment_signature{};  // over `signature` followed by `trusted_comment`
};

// Base64 of "untrusted comment: ...\n<Base64 of "Ed", key id, key>\n".
Result<MinisignKey> read_public_key(std::string_view setting);

// The text of a signature file.
Result<MinisignSignature> read_signature(std::string_view text);

// Checks `data` against `signature_text` (the signature file's text) and the key; an error says why not.
Result<void> verify(const MinisignKey& key, std::string_view signature_text,
                    std::span<const std::uint8_t> data);

}  // namespace fw::updater
