/*
 * Decodes padded base64 strictly, four characters to three bytes, and gives no value for a wrong
 * length, a foreign character (whitespace included) or a misplaced '='; empty text decodes to
 * empty bytes.
 */
#include "fw/base64.hpp"

#include <array>
#include <cstdint>

namespace fw {

std::optional<Bytes> base64_decode(std::string_view text) {
  static const auto kTable = [] {
    std::array<int, 256> t{};
    t.fill(-1);
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(alphabet[i])] = i;
    return t;
  }();
  if (text.size() % 4 != 0) return std::nullopt;
  std::size_t padding = 0;
  if (!text.empty() && text.back() == '=') ++padding;
  if (text.size() > 1 && text[text.size() - 2] == '=') ++padding;
  Bytes out;
  out.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    std::uint32_t block = 0;
    for (std::size_t j = 0; j < 4; ++j) {
      char c = text[i + j];
      int v;
      if (c == '=') {
        // Padding may fill only the tail of the last block, so "A=B=" fails at its second
        // character.
        if (i + 4 != text.size() || j < 4 - padding) return std::nullopt;
        v = 0;
      } else {
        v = kTable[static_cast<unsigned char>(c)];
        if (v < 0) return std::nullopt;
      }
      block = (block << 6) | static_cast<std::uint32_t>(v);
    }
    out.push_back(static_cast<std::uint8_t>(block >> 16));
    out.push_back(static_cast<std::uint8_t>(block >> 8));
    out.push_back(static_cast<std::uint8_t>(block));
  }
  // Each '=' was decoded as zero bits and left one surplus byte: "QUI=" gives 0x41 0x42 0x00, cut
  // to two bytes.
  out.resize(out.size() - padding);
  return out;
}

}  // namespace fw
