#pragma once
// Reads a file named by someone else (a path from the page) as safely as the system allows: a symbolic
// link is never followed, anything but a regular file is refused before a byte is read and without
// blocking (a FIFO, a device), the file that was checked is the file that is read, and no more than the
// limit plus one byte is ever read, even from a file that grows meanwhile.
#include <cstddef>
#include <string>
#include <variant>

namespace tembrio::platform {

struct FileMissing {};  // missing, not reachable, not a regular file, or a link
struct FileTooLarge {};
struct FileReadFailed {
  std::string message;  // the system's description and " (os error <code>)"
};

using RegularFileRead = std::variant<std::string, FileMissing, FileTooLarge, FileReadFailed>;

RegularFileRead read_regular_file(const std::string& path, std::size_t limit);

}  // namespace tembrio::platform
