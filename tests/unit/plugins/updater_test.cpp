/*
 * Checks the updater piece by piece: version numbers, public keys and signatures, the manifest,
 * replacing the program file, the table of resources, and the plugin's settings. The pieces are
 * called directly and nothing is downloaded; keys and signatures come from key pairs made during
 * the tests. Several tests walk a table whose rows carry a name or text that is printed on
 * failure. A result converts to true on success, and a manifest read with success may still hold
 * no offer. The install tests share a fixture that gives each its own folder.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fw/base64.hpp"
#include "fw/fake_app.hpp"
#include "fw/plugin_call.hpp"
#include "fw/semver.hpp"
#include "minisign_signer.hpp"
#include "plugins/resources/resource_table.hpp"
#include "plugins/updater/installer.hpp"
#include "plugins/updater/manifest.hpp"
#include "plugins/updater/minisign.hpp"
#include "plugins/updater/updater_plugin.hpp"

namespace fw::updater {
namespace {

TEST(SemVer, ParsesStrictlyAndPrintsBack) {
  struct Case {
    const char* text;
    bool ok;
  };
  // Besides missing or extra parts, the refused rows cover leading zeros in a number (`01.2.3`,
  // `1.2.3-01`), empty identifiers after a dash, a plus or between dots, and a leading `v`. In
  // `1.2.3-0.a-b` the lone zero and the inner dash are both allowed.
  for (auto [text, ok] : std::vector<Case>{{"1.0.0", true},
                                           {"0.10.200", true},
                                           {"1.2.3-alpha.1+build.5", true},
                                           {"1.2.3-0.a-b", true},
                                           {"1.2", false},
                                           {"1.2.3.4", false},
                                           {"01.2.3", false},
                                           {"1.2.3-01", false},
                                           {"1.2.3-", false},
                                           {"1.2.3+", false},
                                           {"1.2.3-a..b", false},
                                           {"v1.2.3", false},
                                           {"1.2.x", false},
                                           {"", false}}) {
    auto v = parse_semver(text);
    EXPECT_EQ(v.ok(), ok) << text;
    if (v.ok()) {
      // Printing must give the same text back, pre-release and build parts included.
      EXPECT_EQ(to_string(v.value()), text);
    }
  }
}

TEST(SemVer, OrdersByPrecedenceIgnoringBuildMetadata) {
  // Each version ranks below the next.
  const std::vector<const char*> ascending = {
      "0.9.9",      "1.0.0-alpha",  "1.0.0-alpha.1", "1.0.0-alpha.beta",
      "1.0.0-beta", "1.0.0-beta.2", "1.0.0-beta.11", "1.0.0-rc.1",
      "1.0.0",      "1.0.1",        "1.9.0",         "1.10.0",
      "2.0.0"};
  // Comparing neighbours covers the rules that are easy to get wrong: numeric identifiers compare
  // as numbers (`beta.2` before `beta.11`), a number ranks below a word (`alpha.1` before
  // `alpha.beta`), fewer identifiers rank below more, and a pre-release ranks below its release.
  // Both directions are tested, so compare() must change sign when its arguments are swapped.
  for (std::size_t i = 0; i + 1 < ascending.size(); ++i) {
    auto low = parse_semver(ascending[i]).value(), high = parse_semver(ascending[i + 1]).value();
    EXPECT_LT(compare(low, high), 0) << ascending[i] << " < " << ascending[i + 1];
    EXPECT_GT(compare(high, low), 0) << ascending[i + 1] << " > " << ascending[i];
  }
  // Zero here means that a rebuild of the same version does not count as newer.
  EXPECT_EQ(compare(parse_semver("1.0.0+build.1").value(), parse_semver("1.0.0+build.2").value()), 0);
  EXPECT_EQ(compare(parse_semver("1.0.0-rc.1+a").value(), parse_semver("1.0.0-rc.1").value()), 0);
}

// A view of the string's own bytes, without a copy, so the string must outlive it. A temporary
// made from a literal lasts until the end of the full expression, which is enough for a call's
// argument.
std::span<const std::uint8_t> bytes_of(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

TEST(Minisign, AcceptsOnlyAPrehashedSignatureWithItsTrustedCommentFromTheKey) {
  // Each key draws its own random id, so a signature from `other` can be told from one that merely
  // fails to match.
  testing::ThrowawayKey key, other;
  const std::string package = "the new program";
  auto ours = read_public_key(key.public_setting());
  ASSERT_TRUE(ours) << ours.error().message;

  const std::string good = key.sign(bytes_of(package));
  const std::string three_lines = good.substr(0, good.find('\n', good.find("trusted comment: ")) + 1);
  std::string tampered = key.sign(bytes_of(package), "timestamp:1 file:tembrio");
  // The new text has the same 12 characters in length and touches the comment alone. The signature
  // over the data still holds, so only the check of the second signature can catch the change.
  tampered.replace(tampered.find("file:tembrio"), 12, "file:tembriX");

  struct Case {
    const char* name;
    std::string signature;
    std::string data;
    const char* error;  // "" when it verifies
  };
  // The errors are kept apart on purpose: changed data fails as a mismatch, while a foreign key id
  // is reported as another key. The legacy row is correctly signed over the right data and is
  // still refused, because of its form alone.
  const std::vector<Case> cases = {
      {"good", good, package, ""},
      {"other data", good, package + "!", "the update's signature does not match"},
      {"other key", other.sign(bytes_of(package)), package, "the update is signed with another key"},
      {"tampered trusted comment", tampered, package,
       "the update's trusted comment does not match its signature"},
      {"legacy form", key.sign(bytes_of(package), "timestamp:1", false), package,
       "the update is signed in the legacy form, which is not accepted"},
      {"three lines", three_lines, package, "the update's signature is not a minisign signature"},
      {"empty", "", package, "the update's signature is not a minisign signature"},
  };
  for (const auto& c : cases) {
    auto verified = verify(ours.value(), c.signature, bytes_of(c.data));
    // Success becomes an empty text, so one comparison covers the rows that verify and those that
    // fail.
    EXPECT_EQ(verified ? std::string() : verified.error().message, c.error) << c.name;
  }
}

TEST(Minisign, RefusesAKeySettingThatIsNotAPublicKey) {
  testing::ThrowawayKey key;
  const std::string good = key.public_setting();
  // The setting is Base64 around a text that itself holds Base64. Undoing the outer layer gives
  // the two lines, which can then be damaged from inside.
  auto text = base64_decode(good);
  ASSERT_TRUE(text);
  std::string lines(text->begin(), text->end());
  // Drops the final newline and five characters of the key line, then puts the newline back. The
  // outer Base64 stays well formed, so the fault has to be found in the inner line.
  const std::string truncated = testing::to_base64(lines.substr(0, lines.size() - 6) + "\n");
  // Cutting four characters off the setting also leaves valid Base64: the text is 96 bytes, or 128
  // characters without padding, so exactly its last three bytes are lost. A decoder alone would
  // not notice.
  for (const std::string& bad :
       {std::string(), std::string("not base64!"), good.substr(0, good.size() - 4), truncated,
        testing::to_base64("aGVsbG8K\n") /* no comment line */,
        testing::to_base64("untrusted comment: x\nRWQ=\n") /* key line too short */}) {
    EXPECT_FALSE(read_public_key(bad)) << bad;
  }
  EXPECT_TRUE(read_public_key(good));
}

TEST(Manifest, OffersANewerVersionForOurTargetOnly) {
  testing::ThrowawayKey key;
  // The manifest carries the whole signature file encoded once more as Base64, so that its line
  // breaks fit into a JSON string.
  const std::string signature = testing::to_base64(key.sign(bytes_of("x")));
  // `extra` is pasted in front of `platforms`, so a caller that passes any must end it with a
  // comma.
  auto manifest = [&](const std::string& version, const std::string& platforms,
                      const std::string& extra = "") {
    return R"({"version":")" + version + R"(","notes":"Fixes","pub_date":"2026-01-31T12:00:00Z",)" + extra +
           R"("platforms":)" + platforms + "}";
  };
  auto entry = [&](const std::string& target, const std::string& url) {
    return R"({")" + target + R"(":{"url":")" + url + R"(","signature":")" + signature + R"("}})";
  };
  const SemVer current = parse_semver("1.0.0").value();
  struct Case {
    const char* name;
    std::string text;
    AddressRule rule;
    const char* outcome;  // "offer", "none" or the error's text
  };
  // The rows expect kTarget to be linux-x86_64. Against the current 1.0.0, `1.1.0-rc.1` is newer
  // and offered, while `1.0.0-rc.2` is older and `1.0.0+7` is equal, so both give "none". A
  // manifest for other targets only is also "none", not an error; errors are kept for a manifest
  // that is malformed or gives an address the rule forbids.
  const std::vector<Case> cases = {
      {"newer", manifest("1.0.1", entry("linux-x86_64", "https://example.test/t")), {}, "offer"},
      {"pre-release of the next",
       manifest("1.1.0-rc.1", entry("linux-x86_64", "https://e.test/t")),
       {},
       "offer"},
      {"extra fields",
       manifest("2.0.0", entry("linux-x86_64", "https://e.test/t"), R"("channel":{"a":[1]},)"),
       {},
       "offer"},
      {"same version", manifest("1.0.0", entry("linux-x86_64", "https://e.test/t")), {}, "none"},
      {"same version, other build",
       manifest("1.0.0+7", entry("linux-x86_64", "https://e.test/t")),
       {},
       "none"},
      {"older", manifest("0.9.0", entry("linux-x86_64", "https://e.test/t")), {}, "none"},
      {"pre-release of ours", manifest("1.0.0-rc.2", entry("linux-x86_64", "https://e.test/t")), {}, "none"},
      {"other targets only", manifest("1.0.1", entry("windows-x86_64", "https://e.test/t")), {}, "none"},
      {"plain http",
       manifest("1.0.1", entry("linux-x86_64", "http://example.test/t")),
       {},
       "the update's address `http://example.test/t` is not an https address"},
      {"ftp",
       manifest("1.0.1", entry("linux-x86_64", "ftp://example.test/t")),
       {},
       "the update's address `ftp://example.test/t` is not an https address"},
      {"credentials in the address",
       manifest("1.0.1", entry("linux-x86_64", "https://u:p@e.test/t")),
       {},
       "the update's address `https://u:p@e.test/t` is not an https address"},
      {"loopback http in a test build",
       manifest("1.0.1", entry("linux-x86_64", "http://127.0.0.1:9/t")),
       {.loopback_http = true},
       "offer"},
      {"remote http in a test build",
       manifest("1.0.1", entry("linux-x86_64", "http://10.0.0.1/t")),
       {.loopback_http = true},
       "the update's address `http://10.0.0.1/t` is not an https address"},
      {"malformed version",
       manifest("1.0", entry("linux-x86_64", "https://e.test/t")),
       {},
       "the update manifest's version `1.0` is not a semantic version"},
      {"no platforms", R"({"version":"1.0.1"})", {}, "the update manifest has no `platforms` object"},
      {"not JSON", "<html>", {}, "the update manifest is not a JSON object"},
      {"signature not Base64",
       manifest("1.0.1", R"({"linux-x86_64":{"url":"https://e.test/t","signature":"%%"}})"),
       {},
       "the update's signature is not Base64 text"},
      {"no url",
       manifest("1.0.1", R"({"linux-x86_64":{"signature":"AAAA"}})"),
       {},
       "the update manifest has no `url`"},
  };
  for (const auto& c : cases) {
    auto read = read_manifest(c.text, current, kTarget, c.rule);
    // Three outcomes are folded into one text: the read failed, it succeeded with an offer, or it
    // succeeded with nothing to offer. The first test must come first, since value() is only
    // meaningful after success.
    std::string outcome = !read ? read.error().message : (read.value() ? "offer" : "none");
    EXPECT_EQ(outcome, c.outcome) << c.name;
  }
  auto offer =
      read_manifest(manifest("1.0.1", entry("linux-x86_64", "https://e.test/t")), current, kTarget, {});
  ASSERT_TRUE(offer && offer.value());
  EXPECT_EQ(offer.value()->version, "1.0.1");
  EXPECT_EQ(offer.value()->notes, "Fixes");
  EXPECT_EQ(offer.value()->pub_date, "2026-01-31T12:00:00Z");
  // The offer holds the signature file's plain text, so read_manifest() has already removed the
  // manifest's Base64 layer. Signing again can stand in for the expected value.
  EXPECT_EQ(offer.value()->signature, key.sign(bytes_of("x")));  // signing is deterministic
}

// Gives each test an empty folder and deletes it afterwards. Tests count the folder's entries to
// find leftovers, so nothing else may be written there.
class InstallFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep tests that run at the same time in separate folders.
    folder_ = std::filesystem::temp_directory_path() /
              ("updater-test-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids are reused, so a folder left by a run that was cut short could have this very
    // name.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  static std::string read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  std::filesystem::path folder_;
};

TEST_F(InstallFolder, ReplacesTheProgramWithAnExecutableAndLeavesNothingBeside) {
  const auto program = folder_ / "tembrio";
  std::ofstream(program) << "old";
  // The old program is readable and writable but not executable, so the 0755 checked below cannot
  // have been copied from it.
  std::filesystem::permissions(program,
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  ASSERT_TRUE(install_beside(program, bytes_of("new program")));
  EXPECT_EQ(read(program), "new program");
  struct stat st {};
  ASSERT_EQ(::stat(program.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0755u);
  // One entry means that the program is there and no temporary file or backup is left beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), {}), 1);
}

TEST_F(InstallFolder, AFolderItCannotWriteOrAProgramItCannotReplaceChangesNothing) {
  // The program's place is a folder: the new file is written and then cannot be renamed over it.
  const auto occupied = folder_ / "tembrio";
  // The folder is not empty, so even a plain removal of it would fail, and `inside` shows
  // afterwards whether anything was touched.
  std::filesystem::create_directories(occupied / "inside");
  auto refused = install_beside(occupied, bytes_of("new program"));
  ASSERT_FALSE(refused);
  EXPECT_NE(refused.error().message.find("could not replace"), std::string::npos) << refused.error().message;
  EXPECT_TRUE(std::filesystem::is_directory(occupied / "inside"));
  // The new file had been written before the rename failed, so it must have been deleted again.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), {}), 1);

  // A folder that cannot take a new file (the process file system refuses even the superuser).
  auto unwritable = install_beside("/proc/self/tembrio", bytes_of("new program"));
  ASSERT_FALSE(unwritable);
  // Finding the text at position 0 checks only the beginning of the message. What follows the
  // colon is left open, so the test does not depend on the system's wording.
  EXPECT_EQ(
      unwritable.error().message.rfind("the update cannot be written beside the program in /proc/self: ", 0),
      0u)
      << unwritable.error().message;
}

// Resource ids are tied to a window's label. The plugin must close entries in the same table that
// the test reaches through the app.
TEST(ResourceTable, AResourceBelongsToTheWindowThatMadeIt) {
  Context context;
  testing::FakeApp app(context);
  resources::ResourcesPlugin plugin;
  auto& table = resources::resource_table(app);
  const std::uint32_t rid = table.add("main", std::make_shared<resources::Resource>());
  const Json args{{"rid", rid}};
  // Another window gets the answer for an invalid id, although the resource exists, and the lookup
  // below proves that the attempt did not close it.
  auto from_widget = testing::call_plugin(plugin, app, "widget-1", "close", args);
  EXPECT_FALSE(from_widget.ok);
  EXPECT_EQ(from_widget.value, "resource id " + std::to_string(rid) + " is invalid");
  EXPECT_TRUE(table.find("main", rid));
  EXPECT_TRUE(testing::call_plugin(plugin, app, "main", "close", args).ok);
  EXPECT_FALSE(table.find("main", rid));
  // The id is gone after the first close, so a second one fails instead of passing quietly.
  EXPECT_FALSE(testing::call_plugin(plugin, app, "main", "close", args).ok);
  // A rid of the wrong type gets a text of its own, apart from the one for a number that matches
  // nothing.
  EXPECT_EQ(testing::call_plugin(plugin, app, "main", "close", Json{{"rid", "1"}}).value,
            "`rid` is not a resource id");
}

TEST(UpdaterPlugin, RefusesSettingsARealBuildCouldNotUse) {
  testing::ThrowawayKey key;
  struct Case {
    const char* name;
    Json settings;
    bool loopback_http;
    bool ok;
  };
  // A public key is required, and so is a single address: two are refused even when both use
  // https. Plain http to this machine passes only with the `loopback_http` option, which is given
  // to the plugin's constructor and cannot be turned on from the settings.
  const std::vector<Case> cases = {
      {"https",
       {{"endpoints", {"https://e.test/downloads/latest.json"}}, {"pubkey", key.public_setting()}},
       false,
       true},
      {"plain http",
       {{"endpoints", {"http://127.0.0.1:9/latest.json"}}, {"pubkey", key.public_setting()}},
       false,
       false},
      {"loopback http in a test build",
       {{"endpoints", {"http://127.0.0.1:9/latest.json"}}, {"pubkey", key.public_setting()}},
       true,
       true},
      {"no key", {{"endpoints", {"https://e.test/latest.json"}}}, false, false},
      {"two addresses",
       {{"endpoints", {"https://a.test/", "https://b.test/"}}, {"pubkey", key.public_setting()}},
       false,
       false},
  };
  for (const auto& c : cases) {
    Context context;
    context.version = "1.0.0";
    // The settings must be in place before the app is built from the context, because initialize()
    // gets nothing but the app.
    context.plugins["updater"] = c.settings;
    testing::FakeApp app(context);
    UpdaterPlugin plugin({.loopback_http = c.loopback_http, .ca_file = {}, .program = {}});
    // Settings are judged at start-up, so a bad address or a missing key shows there and not at
    // the first check for an update.
    EXPECT_EQ(plugin.initialize(app).ok(), c.ok) << c.name;
  }
}

}  // namespace
}  // namespace fw::updater
