/*
 * Unpacks the update key from its two layers of Base64. The outer layer gives a text whose second
 * line is decoded again, and the resulting bytes are split into key id and key. A failure at
 * either layer gives the same error.
 */
#include "src/context/minisign_key.hpp"

#include <algorithm>

namespace tembrio {

namespace {
int sextet(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}
}  // namespace

std::optional<fw::Bytes> decode_base64(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  fw::Bytes out;
  out.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    // Padding is accepted in the final group alone, so two padded texts joined together are
    // refused.
    bool last = i + 4 == text.size();
    int pad = 0;
    std::uint32_t group = 0;
    for (std::size_t j = 0; j < 4; ++j) {
      char c = text[i + j];
      int v = sextet(c);
      // At most two "=" can end a group, and nothing else may follow them. "TQ==" gives the
      // sextets 19, 16, 0, 0, and with `pad` at 2 just the top byte, 77 or "M", is kept.
      if (c == '=' && last && j >= 2) {
        ++pad;
        v = 0;
      } else if (v < 0 || pad > 0) {
        return std::nullopt;
      }
      group = (group << 6) | static_cast<std::uint32_t>(v);
    }
    out.push_back(static_cast<std::uint8_t>(group >> 16));
    if (pad < 2) out.push_back(static_cast<std::uint8_t>(group >> 8));
    if (pad < 1) out.push_back(static_cast<std::uint8_t>(group));
  }
  return out;
}

fw::Result<MinisignPublicKey> read_minisign_pubkey(std::string_view setting) {
  fw::Error bad{"the update public key is not a Base64 minisign public key"};
  auto text_bytes = decode_base64(setting);
  if (!text_bytes) return bad;
  std::string text(text_bytes->begin(), text_bytes->end());
  std::size_t newline = text.find('\n');
  if (newline == std::string::npos || text.rfind("untrusted comment: ", 0) != 0) return bad;
  // Trailing line breaks must go before decoding, as they would upset the multiple-of-four length;
  // a break further inside still fails.
  std::string key_line = text.substr(newline + 1);
  while (!key_line.empty() && (key_line.back() == '\n' || key_line.back() == '\r')) key_line.pop_back();
  auto blob = decode_base64(key_line);
  // 42 is the 2 marker bytes, 8 id bytes and 32 key bytes copied below.
  if (!blob || blob->size() != 42 || (*blob)[0] != 'E' || (*blob)[1] != 'd') return bad;
  MinisignPublicKey key;
  std::copy_n(blob->begin() + 2, 8, key.key_id.begin());
  std::copy_n(blob->begin() + 10, 32, key.key.begin());
  return key;
}

}  // namespace tembrio
