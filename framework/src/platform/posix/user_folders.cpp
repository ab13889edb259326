/*
 * Finds the user's home and creates or checks folders that must belong to this user alone.
 * Ownership and mode are checked after creation, because a folder that already exists is accepted
 * by mkdir whoever made it.
 */
#include "platform/posix/user_folders.hpp"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace fw {

namespace fs = std::filesystem;

namespace {

bool is_private_folder(const struct stat& st) {
  // No group or other bit may be set: 0700 passes, while 0750 leaves 050 and fails.
  return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

}  // namespace

std::optional<fs::path> home_folder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') return fs::path(home);
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf gives -1 when it knows no limit, so a fixed size stands in.
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  // A user without an entry is reported as success with a null result, so both are tested.
  if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr)
    return std::nullopt;
  if (found->pw_dir == nullptr || found->pw_dir[0] != '/') return std::nullopt;
  return fs::path(found->pw_dir);
}

Result<void> make_folders(const fs::path& dir) {
  fs::path so_far;
  for (const auto& part : dir) {
    so_far /= part;
    // Works from the root down: /a/b tries /, /a and /a/b. Existing parts are kept with their
    // modes.
    if (::mkdir(so_far.c_str(), 0700) != 0 && errno != EEXIST)
      return Error{"cannot create " + so_far.string() + ": " + std::strerror(errno)};
  }
  struct stat st {};
  // stat follows links, so a link to a folder is accepted among the parents.
  if (::stat(dir.c_str(), &st) != 0)
    return Error{"cannot create " + dir.string() + ": " + std::strerror(errno)};
  if (!S_ISDIR(st.st_mode)) return Error{"cannot create " + dir.string() + ": something else is in the way"};
  return ok();
}

Result<fs::path> private_folder(const fs::path& dir) {
  if (auto parents = make_folders(dir.parent_path()); !parents) return parents.error();
  if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST)
    return Error{"cannot create " + dir.string() + ": " + std::strerror(errno)};
  struct stat st {};
  // lstat looks at the entry itself, so a link as the last part fails the folder test even when
  // its target is private.
  if (::lstat(dir.c_str(), &st) != 0)
    return Error{"cannot inspect " + dir.string() + ": " + std::strerror(errno)};
  if (!is_private_folder(st)) return Error{"the folder " + dir.string() + " is not private to this user"};
  return dir;
}

std::optional<fs::path> usable_runtime_folder(const char* dir) {
  if (dir == nullptr || dir[0] != '/') return std::nullopt;
  struct stat st {};
  // Only inspected, never created or changed; on nothing the caller must choose another folder.
  if (::stat(dir, &st) != 0 || !is_private_folder(st)) return std::nullopt;
  return fs::path(dir);
}

}  // namespace fw
