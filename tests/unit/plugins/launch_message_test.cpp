/*
 * Pins down the message that carries a launch as bytes: a header of fixed size announcing the
 * body's length, then a body of counted strings. Decoding goes in that order, as the header's
 * answer says how many bytes the body decoder gets. Both steps refuse input that does not fit
 * exactly, and encoding refuses a launch over the size cap.
 */
#include "plugins/single_instance/launch_message.hpp"

#include <gtest/gtest.h>

namespace fw::single_instance {
namespace {

// Joins both decoding steps for a complete message. A message shorter than the header is refused
// by the first step, so the subtraction below cannot wrap around.
Result<Launch> decode(const Bytes& message) {
  auto size = decode_header(message.data(), std::min(message.size(), kHeaderSize));
  if (!size) return size.error();
  if (message.size() - kHeaderSize != size.value()) return Error{"length mismatch"};
  return decode_body(message.data() + kHeaderSize, size.value());
}

TEST(LaunchMessage, RoundTripKeepsDirectoryAndArgumentsInOrder) {
  // The empty argument and the one with a space show that arguments are kept apart by their
  // lengths and not by a separator.
  Launch launch{"/home/ana/Documents",
                {"/usr/bin/tembrio", "", "two words", "tembrio://auth?code=1", "ü.ics"},
                "launcher-3_TIME1234"};
  auto encoded = encode_launch(launch);
  ASSERT_TRUE(encoded.ok());
  auto decoded = decode(encoded.value());
  ASSERT_TRUE(decoded.ok()) << decoded.error().message;
  EXPECT_EQ(decoded.value().working_directory, launch.working_directory);
  EXPECT_EQ(decoded.value().arguments, launch.arguments);
  EXPECT_EQ(decoded.value().startup_id, launch.startup_id);

  auto empty = decode(encode_launch({"", {}, ""}).value());
  ASSERT_TRUE(empty.ok());
  EXPECT_TRUE(empty.value().arguments.empty());
}

TEST(LaunchMessage, EveryTruncationAndCorruptionIsRefused) {
  Bytes good = encode_launch({"/tmp", {"a", "bc"}, ""}).value();
  // Stops one short of the full size, since the complete message is valid.
  for (std::size_t cut = 0; cut < good.size(); ++cut) {
    Bytes part(good.begin(), good.begin() + static_cast<long>(cut));
    if (part.size() >= kHeaderSize) {
      // The header still announces the full body: the body decoder sees the short one.
      EXPECT_FALSE(decode_body(part.data() + kHeaderSize, part.size() - kHeaderSize).ok()) << cut;
    } else {
      EXPECT_FALSE(decode_header(part.data(), part.size()).ok()) << cut;
    }
  }
  // Works on a copy, so each corruption starts from the intact message.
  auto corrupt = [&](std::size_t at, std::uint8_t value) {
    Bytes bad = good;
    bad[at] = value;
    return bad;
  };
  EXPECT_FALSE(decode(corrupt(0, 'X')).ok());                                     // magic
  EXPECT_FALSE(decode_header(corrupt(7, 0x01).data(), kHeaderSize).ok());         // body over the cap
  // The pointer goes into a temporary, which lives until the end of the whole expression and so
  // outlasts the decoding.
  EXPECT_FALSE(decode_body(corrupt(8, 0xff).data() + 8, good.size() - 8).ok());   // count beyond the bytes
  EXPECT_FALSE(decode_body(corrupt(12, 0xff).data() + 8, good.size() - 8).ok());  // string beyond the bytes
  for (std::uint8_t count : {0, 1}) {
    Bytes few = {count, 0, 0, 0, 0, 0, 0, 0};
    // The length passed is 4 for no strings and 8 for one empty string. Both bodies are consistent
    // in themselves and are refused for holding fewer than two strings.
    EXPECT_FALSE(decode_body(few.data(), 4 + 4U * count).ok()) << int(count);
  }
  // The body without its header, plus one byte: whatever is left over after the last string is an
  // error and is not ignored.
  Bytes trailing(good.begin() + 8, good.end());
  trailing.push_back(0);
  EXPECT_FALSE(decode_body(trailing.data(), trailing.size()).ok());
}

TEST(LaunchMessage, OversizedCommandLineIsNotEncoded) {
  EXPECT_FALSE(encode_launch({"/", {std::string(kMaxBodySize, 'x')}, ""}).ok());
  // The 20 spare bytes have to hold the rest of the body: the count, the string lengths and the
  // directory.
  EXPECT_TRUE(encode_launch({"/", {std::string(kMaxBodySize - 20, 'x')}, ""}).ok());
}

TEST(LaunchMessage, InvalidUtf8BecomesReplacementCharacters) {
  // EF BF BD is the replacement character. A sequence cut short gives one of them, while overlong
  // and surrogate forms give one for each byte, so C0 AF becomes two and ED A0 80 three.
  const std::pair<std::string, std::string> cases[] = {
      {"plain", "plain"},
      {"caf\xC3\xA9", "caf\xC3\xA9"},
      {"\xF0\x9F\x93\x85", "\xF0\x9F\x93\x85"},
      {"a\xFFz", "a\xEF\xBF\xBDz"},
      {"\xC3", "\xEF\xBF\xBD"},                                  // cut short
      {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                  // overlong
      {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // surrogate
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(to_valid_utf8(in), out) << in;
}

}  // namespace
}  // namespace fw::single_instance
