#pragma once
// The user's own folders: the home folder even when HOME is unset, folders that are made or refused
// with the reason, and folders that no other user can have made or can reach.
#include <filesystem>
#include <optional>

#include "fw/result.hpp"

namespace fw {

// HOME when it is an absolute path, else the home folder the user database gives this user.
std::optional<std::filesystem::path> home_folder();

// Makes `dir` and its missing parents (mode 0700); fails with the system's reason, or when something
// other than a folder is in the way.
Result<void> make_folders(const std::filesystem::path& dir);

// `dir` (its parents made as make_folders does), made mode 0700 when missing. Refused unless it is a real
// folder (not a link), owned by this user and closed to everyone else: whatever is kept in it is trusted.
Result<std::filesystem::path> private_folder(const std::filesystem::path& dir);

// `dir` when it is an absolute path of a folder owned by this user and closed to everyone else.
std::optional<std::filesystem::path> usable_runtime_folder(const char* dir);

}  // namespace fw
