/*
 * Turns a path into calendar text in two stages: the path's spelling is checked before the disk is
 * touched, then the outcome of the size-limited read becomes decoded text or an error.
 */
#include "src/opened_files/read_ics.hpp"

#include <type_traits>
#include <variant>

#include "src/opened_files/arg_filter.hpp"
#include "src/opened_files/utf8_lossy.hpp"
#include "src/platform/regular_file.hpp"

namespace tembrio {

fw::Result<std::string> read_ics_text(const std::string& path) {
  // A relative path is "not_ics", not "not_found": only absolute paths of .ics files are ever opened.
  if (!path.starts_with('/') || !has_ics_extension(path)) return fw::Error{"not_ics"};
  // The lambda is compiled once per alternative; the last branch takes whatever is not named
  // before it and needs a `message` member.
  return std::visit(
      [](auto&& read) -> fw::Result<std::string> {
        using T = std::decay_t<decltype(read)>;
        if constexpr (std::is_same_v<T, std::string>)
          return decode_utf8_lossy(read);
        else if constexpr (std::is_same_v<T, platform::FileMissing>)
          return fw::Error{"not_found"};
        else if constexpr (std::is_same_v<T, platform::FileTooLarge>)
          return fw::Error{"too_large"};
        else
          return fw::Error{read.message};
      },
      platform::read_regular_file(path, kIcsFileLimit));
}

}  // namespace tembrio
