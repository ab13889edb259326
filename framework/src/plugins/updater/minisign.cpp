/*
 * Reads minisign keys and signatures from their text forms and checks a package against them with
 * libsodium. Verification parses the signature, compares key ids, checks the signature over the
 * package's hash and then the one over the trusted comment. Any failed step ends it with an error,
 * so success means that both signatures hold.
 */
#include "plugins/updater/minisign.hpp"

#include <sodium.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "fw/base64.hpp"

namespace fw::updater {

namespace {

constexpr std::string_view kUntrusted = "untrusted comment: ";
constexpr std::string_view kTrusted = "trusted comment: ";

// The lines are views into `text`, which must outlive them. A final newline adds no empty line:
// "a\nb\n" gives two lines, so the exact line counts below hold with or without it.
std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

bool starts_with(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// Has no bounds check: callers must have made sure that `from` holds at least `at + N` bytes.
template <std::size_t N>
void copy_out(const Bytes& from, std::size_t at, std::array<std::uint8_t, N>& to) {
  std::copy_n(from.begin() + static_cast<std::ptrdiff_t>(at), N, to.begin());
}

bool sodium_ready() {
  // `sodium_init` returns 1 when it was already initialised, so only a negative result is a
  // failure. The static makes it run once.
  static const bool ready = sodium_init() >= 0;
  return ready;
}

}  // namespace

Result<MinisignKey> read_public_key(std::string_view setting) {
  const Error bad{"the update public key is not a Base64 minisign public key"};
  auto text = base64_decode(setting);
  if (!text) return bad;
  auto lines = lines_of(std::string_view(reinterpret_cast<const char*>(text->data()), text->size()));
  if (lines.size() != 2 || !starts_with(lines[0], kUntrusted)) return bad;
  auto blob = base64_decode(lines[1]);
  // 42 bytes are the 2 algorithm letters, 8 of key id and 32 of key, hence the offsets 2 and 10
  // below.
  if (!blob || blob->size() != 42 || (*blob)[0] != 'E' || (*blob)[1] != 'd') return bad;
  MinisignKey key;
  copy_out(*blob, 2, key.key_id);
  copy_out(*blob, 10, key.key);
  return key;
}

Result<MinisignSignature> read_signature(std::string_view text) {
  const Error bad{"the update's signature is not a minisign signature"};
  auto lines = lines_of(text);
  if (lines.size() != 4 || !starts_with(lines[0], kUntrusted) || !starts_with(lines[2], kTrusted)) return bad;
  auto blob = base64_decode(lines[1]);
  auto global = base64_decode(lines[3]);
  // 74 bytes are 2 letters, 8 of key id and 64 of signature; the second blob is a bare 64-byte
  // signature.
  if (!blob || blob->size() != 74 || !global || global->size() != 64) return bad;
  // The legacy "d" is still parsed, so that `verify` can refuse it with a message of its own.
  if ((*blob)[0] != 'E' || ((*blob)[1] != 'D' && (*blob)[1] != 'd')) return bad;
  MinisignSignature sig;
  sig.prehashed = (*blob)[1] == 'D';
  copy_out(*blob, 2, sig.key_id);
  copy_out(*blob, 10, sig.signature);
  sig.trusted_comment = std::string(lines[2].substr(kTrusted.size()));
  copy_out(*global, 0, sig.comment_signature);
  return sig;
}

Result<void> verify(const MinisignKey& key, std::string_view signature_text,
                    std::span<const std::uint8_t> data) {
  auto sig = read_signature(signature_text);
  if (!sig) return sig.error();
  const MinisignSignature& s = sig.value();
  if (!s.prehashed) return Error{"the update is signed in the legacy form, which is not accepted"};
  if (s.key_id != key.key_id) return Error{"the update is signed with another key"};
  if (!sodium_ready()) return Error{"the signature library could not start"};
  // The signature covers this 64-byte BLAKE2b hash and not the package itself.
  std::array<std::uint8_t, crypto_generichash_BYTES_MAX> digest{};
  crypto_generichash(digest.data(), digest.size(), data.data(), data.size(), nullptr, 0);
  if (crypto_sign_verify_detached(s.signature.data(), digest.data(), digest.size(), key.key.data()) != 0)
    return Error{"the update's signature does not match"};
  // Signing the comment together with the signature ties the two: a comment taken from another
  // signature file does not verify.
  std::vector<std::uint8_t> signed_comment(s.signature.begin(), s.signature.end());
  signed_comment.insert(signed_comment.end(), s.trusted_comment.begin(), s.trusted_comment.end());
  if (crypto_sign_verify_detached(s.comment_signature.data(), signed_comment.data(), signed_comment.size(),
                                  key.key.data()) != 0)
    return Error{"the update's trusted comment does not match its signature"};
  return ok();
}

}  // namespace fw::updater
