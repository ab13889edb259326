/*
 * Writes a small web build to a temporary directory, embeds it and checks that an asset provider
 * returns the same bytes for each path. One test calls collect and pack directly; another runs the
 * command-line tool and parses the source it generates back into a table. In both, table entries
 * hold pointers into the compressed arrays, so those arrays have to stay alive and unmoved while
 * the table and its provider are used.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "src/context/asset_table.hpp"
#include "tools/embed_assets/embed.hpp"

namespace fs = std::filesystem;

namespace {

fw::Bytes bytes(const std::string& s) { return fw::Bytes(s.begin(), s.end()); }

// A small web build: a page, a script, a nested binary file and an empty one.
class WebBuildFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name make the directory unique, so tests running in parallel do
    // not delete each other's files.
    dir_ = fs::temp_directory_path() / ("embed-fixture-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids are reused, so a crashed earlier run may have left a directory with this name.
    fs::remove_all(dir_);
    binary_.resize(70000);
    // A repeatable pattern that spreads over the byte values by keeping the low 8 bits: i = 1
    // gives 7919 >> 3 = 989, stored as 221.
    for (std::size_t i = 0; i < binary_.size(); ++i) binary_[i] = static_cast<std::uint8_t>((i * 7919) >> 3);
    // A zero byte near the start reveals any code that treats the content as a C string.
    binary_[5] = 0;
    files_ = {{"/index.html", bytes("<!doctype html><html lang=\"es\"><title>Quorvel</title></html>\n")},
              {"/assets/index-Ab12Cd34.js", bytes(std::string(5000, ';') + "console.log('\xC3\xA9');")},
              {"/assets/img/deep/logo.bin", binary_},
              {"/empty.txt", {}}};
    for (const auto& [key, content] : files_) {
      // The leading slash has to go: joining a path with an absolute one replaces the left side,
      // and the file would land in the root directory.
      fs::path p = dir_ / key.substr(1);
      fs::create_directories(p.parent_path());
      // The stream is a temporary, so it is flushed and closed at the end of this statement,
      // before a test reads the file.
      std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(content.data()), content.size());
    }
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path dir_;
  fw::Bytes binary_;
  std::vector<std::pair<std::string, fw::Bytes>> files_;
};

TEST_F(WebBuildFixture, PackedTableServesEveryFileByteExactAndNothingElse) {
  auto collected = tembrio::embed::collect(dir_);
  ASSERT_TRUE(collected) << collected.error().message;
  std::vector<std::string> keys;
  for (const auto& f : collected.value()) keys.push_back(f.key);
  // The result is ordered by key, not in the order of files_: "/assets/img" precedes
  // "/assets/index" because m sorts before n.
  EXPECT_EQ(keys, (std::vector<std::string>{"/assets/img/deep/logo.bin", "/assets/index-Ab12Cd34.js",
                                            "/empty.txt", "/index.html"}));

  auto packed = tembrio::embed::pack(collected.value(), 5);
  ASSERT_TRUE(packed);
  std::vector<tembrio::AssetEntry> table;
  // The entries point into `packed`, which therefore has to outlive the table.
  for (const auto& a : packed.value())
    table.push_back({a.key, a.compressed.data(), a.compressed.size(), a.raw_size});
  ASSERT_TRUE(tembrio::asset_keys_sorted(table));
  // Index 1 is the script because of the key order checked above. Its 5000 repeated semicolons
  // must shrink to under 200 bytes.
  EXPECT_LT(packed.value()[1].compressed.size(), 200u) << "the script compresses";

  auto provider = tembrio::make_asset_provider(table);
  for (const auto& [key, content] : files_) {
    auto got = provider->get(key);
    // An empty file must be found and hold zero bytes, which is different from not being found, so
    // presence is checked before the content.
    ASSERT_TRUE(got) << key;
    EXPECT_EQ(*got, content) << key;
  }
  // Lookup is exact: no case folding, no added slash, no directory entries and no falling back to
  // the index page.
  for (const char* missing :
       {"/missing.html", "index.html", "/INDEX.HTML", "/assets", "/assets/", "", "/index.html/"})
    EXPECT_FALSE(provider->get(missing)) << missing;
}

TEST_F(WebBuildFixture, ToolWritesATableThatDecodesBackToTheFiles) {
  // Placed beside the directory and not inside it, so the tool does not find its own output among
  // the files to embed.
  const fs::path out = dir_.string() + ".cpp";
  const std::string cmd =
      std::string(EMBED_ASSETS_TOOL) + " '" + dir_.string() + "' '" + out.string() + "' --quality 4";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::ifstream in(out);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Removed here because TearDown deletes only the directory, and the text is already in memory.
  fs::remove(out);

  // Read the arrays and the table rows back out of the generated source.
  std::vector<fw::Bytes> arrays;
  std::regex array_re(R"(kAsset(\d+)\[\] = \{([^}]*)\})");
  for (std::sregex_iterator it(source.begin(), source.end(), array_re), end; it != end; ++it) {
    // The number in an array's name must equal its position, since the rows below use that number
    // as an index.
    EXPECT_EQ(std::stoul((*it)[1]), arrays.size());
    fw::Bytes data;
    // Copied into a named string because the regex iterators keep referring to the text they
    // search.
    std::string body = (*it)[2];
    std::regex byte_re("0x([0-9a-f]{2})");
    for (std::sregex_iterator b(body.begin(), body.end(), byte_re), e; b != e; ++b)
      data.push_back(static_cast<std::uint8_t>(std::stoul((*b)[1], nullptr, 16)));
    arrays.push_back(std::move(data));
  }
  std::vector<tembrio::AssetEntry> table;
  std::vector<std::string> keys;
  // The custom delimiter is needed because the pattern itself contains a closing parenthesis
  // followed by a quote, which would end a plain raw string.
  std::regex row_re(R"re(\{"([^"]*)", kAsset(\d+), sizeof kAsset\d+, (\d+)u\})re");
  // Keys are gathered in a first pass so that the vector has stopped growing before the rows refer
  // to its strings.
  for (std::sregex_iterator it(source.begin(), source.end(), row_re), end; it != end; ++it)
    keys.push_back((*it)[1]);
  std::size_t row = 0;
  for (std::sregex_iterator it(source.begin(), source.end(), row_re), end; it != end; ++it, ++row) {
    const auto& data = arrays.at(std::stoul((*it)[2]));
    table.push_back({keys[row], data.data(), data.size(), std::stoul((*it)[3])});
  }
  // Also catches a change in the generated layout: a pattern that no longer matches would give too
  // few rows.
  ASSERT_EQ(table.size(), files_.size());
  EXPECT_TRUE(tembrio::asset_keys_sorted(table));
  EXPECT_NE(source.find("std::shared_ptr<const fw::AssetProvider> tembrio::embedded_assets()"),
            std::string::npos);

  auto provider = tembrio::make_asset_provider(table);
  for (const auto& [key, content] : files_) {
    auto got = provider->get(key);
    ASSERT_TRUE(got) << key;
    EXPECT_EQ(*got, content) << key;
  }
}

TEST(EmbedTool, AMissingWebBuildFailsWithAClearMessage) {
  // A missing directory has to be an error and not an empty list, which would embed an application
  // without pages.
  auto r = tembrio::embed::collect("/nonexistent/web/dist");
  ASSERT_FALSE(r);
  EXPECT_NE(r.error().message.find("build the web application first (`make build` does it)"),
            std::string::npos);
  const std::string cmd =
      std::string(EMBED_ASSETS_TOOL) + " /nonexistent/web/dist /tmp/never-written.cpp 2>/dev/null";
  EXPECT_NE(std::system(cmd.c_str()), 0);
  // A failed run must leave no output behind, or a later build step could take it for a finished
  // table.
  EXPECT_FALSE(fs::exists("/tmp/never-written.cpp"));
}

}  // namespace
