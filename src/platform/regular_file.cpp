#include "src/platform/regular_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace tembrio::platform {

namespace {

class OpenFile {
 public:
  explicit OpenFile(int fd) : fd_(fd) {}
  ~OpenFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

FileReadFailed system_failure(int code) {
  return FileReadFailed{std::string(std::strerror(code)) + " (os error " + std::to_string(code) + ")"};
}

}  // namespace

RegularFileRead read_regular_file(const std::string& path, std::size_t limit) {
  // The system would stop at the NUL and read another file than the one named.
  if (path.find('\0') != std::string::npos) return FileMissing{};
  // A first look, so a FIFO or a device is never even opened; the opened file is checked again below.
  struct stat seen {};
  if (::lstat(path.c_str(), &seen) != 0 || !S_ISREG(seen.st_mode)) return FileMissing{};
  OpenFile file(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.get() < 0) return FileMissing{};
  struct stat opened {};
  if (::fstat(file.get(), &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_dev != seen.st_dev ||
      opened.st_ino != seen.st_ino)
    return FileMissing{};
  if (static_cast<unsigned long long>(opened.st_size) > limit) return FileTooLarge{};

  // Never more than limit + 1 bytes: one byte past the limit tells a file that grew after it was measured.
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(opened.st_size) + 1);
  char chunk[64 * 1024];
  while (bytes.size() <= limit) {
    const std::size_t want = std::min(sizeof chunk, limit + 1 - bytes.size());
    const ssize_t n = ::read(file.get(), chunk, want);
    if (n < 0) {
      if (errno == EINTR) continue;
      return system_failure(errno);
    }
    if (n == 0) return bytes;
    bytes.append(chunk, static_cast<std::size_t>(n));
  }
  return FileTooLarge{};
}

}  // namespace tembrio::platform
