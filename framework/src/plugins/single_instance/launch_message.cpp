/*
 * Turns a launch into one length-prefixed message and back, between a second process and the
 * running one. The sender calls the encoder once; the receiver checks the fixed-size header first,
 * learns the body length from it, and then decodes a body of that size. Text is repaired to valid
 * UTF-8 on decoding, while encoding passes the bytes on as they are.
 */
#include "plugins/single_instance/launch_message.hpp"

#include <cstring>

namespace fw::single_instance {
namespace {

constexpr char kMagic[4] = {'F', 'W', 'S', 'I'};

// Shifting instead of copying memory fixes the byte order on any host: 0x0102 is written as 02 01
// 00 00.
void put_u32(Bytes& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

std::uint32_t get_u32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// Length of the valid UTF-8 sequence at `p`, or 0 when it is invalid.
std::size_t valid_sequence(const unsigned char* p, std::size_t left) {
  unsigned char c = p[0];
  if (c < 0x80) return 1;
  std::size_t n;
  std::uint32_t min, cp;
  if ((c & 0xE0) == 0xC0) {
    n = 2, min = 0x80, cp = c & 0x1F;
  } else if ((c & 0xF0) == 0xE0) {
    n = 3, min = 0x800, cp = c & 0x0F;
  } else if ((c & 0xF8) == 0xF0) {
    n = 4, min = 0x10000, cp = c & 0x07;
  } else {
    return 0;
  }
  if (left < n) return 0;
  for (std::size_t i = 1; i < n; ++i) {
    if ((p[i] & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (p[i] & 0x3F);
  }
  // `min` refuses overlong forms: C0 AF decodes to 0x2F, which is below 0x80. Surrogates and
  // values past 0x10FFFF are refused too.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

}  // namespace

std::string to_valid_utf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t n = valid_sequence(p + i, text.size() - i);
    if (n == 0) {
      out += "\xEF\xBF\xBD";
      // Only one byte is skipped, so a valid character right after a broken sequence survives: E2
      // 82 41 gives two replacement characters and then "A".
      ++i;
    } else {
      out.append(text.substr(i, n));
      i += n;
    }
  }
  return out;
}

Result<Bytes> encode_launch(const Launch& launch) {
  // The sum must match the writes below, because the header announces it. With directory "/a", no
  // startup id and one argument "x" it is 4+4+2+4+0+4+1 = 19.
  std::size_t body = 4 + 4 + launch.working_directory.size() + 4 + launch.startup_id.size();
  for (const auto& arg : launch.arguments) body += 4 + arg.size();
  if (body > kMaxBodySize) return Error{"the command line is too long to hand over"};

  Bytes out;
  out.reserve(kHeaderSize + body);
  out.insert(out.end(), kMagic, kMagic + 4);
  put_u32(out, static_cast<std::uint32_t>(body));
  put_u32(out, static_cast<std::uint32_t>(2 + launch.arguments.size()));
  auto put_string = [&](const std::string& s) {
    put_u32(out, static_cast<std::uint32_t>(s.size()));
    out.insert(out.end(), s.begin(), s.end());
  };
  put_string(launch.working_directory);
  put_string(launch.startup_id);
  for (const auto& arg : launch.arguments) put_string(arg);
  return out;
}

Result<std::size_t> decode_header(const std::uint8_t* header, std::size_t size) {
  // The size is tested first, so the comparison never reads past a short header.
  if (size != kHeaderSize || std::memcmp(header, kMagic, 4) != 0) return Error{"not a launch message"};
  std::size_t body = get_u32(header + 4);
  if (body > kMaxBodySize) return Error{"launch message too large"};
  return body;
}

Result<Launch> decode_body(const std::uint8_t* body, std::size_t size) {
  std::size_t at = 0;
  auto read_u32 = [&](std::uint32_t& v) {
    // `at` never passes `size`, as each advance is checked beforehand, so this subtraction cannot
    // wrap around.
    if (size - at < 4) return false;
    v = get_u32(body + at);
    at += 4;
    return true;
  };
  std::uint32_t count = 0;
  if (!read_u32(count) || count < 2) return Error{"launch message without a working directory"};
  // Each string needs at least its length field: rejects absurd counts before any allocation.
  if (count > (size - at) / 4) return Error{"truncated launch message"};

  std::vector<std::string> strings;
  strings.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    std::uint32_t len = 0;
    if (!read_u32(len) || len > size - at) return Error{"truncated launch message"};
    strings.push_back(to_valid_utf8(std::string_view(reinterpret_cast<const char*>(body + at), len)));
    at += len;
  }
  if (at != size) return Error{"trailing bytes after the launch message"};

  Launch launch;
  // Both elements exist because a count below 2 was refused above.
  launch.working_directory = std::move(strings[0]);
  launch.startup_id = std::move(strings[1]);
  launch.arguments.assign(std::make_move_iterator(strings.begin() + 2),
                          std::make_move_iterator(strings.end()));
  return launch;
}

}  // namespace fw::single_instance
