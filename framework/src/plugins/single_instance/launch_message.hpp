#pragma once
// The hand-over message a second process sends to the running one: its working directory and its
// arguments. Pure encoding, no I/O.
//
// Layout (integers little-endian, 32 bits):
//   header: "FWSI", body length
//   body:   string count, then per string its length and bytes; the first string is the working
//           directory, the second the startup-notification id ("" when none), the rest are the arguments
//           in command-line order.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fw/invoke.hpp"
#include "fw/result.hpp"

namespace fw::single_instance {

struct Launch {
  std::string working_directory;
  std::vector<std::string> arguments;
  std::string startup_id;
};

inline constexpr std::size_t kHeaderSize = 8;
// A command line is far smaller; the cap keeps a bad peer from making the listener hold much memory.
inline constexpr std::size_t kMaxBodySize = std::size_t{1024} * 1024;
// The one byte the running instance answers once it has handled a launch.
inline constexpr std::uint8_t kHandledByte = 0x06;

// Header and body. Fails when the launch does not fit under the cap.
Result<Bytes> encode_launch(const Launch& launch);

// The body length a header announces. Fails on a wrong magic or a body over the cap.
Result<std::size_t> decode_header(const std::uint8_t* header, std::size_t size);

// The launch in a body. Fails on anything but an exact, complete body. Text that is not valid UTF-8 comes
// back with replacement characters.
Result<Launch> decode_body(const std::uint8_t* body, std::size_t size);

// `text` with each invalid UTF-8 sequence replaced by U+FFFD.
std::string to_valid_utf8(std::string_view text);

}  // namespace fw::single_instance
