// The opened-files argument filter and the lenient UTF-8 decoder on arbitrary bytes. The first line of an
// input is the working directory, the rest one argument. Beyond not crashing, each must keep its promise:
// the filter yields only absolute, NUL-free, well-formed paths with the .ics extension, and the decoder
// yields well-formed text that leaves well-formed input as it was.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "src/opened_files/arg_filter.hpp"
#include "src/opened_files/utf8_lossy.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  const std::string text = tembrio::decode_utf8_lossy(bytes);
  if (!tembrio::is_valid_utf8(text)) __builtin_trap();
  if (tembrio::is_valid_utf8(bytes) && text != bytes) __builtin_trap();
  if (tembrio::decode_utf8_lossy(text) != text) __builtin_trap();

  const auto line_end = bytes.find('\n');
  const std::string cwd(bytes.substr(0, line_end));
  const std::string_view arg =
      line_end == std::string_view::npos ? std::string_view{} : bytes.substr(line_end + 1);
  if (auto path = tembrio::opened_file_filter(cwd, arg)) {
    if (!path->starts_with('/') || path->find('\0') != std::string::npos || !tembrio::is_valid_utf8(*path) ||
        !tembrio::has_ics_extension(*path))
      __builtin_trap();
  }
  return 0;
}
