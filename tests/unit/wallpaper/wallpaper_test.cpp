// The next-event wallpaper's record and images in a throwaway folder, over a fake desktop setting.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "fw/fake_app.hpp"
#include "src/lib/commands/commands.hpp"
#include "src/platform/services.hpp"
#include "src/wallpaper/wallpaper_folder.hpp"
#include "tests/support/commands/dispatch_reply.hpp"
#include "tests/support/platform/fake_wallpaper_setting.hpp"

namespace tembrio {
namespace {

namespace fs = std::filesystem;
using platform::FakeWallpaperSetting;

// The eight signature bytes and four more, not a whole picture. That is enough because the check
// looks at the signature and the size, not at the image itself.
const std::vector<std::uint8_t> kPng = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13};

// A folder of its own for each test or case, deleted when the object goes out of scope.
class Folder {
 public:
  Folder() {
    // The process id keeps parallel runs apart and the counter keeps folders within one run apart.
    // Clearing the path first removes what an earlier run with the same process id may have left.
    path_ = fs::temp_directory_path() /
            ("wallpaper-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~Folder() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }

  void write(const std::string& name, const std::string& text) const {
    // The stream is a temporary, so the file is closed at the end of this statement and its text
    // can be read straight away.
    std::ofstream(path_ / name, std::ios::binary) << text;
  }
  std::optional<std::string> read(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    // None means the file is missing, which the cases must tell apart from a file that is there
    // but empty.
    if (!in) return std::nullopt;
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  std::set<std::string> names() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(path_)) names.insert(entry.path().filename().string());
    return names;
  }

 private:
  static inline int counter_ = 0;
  fs::path path_;
};

TEST(PngCheck, SignatureAndSizeCap) {
  EXPECT_TRUE(wallpaper::check_png(kPng).ok());
  // Refused are an empty input, a signature cut to seven of its eight bytes, another image format
  // and plain text.
  const std::vector<std::vector<std::uint8_t>> refused = {
      {}, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A}, {'G', 'I', 'F', '8', '9', 'a', 0, 0}, {'{', '}'}};
  for (const auto& bytes : refused)
    EXPECT_EQ(wallpaper::check_png(bytes).error().message, wallpaper::kNotPng);
  // Builds an image of exactly the largest size, which still passes; the one byte added afterwards
  // is what makes it too large.
  std::vector<std::uint8_t> large(wallpaper::kMaxImageBytes, 0);
  std::copy(kPng.begin(), kPng.begin() + 8, large.begin());
  EXPECT_TRUE(wallpaper::check_png(large).ok());
  large.push_back(0);
  EXPECT_EQ(wallpaper::check_png(large).error().message, wallpaper::kTooLarge);
}

// One step on the folder: a set at a given time, or a restore.
struct Step {
  std::optional<std::int64_t> set_at;  // none: restore
  // The message the step must fail with; none means that it must succeed.
  std::optional<std::string> error = std::nullopt;
};

// A starting state, the steps to run, and everything that must be true at the end. An empty
// arrange starts from an empty folder and no picture.
struct Case {
  const char* name;
  std::function<void(const Folder&, FakeWallpaperSetting&)> arrange;
  std::vector<Step> steps;
  std::optional<std::string> originals;  // the record at the end; none when there is none
  std::set<std::string> images;          // the images left
  std::vector<std::string> applied;      // pictures applied, "<folder>/" standing for the folder
  std::string shown;
};

const std::string kMine = "/home/me/Pictures/lake.jpg";

// The rules these cases pin down: the first set writes the picture then shown into the record,
// later sets leave the record alone, and a set keeps only its own image. A restore applies the
// recorded picture, then removes the record and the images.
std::vector<Case> cases() {
  const Step restore{std::nullopt};
  return {
      {"first set records the picture and shows the image",
       [](const Folder&, FakeWallpaperSetting& s) { s.shown = kMine; },
       {{1000}},
       R"(["/home/me/Pictures/lake.jpg"])",
       {"next-1000.png"},
       {"<folder>/next-1000.png"},
       "<folder>/next-1000.png"},
      {"two sets keep one image and the first record",
       [](const Folder&, FakeWallpaperSetting& s) { s.shown = kMine; },
       {{1000}, {2000}},
       R"(["/home/me/Pictures/lake.jpg"])",
       {"next-2000.png"},
       {"<folder>/next-1000.png", "<folder>/next-2000.png"},
       "<folder>/next-2000.png"},
      {"set then restore gives the picture back and empties the folder",
       [](const Folder&, FakeWallpaperSetting& s) { s.shown = kMine; },
       {{1000}, {2000}, restore},
       std::nullopt,
       {},
       {"<folder>/next-1000.png", "<folder>/next-2000.png", kMine},
       kMine},
      {"no picture is recorded as null and restored as none",
       nullptr,
       {{1000}, restore},
       std::nullopt,
       {},
       {"<folder>/next-1000.png", ""},
       ""},
      {"a picture of our own folder is never recorded",
       [](const Folder& f, FakeWallpaperSetting& s) {
         // The picture shown is one of our own images, which the next set deletes. The record
         // therefore holds null, as a restore to that file would point at nothing.
         f.write("next-5.png", "old");
         s.shown = (f.path() / "next-5.png").string();
       },
       {{1000}},
       "[null]",
       {"next-1000.png"},
       {"<folder>/next-1000.png"},
       "<folder>/next-1000.png"},
      {"a leftover record survives later sets",
       [](const Folder& f, FakeWallpaperSetting& s) {
         // A record is already there, so the picture shown now is not written over it, and the
         // restore goes back to the beach picture.
         f.write("originals.json", R"(["/old/beach.png"])");
         s.shown = kMine;
       },
       {{1000}, restore},
       std::nullopt,
       {},
       {"<folder>/next-1000.png", "/old/beach.png"},
       "/old/beach.png"},
      {"restore of a corrupt record removes the picture and the files",
       [](const Folder& f, FakeWallpaperSetting& s) {
         // A record that cannot be parsed still counts as one: the restore applies no picture and
         // clears the folder, instead of failing each time.
         f.write("originals.json", "[\"unterminated");
         f.write("next-7.png", "x");
         s.shown = "/elsewhere.png";
       },
       {restore},
       std::nullopt,
       {},
       {""},
       ""},
      {"restore of a record of other values removes the picture",
       [](const Folder& f, FakeWallpaperSetting&) { f.write("originals.json", R"([1, "/a.png"])"); },
       {restore},
       std::nullopt,
       {},
       {""},
       ""},
      {"restore without a record does nothing",
       [](const Folder& f, FakeWallpaperSetting& s) {
         // Without a record there is nothing to go back to, so the restore succeeds but applies
         // nothing and leaves even the old image in place.
         f.write("next-7.png", "x");
         s.shown = kMine;
       },
       {restore},
       std::nullopt,
       {"next-7.png"},
       {},
       kMine},
      {"a record that is not text is left alone",
       [](const Folder& f, FakeWallpaperSetting& s) {
         // These two bytes are not valid UTF-8. Unlike the corrupt record above, this one stays on
         // disk and the picture is not changed, yet the restore still reports success.
         f.write("originals.json", "[\"\xff\xfe\"]");
         s.shown = kMine;
       },
       {restore},
       "[\"\xff\xfe\"]",
       {},
       {},
       kMine},
      {"an unreadable picture stops the first set before anything is written",
       [](const Folder&, FakeWallpaperSetting& s) { s.read_error = "no desktop"; },
       {{1000, "no desktop"}},
       std::nullopt,
       {},
       {},
       ""},
      {"a refused set keeps the record and the new image",
       [](const Folder&, FakeWallpaperSetting& s) {
         s.shown = kMine;
         // The record and the image are written before the picture is applied, so both are still
         // there after the refusal. The applied list stays empty because the fake does not note a
         // refused picture.
         s.apply_error = "refused";
       },
       {{1000, "refused"}},
       R"(["/home/me/Pictures/lake.jpg"])",
       {"next-1000.png"},
       {},
       kMine},
  };
}

TEST(WallpaperFolder, FollowsSetAndRestore) {
  for (const auto& c : cases()) {
    SCOPED_TRACE(c.name);
    Folder folder;
    FakeWallpaperSetting setting;
    if (c.arrange) c.arrange(folder, setting);
    for (const auto& step : c.steps) {
      // The time given to a set becomes part of the image's name, so 1000 gives next-1000.png.
      auto done = step.set_at ? wallpaper::set_wallpaper(folder.path(), setting, kPng, *step.set_at)
                              : wallpaper::restore_wallpaper(folder.path(), setting);
      EXPECT_EQ(done.ok(), !step.error.has_value());
      // The message is read only when the step did fail, since a successful result has no error to
      // ask for.
      if (step.error && !done.ok()) {
        EXPECT_EQ(done.error().message, *step.error);
      }
    }
    EXPECT_EQ(folder.read(wallpaper::kOriginalsFile), c.originals);
    auto names = folder.names();
    // The record is compared on its own above, so it is taken out before the images are compared.
    names.erase(wallpaper::kOriginalsFile);
    EXPECT_EQ(names, c.images);
    // The folder's path differs on each run, so it is replaced by "<folder>/" to let the cases
    // name fixed paths. A picture from elsewhere is left as it is.
    const auto in_folder = [&](const std::string& picture) {
      const std::string prefix = folder.path().string() + "/";
      return picture.starts_with(prefix) ? "<folder>/" + picture.substr(prefix.size()) : picture;
    };
    std::vector<std::string> applied;
    for (const auto& picture : setting.applied) applied.push_back(in_folder(picture));
    EXPECT_EQ(applied, c.applied);
    EXPECT_EQ(in_folder(setting.shown), c.shown);
    if (names.contains("next-1000.png")) {
      EXPECT_EQ(folder.read("next-1000.png"), std::string(kPng.begin(), kPng.end()));
    }
  }
}

TEST(WallpaperFolder, RestoreWhoseApplyFailsCanBeTriedAgain) {
  Folder folder;
  FakeWallpaperSetting setting;
  setting.shown = kMine;
  ASSERT_TRUE(wallpaper::set_wallpaper(folder.path(), setting, kPng, 1000).ok());
  setting.apply_error = "desktop busy";
  EXPECT_EQ(wallpaper::restore_wallpaper(folder.path(), setting).error().message, "desktop busy");
  // The restore applies the picture before it deletes anything. If it deleted first, this failure
  // would lose the only note of the user's own picture.
  EXPECT_EQ(folder.names(), (std::set<std::string>{"next-1000.png", "originals.json"}));
  setting.apply_error.reset();
  ASSERT_TRUE(wallpaper::restore_wallpaper(folder.path(), setting).ok());
  EXPECT_EQ(setting.shown, kMine);
  EXPECT_TRUE(folder.names().empty());
}

TEST(WallpaperFolder, PruningTakesOnlyOurImages) {
  Folder folder;
  for (const char* name : {"next-1.png", "next-2.png", "next-.png", "next-3.PNG", "Next-4.png", "notes.png",
                           "next-5.png.bak", "originals.json"})
    folder.write(name, "x");
  // Deletes next-1.png and also next-.png, where nothing stands between the prefix and the ending.
  // next-2.png stays because it is the one to keep; the others differ in letter case, prefix or
  // ending.
  wallpaper::prune_wallpaper_files(folder.path(), folder.path() / "next-2.png");
  EXPECT_EQ(folder.names(), (std::set<std::string>{"next-2.png", "next-3.PNG", "Next-4.png", "notes.png",
                                                   "next-5.png.bak", "originals.json"}));
}

TEST(WallpaperCommands, RefuseWhatIsNotAPngBeforeTouchingAnything) {
  fw::testing::FakeApp app;
  Folder data;
  app.data_dir = data.path();
  // The test keeps its own share of the setting, so it can still inspect it after the services
  // have moved into the app.
  auto setting = std::make_shared<FakeWallpaperSetting>();
  platform::Services services;
  services.wallpaper = setting;
  app.state().manage<platform::Services>(std::move(services));

  // Image data sent as text inside JSON is refused with the same message as a wrong image format;
  // the command wants raw bytes.
  auto json = testing::dispatch_reply(app, "wallpaper_set", {{"bytes", "iVBORw0KGgo="}});
  EXPECT_FALSE(json.ok);
  EXPECT_EQ(json.value, wallpaper::kNotPng);
  auto gif = commands::wallpaper_set(app, fw::Bytes{'G', 'I', 'F', '8', '9', 'a'});
  EXPECT_EQ(gif.error().message, wallpaper::kNotPng);
  // Not even the wallpaper folder may have been created by the two refused calls.
  EXPECT_TRUE(data.names().empty());

  ASSERT_TRUE(commands::wallpaper_set(app, fw::Bytes(kPng)).ok());
  EXPECT_EQ(setting->applied.size(), 1u);
  // The command picks the time in the name itself, so only the start of the path can be compared.
  EXPECT_TRUE(setting->applied[0].starts_with((data.path() / "wallpaper" / "next-").string()));
  auto restored = testing::dispatch_reply(app, "wallpaper_restore");
  EXPECT_TRUE(restored.ok);
  EXPECT_EQ(restored.value, nullptr);
  // No picture was shown before the set, so the restore goes back to none.
  EXPECT_EQ(setting->shown, "");
}

}  // namespace
}  // namespace tembrio
