// The single-instance launch decoder on arbitrary bytes, as a peer on the socket may send them: a header
// and a body are read, and a launch it accepts holds valid UTF-8 only and encodes back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "plugins/single_instance/launch_message.hpp"

namespace si = fw::single_instance;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < si::kHeaderSize) {
    if (si::decode_header(data, size)) __builtin_trap();
    return 0;
  }
  auto announced = si::decode_header(data, si::kHeaderSize);
  if (announced && announced.value() > si::kMaxBodySize) __builtin_trap();
  auto launch = si::decode_body(data + si::kHeaderSize, size - si::kHeaderSize);
  if (!launch) return 0;
  auto valid = [](const std::string& s) { return si::to_valid_utf8(s) == s; };
  if (!valid(launch.value().working_directory) || !valid(launch.value().startup_id)) __builtin_trap();
  for (const auto& arg : launch.value().arguments)
    if (!valid(arg)) __builtin_trap();
  auto encoded = si::encode_launch(launch.value());
  if (!encoded) __builtin_trap();
  auto again =
      si::decode_body(encoded.value().data() + si::kHeaderSize, encoded.value().size() - si::kHeaderSize);
  if (!again || again.value().arguments != launch.value().arguments ||
      again.value().working_directory != launch.value().working_directory)
    __builtin_trap();
  return 0;
}
