/*
 * Checks how the home folder is found, how folders are created or refused, and where the
 * single-instance lock and socket are placed. The fixture gives each test a scratch folder and
 * saves the environment variables that steer those choices, so a test can point them into the
 * scratch tree. Later tests build on the same rule: a folder is accepted only when its mode is
 * closed to others and it is no link.
 */
#include "platform/posix/user_folders.hpp"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/posix/instance_channel.hpp"

namespace {

namespace fs = std::filesystem;

// A scratch folder and the environment variables a test changes, both put back afterwards.
class UserFolders : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "fw-folders-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    // Every variable a test changes must be in this list, or its value would leak into the tests
    // that run after it in the same process.
    for (const char* name : {"HOME", "XDG_RUNTIME_DIR", "XDG_CACHE_HOME"}) {
      const char* value = std::getenv(name);
      saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
  }
  void TearDown() override {
    // An empty optional means the variable was not set at all, which differs from being set to an
    // empty string, so it is unset rather than set to "".
    for (auto& [name, value] : saved_) {
      if (value)
        ::setenv(name, value->c_str(), 1);
      else
        ::unsetenv(name);
    }
    // Gives the owner full access to the root again, since removing its contents needs write and
    // search permission on it.
    fs::permissions(root_, fs::perms::owner_all);
    fs::remove_all(root_);
  }
  // Uses lstat so that a link would report its own mode, not its target's; the mask keeps the nine
  // permission bits and drops the file type.
  static mode_t mode_of(const fs::path& p) {
    struct stat st {};
    ::lstat(p.c_str(), &st);
    return st.st_mode & 0777;
  }
  fs::path root_;
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST_F(UserFolders, HomeComesFromTheUserDatabaseWhenHomeIsUnset) {
  const passwd* entry = ::getpwuid(::geteuid());
  ASSERT_NE(entry, nullptr);
  ::setenv("HOME", "/somewhere/else", 1);
  EXPECT_EQ(fw::home_folder(), fs::path("/somewhere/else"));
  // An empty or relative HOME is treated like a missing one: the answer falls back to the user
  // database entry.
  for (const char* unusable : {"", "relative/home"}) {
    ::setenv("HOME", unusable, 1);
    EXPECT_EQ(fw::home_folder(), fs::path(entry->pw_dir)) << unusable;
  }
  ::unsetenv("HOME");
  EXPECT_EQ(fw::home_folder(), fs::path(entry->pw_dir));
}

TEST_F(UserFolders, FoldersAreMadeOrRefusedWithTheReason) {
  EXPECT_TRUE(fw::make_folders(root_ / "a" / "b" / "c").ok());
  EXPECT_TRUE(fs::is_directory(root_ / "a" / "b" / "c"));
  // Parents made on the way get the closed mode too, not just the last folder.
  EXPECT_EQ(mode_of(root_ / "a" / "b"), 0700U);
  EXPECT_TRUE(fw::make_folders(root_ / "a" / "b").ok());  // already there

  std::FILE* file = std::fopen((root_ / "file").c_str(), "w");
  std::fclose(file);
  // A regular file as a parent makes the system refuse, and its error text ends the message; a
  // file at the very path asked for gets a wording of its own below.
  auto blocked = fw::make_folders(root_ / "file" / "inside");
  ASSERT_FALSE(blocked.ok());
  EXPECT_EQ(blocked.error().message,
            "cannot create " + (root_ / "file" / "inside").string() + ": Not a directory");
  auto in_the_way = fw::make_folders(root_ / "file");
  ASSERT_FALSE(in_the_way.ok());
  EXPECT_EQ(in_the_way.error().message,
            "cannot create " + (root_ / "file").string() + ": something else is in the way");
}

TEST_F(UserFolders, APrivateFolderIsMadeClosedAndAnOpenOrLinkedOneIsRefused) {
  auto made = fw::private_folder(root_ / "cache" / "app.x");
  ASSERT_TRUE(made.ok()) << made.error().message;
  EXPECT_EQ(mode_of(root_ / "cache" / "app.x"), 0700U);
  EXPECT_TRUE(fw::private_folder(root_ / "cache" / "app.x").ok());

  fs::create_directory(root_ / "open");
  // Mode 0750: group access alone, without write permission, is enough for a refusal.
  fs::permissions(root_ / "open", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
  // The link points to a folder that was accepted above, so only being a link can cause its
  // refusal.
  fs::create_directory_symlink(root_ / "cache" / "app.x", root_ / "link");
  for (const char* refused : {"open", "link"}) {
    auto r = fw::private_folder(root_ / refused);
    ASSERT_FALSE(r.ok()) << refused;
    EXPECT_EQ(r.error().message, "the folder " + (root_ / refused).string() + " is not private to this user");
  }
}

TEST_F(UserFolders, TheInstanceFolderIsTheRuntimeFolderOnlyWhenClosedAndNeverUnderTmp) {
  fs::create_directory(root_ / "runtime");
  // Sets the mode explicitly because create_directory leaves it to the process umask, which may
  // let others in.
  fs::permissions(root_ / "runtime", fs::perms::owner_all);
  ::setenv("XDG_RUNTIME_DIR", (root_ / "runtime").c_str(), 1);
  ::setenv("XDG_CACHE_HOME", (root_ / "cache").c_str(), 1);
  auto paths = fw::single_instance::instance_paths("app.x");
  ASSERT_TRUE(paths.ok()) << paths.error().message;
  EXPECT_EQ(paths.value().lock, root_ / "runtime" / "app.x-sim.lock");
  EXPECT_EQ(paths.value().socket, root_ / "runtime" / "app.x-sim.sock");

  // A runtime folder others can enter, a relative one or none: the user's own cache holds them instead.
  fs::permissions(root_ / "runtime", fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
  const std::string open_runtime = (root_ / "runtime").string();
  // Three cases share one expected answer. The first pass creates the cache folder and the later
  // ones find it already there, so both creation and reuse are covered.
  for (std::optional<std::string> runtime :
       {std::optional(open_runtime), std::optional<std::string>("relative"), std::optional<std::string>()}) {
    if (runtime)
      ::setenv("XDG_RUNTIME_DIR", runtime->c_str(), 1);
    else
      ::unsetenv("XDG_RUNTIME_DIR");
    auto fallback = fw::single_instance::instance_paths("app.x");
    ASSERT_TRUE(fallback.ok()) << fallback.error().message;
    EXPECT_EQ(fallback.value().lock, root_ / "cache" / "app.x" / "app.x-sim.lock");
    EXPECT_EQ(mode_of(root_ / "cache" / "app.x"), 0700U);
  }

  // Without XDG_CACHE_HOME the home folder's .cache, and one that another made open is refused.
  ::unsetenv("XDG_CACHE_HOME");
  ::setenv("HOME", (root_ / "home").c_str(), 1);
  // The runtime variable is still unset from the last pass of the loop, so the lookup goes on to
  // the home folder. The folder is opened to everyone beforehand, and the call reports that
  // instead of tightening the mode.
  fs::create_directories(root_ / "home" / ".cache" / "app.x");
  fs::permissions(root_ / "home" / ".cache" / "app.x", fs::perms::all);
  auto refused = fw::single_instance::instance_paths("app.x");
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error().message,
            "the folder " + (root_ / "home" / ".cache" / "app.x").string() + " is not private to this user");
}

}  // namespace
