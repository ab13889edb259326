#include "src/opened_files/utf8_lossy.hpp"

#include <cstddef>
#include <cstdint>

namespace tembrio {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// The length of the well-formed sequence at `at`, or 0 when it is ill-formed; `prefix` is then the length
// of its maximal subpart (at least 1), the bytes that one replacement character stands for.
std::size_t sequence_at(std::string_view bytes, std::size_t at, std::size_t& prefix) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[at + i]); };
  const std::uint8_t lead = byte(0);
  prefix = 1;
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  std::uint8_t low = 0x80;  // the range allowed for the second byte (Unicode table 3-7)
  std::uint8_t high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (at + i >= bytes.size()) return 0;
    const std::uint8_t next = byte(i);
    if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF)) return 0;
    prefix = i + 1;
  }
  return length;
}

}  // namespace

std::string decode_utf8_lossy(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  std::size_t at = 0;
  std::size_t clean = 0;  // start of the run of well-formed bytes not yet copied
  while (at < bytes.size()) {
    std::size_t prefix = 0;
    if (const std::size_t length = sequence_at(bytes, at, prefix)) {
      at += length;
      continue;
    }
    text.append(bytes.substr(clean, at - clean));
    text.append(kReplacement);
    at += prefix;
    clean = at;
  }
  text.append(bytes.substr(clean));
  return text;
}

bool is_valid_utf8(std::string_view bytes) {
  for (std::size_t at = 0; at < bytes.size();) {
    std::size_t prefix = 0;
    const std::size_t length = sequence_at(bytes, at, prefix);
    if (length == 0) return false;
    at += length;
  }
  return true;
}

}  // namespace tembrio
