// The table compiled into the program, against the web build it was made from.
#ifdef SHIPPED_WEB_DIST
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "src/context/embedded_assets.hpp"

namespace {

namespace fs = std::filesystem;

TEST(ShippedAssets, ServeEveryFileOfTheWebBuildByteForByte) {
  auto assets = tembrio::embedded_assets();
  ASSERT_NE(assets, nullptr);
  std::size_t files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(SHIPPED_WEB_DIST)) {
    if (!entry.is_regular_file()) continue;
    ++files;
    const std::string key = "/" + fs::relative(entry.path(), SHIPPED_WEB_DIST).generic_string();
    std::ifstream in(entry.path(), std::ios::binary);
    const fw::Bytes content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto served = assets->get(key);
    ASSERT_TRUE(served) << key;
    EXPECT_EQ(*served, content) << key;
  }
  // At least the page, its one style sheet, the start's small module and the bundle; the pages loaded when
  // first shown come beside them.
  EXPECT_GE(files, 4u);
  auto page = assets->get("/index.html");
  ASSERT_TRUE(page);
  const std::string html(page->begin(), page->end());
  EXPECT_NE(
      html.find(
          R"(<meta http-equiv="Content-Security-Policy" content="default-src &#39;self&#39;; connect-src )"),
      std::string::npos);
  for (const char* missing : {"/", "", "/index.htm", "/assets/", "/../index.html"})
    EXPECT_FALSE(assets->get(missing)) << missing;
}

}  // namespace
#endif
