/*
 * Puts a new program file in place of the installed one without ever writing into the old file.
 * The package goes to a temporary file, and a failure after its creation removes that file and
 * leaves the program as it was.
 */
#include "plugins/updater/installer.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "platform/posix/unique_fd.hpp"

namespace fw::updater {

namespace {

std::string why(const std::string& what) { return what + ": " + std::strerror(errno); }

bool write_all(int fd, std::span<const std::uint8_t> data) {
  while (!data.empty()) {
    ssize_t n = ::write(fd, data.data(), data.size());
    // An interrupted write is repeated, and a partial one continues with the bytes left.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data = data.subspan(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

Result<void> install_beside(const std::filesystem::path& program, std::span<const std::uint8_t> package) {
  const std::filesystem::path folder = program.parent_path();
  // The same folder means the same file system, which `rename` needs. For "tool" the pattern is
  // ".tool.update-XXXXXX"; `mkostemp` fills in the X's inside the buffer.
  std::string temp = (folder / ("." + program.filename().string() + ".update-XXXXXX")).string();
  std::vector<char> name(temp.begin(), temp.end());
  name.push_back('\0');
  single_instance::UniqueFd fd(::mkostemp(name.data(), O_CLOEXEC));
  if (!fd.valid()) return Error{why("the update cannot be written beside the program in " + folder.string())};
  const std::string written(name.data());
  auto fail = [&](const std::string& what) {
    // The message is built before the unlink, which could change `errno`.
    Error error{why(what)};
    ::unlink(written.c_str());
    return error;
  };
  if (!write_all(fd.get(), package)) return fail("the update could not be written to " + written);
  if (::fsync(fd.get()) != 0) return fail("the update could not be flushed to " + written);
  if (::fchmod(fd.get(), 0755) != 0) return fail("the update could not be made executable");
  // Closed before the rename, since Linux refuses to run a file that is open for writing.
  fd.reset();
  if (::rename(written.c_str(), program.c_str()) != 0)
    return fail("the update could not replace " + program.string());
  // The rename itself is made durable with the folder.
  if (single_instance::UniqueFd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)); dir.valid())
    (void)::fsync(dir.get());
  return ok();
}

}  // namespace fw::updater
