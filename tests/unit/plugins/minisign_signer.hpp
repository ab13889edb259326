/*
 * Makes an Ed25519 key pair with libsodium and writes public keys and signatures in minisign's
 * text layout, so tests can feed the updater real signatures. The constructor fills the public
 * key, the secret key and an eight-byte key id; public_setting() and sign() only read them, so one
 * object can sign many times. Both put the same id behind a two-byte algorithm mark, which ties a
 * signature to its key.
 */
#pragma once
// A throwaway minisign key pair and signer for the updater's tests: made afresh at test time, never kept.
#include <sodium.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

namespace fw::testing {

inline std::string to_base64(std::span<const std::uint8_t> bytes) {
  // The length counts the terminator that sodium_bin2base64 writes: three bytes give a buffer of 5
  // and a text of 4.
  std::string out(sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(out.data(), out.size(), bytes.data(), bytes.size(), sodium_base64_VARIANT_ORIGINAL);
  out.pop_back();  // the terminating NUL
  return out;
}
inline std::string to_base64(std::string_view text) {
  return to_base64(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

class ThrowawayKey {
 public:
  ThrowawayKey() {
    // A second call gives 1, not an error, so a test can make several keys.
    if (sodium_init() < 0) std::abort();
    crypto_sign_keypair(public_.data(), secret_.data());
    randombytes_buf(id_.data(), id_.size());
  }

  // The updater setting: Base64 of the public key's two-line text.
  std::string public_setting() const {
    // Mark, id and key are 2 + 8 + 32 = 42 bytes, which become 56 Base64 characters.
    std::vector<std::uint8_t> blob{'E', 'd'};
    blob.insert(blob.end(), id_.begin(), id_.end());
    blob.insert(blob.end(), public_.begin(), public_.end());
    return to_base64("untrusted comment: minisign public key\n" + to_base64(blob) + "\n");
  }

  // A signature file's text over `data`; `prehashed` false gives the legacy form.
  std::string sign(std::span<const std::uint8_t> data, const std::string& trusted_comment = "timestamp:1",
                   bool prehashed = true) const {
    std::vector<std::uint8_t> message(data.begin(), data.end());
    // The mark written below, 'D' or 'd', must agree with whether the hash or the data itself was
    // signed.
    if (prehashed) {
      message.assign(crypto_generichash_BYTES_MAX, 0);
      crypto_generichash(message.data(), message.size(), data.data(), data.size(), nullptr, 0);
    }
    std::array<std::uint8_t, 64> sig{};
    crypto_sign_detached(sig.data(), nullptr, message.data(), message.size(), secret_.data());
    std::vector<std::uint8_t> blob{'E', static_cast<std::uint8_t>(prehashed ? 'D' : 'd')};
    blob.insert(blob.end(), id_.begin(), id_.end());
    blob.insert(blob.end(), sig.begin(), sig.end());
    // Signing the first signature together with the comment means that neither can be swapped
    // alone.
    std::vector<std::uint8_t> global_message(sig.begin(), sig.end());
    global_message.insert(global_message.end(), trusted_comment.begin(), trusted_comment.end());
    std::array<std::uint8_t, 64> global{};
    crypto_sign_detached(global.data(), nullptr, global_message.data(), global_message.size(),
                         secret_.data());
    return "untrusted comment: signature from a throwaway key\n" + to_base64(blob) +
           "\ntrusted comment: " + trusted_comment + "\n" + to_base64(global) + "\n";
  }

 private:
  std::array<std::uint8_t, crypto_sign_PUBLICKEYBYTES> public_{};
  std::array<std::uint8_t, crypto_sign_SECRETKEYBYTES> secret_{};
  std::array<std::uint8_t, 8> id_{};
};

}  // namespace fw::testing
