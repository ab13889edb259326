#include "src/opened_files/utf8_lossy.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using tembrio::decode_utf8_lossy;

const std::string R = "\xEF\xBF\xBD";  // U+FFFD

struct Case {
  std::string bytes;
  std::string text;
};

// The Unicode Standard's examples of maximal subparts (chapter 3, "U+FFFD substitution of maximal
// subparts") and the edges of each range of well-formed sequences.
TEST(DecodeUtf8Lossy, ReplacesEachMaximalSubpartWithOneReplacementCharacter) {
  const std::vector<Case> cases = {
      {"\x61\xF1\x80\x80\xE1\x80\xC2\x62\x80\x63\x80\xBF\x64", "a" + R + R + R + "b" + R + "c" + R + R + "d"},
      {"\xC0\xAF", R + R},                  // overlong lead bytes start nothing
      {"\xE0\x80\xAF", R + R + R},          // E0 needs A0..BF next
      {"\xED\xA0\x80", R + R + R},          // surrogates are not encoded
      {"\xF4\x90\x80\x80", R + R + R + R},  // beyond U+10FFFF
      {"\xF0\x80\x80\x80", R + R + R + R},  // F0 needs 90..BF next
      {"\xF5\x80", R + R},                  // F5..FF start nothing
      {"\xF0\x9F\x98", R},                  // a truncated sequence is one subpart
      {"\xF0\x9F\x98"
       "A",
       R + "A"},
      {"\xE2\x82", R},
      {"\xC2", R},
      {"\x80", R},
      {"\xFF\xFE", R + R},
      {"\xC2\x80", "\xC2\x80"},                  // U+0080
      {"\xDF\xBF", "\xDF\xBF"},                  // U+07FF
      {"\xE0\xA0\x80", "\xE0\xA0\x80"},          // U+0800
      {"\xED\x9F\xBF", "\xED\x9F\xBF"},          // U+D7FF
      {"\xEE\x80\x80", "\xEE\x80\x80"},          // U+E000
      {"\xF0\x90\x80\x80", "\xF0\x90\x80\x80"},  // U+10000
      {"\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},  // U+10FFFF
      // Latin-1 accented letters; the mark and CRLF stay.
      {"caf\xE9 \xFC"
       "ber",
       "caf" + R + " " + R + "ber"},
      {"\xEF\xBB\xBF"
       "BEGIN\r\n",
       "\xEF\xBB\xBF"
       "BEGIN\r\n"},
      {std::string("a\0b", 3), std::string("a\0b", 3)},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(decode_utf8_lossy(c.bytes), c.text);
}

// The same bytes through Node's TextDecoder (the web's decoder, which follows the same rule): every
// random buffer must come out byte for byte alike.
TEST(DecodeUtf8Lossy, AgreesWithTheWebDecoderOnRandomBytes) {
  if (std::system("node --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "node is not installed";
  std::mt19937 random(21);
  std::vector<std::string> buffers;
  // Bytes drawn mostly from the interesting ranges: ASCII, continuation bytes and every kind of lead byte.
  const std::vector<std::pair<int, int>> ranges = {{0x00, 0x7F}, {0x80, 0xBF}, {0xC0, 0xDF},
                                                   {0xE0, 0xEF}, {0xF0, 0xF7}, {0xF8, 0xFF}};
  for (int n = 0; n < 3000; ++n) {
    std::string buffer;
    const int length = static_cast<int>(random() % 24);
    for (int i = 0; i < length; ++i) {
      const auto [low, high] = ranges[random() % ranges.size()];
      buffer.push_back(static_cast<char>(low + static_cast<int>(random() % (high - low + 1))));
    }
    buffers.push_back(buffer);
  }
  const auto dir = std::filesystem::temp_directory_path() / ("utf8_diff_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  {
    std::ofstream out(dir / "in.bin", std::ios::binary);
    for (const auto& b : buffers) {
      const auto size = static_cast<std::uint32_t>(b.size());
      out.write(reinterpret_cast<const char*>(&size), 4);
      out.write(b.data(), static_cast<std::streamsize>(b.size()));
    }
  }
  {
    std::ofstream script(dir / "decode.js");
    script << "const fs = require('fs');\n"
              "const decoder = new TextDecoder('utf-8');\n"
              "const input = fs.readFileSync(process.argv[2]);\n"
              "const out = [];\n"
              "for (let i = 0; i < input.length;) {\n"
              "  const n = input.readUInt32LE(i);\n"
              "  const text = Buffer.from(decoder.decode(input.subarray(i + 4, i + 4 + n)), 'utf8');\n"
              "  const size = Buffer.alloc(4);\n"
              "  size.writeUInt32LE(text.length);\n"
              "  out.push(size, text);\n"
              "  i += 4 + n;\n"
              "}\n"
              "fs.writeFileSync(process.argv[3], Buffer.concat(out));\n";
  }
  const std::string command = "node " + (dir / "decode.js").string() + " " + (dir / "in.bin").string() + " " +
                              (dir / "out.bin").string();
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream in(dir / "out.bin", std::ios::binary);
  for (const auto& b : buffers) {
    std::uint32_t size = 0;
    in.read(reinterpret_cast<char*>(&size), 4);
    std::string expected(size, '\0');
    in.read(expected.data(), size);
    ASSERT_EQ(decode_utf8_lossy(b), expected);
  }
  std::filesystem::remove_all(dir);
}

TEST(IsValidUtf8, TellsWellFormedTextApart) {
  EXPECT_TRUE(tembrio::is_valid_utf8("plain"));
  EXPECT_TRUE(tembrio::is_valid_utf8("caf\xC3\xA9 \xF0\x9F\x93\x85"));
  EXPECT_FALSE(tembrio::is_valid_utf8("caf\xE9"));
  EXPECT_FALSE(tembrio::is_valid_utf8("\xED\xA0\x80"));
}

}  // namespace
