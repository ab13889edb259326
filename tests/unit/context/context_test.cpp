/*
 * Builds the application context and compares its identity, window, plugin settings and icon with
 * fixed expectations. The context comes back as a Result and is checked before use; the tests then
 * read it by reference, so that Result has to stay in scope. Icon sizing and drawing are also
 * tested on their own, without a context.
 */
#include "src/context/context.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fw/base64.hpp"
#include "fw/plugins/updater.hpp"
#include "src/context/app_icon.hpp"

namespace {

// Finds nothing for any path. That is enough here, because the test compares the provider's
// pointer and does not load a page.
class NoAssets : public fw::AssetProvider {
 public:
  std::optional<fw::Bytes> get(std::string_view) const override { return std::nullopt; }
};

TEST(Context, CarriesTheProductIdentityAndTheHiddenMainWindow) {
  auto assets = std::make_shared<const NoAssets>();
  auto built = tembrio::try_generate_context(assets);
  ASSERT_TRUE(built) << built.error().message;
  const fw::Context& c = built.value();
  EXPECT_EQ(c.product_name, "Tembrio");
  EXPECT_EQ(c.version, "1.0.0");
  EXPECT_EQ(c.identifier, "app.tembrio.desktop");
  // Compares pointers: the context must carry the very provider it was given.
  EXPECT_EQ(c.assets, assets);
  EXPECT_FALSE(c.acl);
  // How the host presents itself: the framework assumes none of these.
  EXPECT_EQ(c.automation_window, "main");
  EXPECT_EQ(c.user_agent_platform, "Windows NT 10.0; Win64; x64");
  EXPECT_EQ(c.display_backend, "x11");

  auto identity = tembrio::app_identity();
  ASSERT_TRUE(identity);
  // The version text is parsed into numbers, so "1.0.0" becomes 1, 0, 0 with the two text parts
  // empty.
  EXPECT_EQ(identity.value().version, (fw::SemVer{1, 0, 0, "", ""}));
  EXPECT_EQ(identity.value().description, "Tembrio for macOS and Windows");
  EXPECT_EQ(identity.value().package_name, "quorvel-desktop");

  // Guards the index below and also fails if a second window is configured.
  ASSERT_EQ(c.windows.size(), 1u);
  const fw::WindowConfig& w = c.windows[0];
  EXPECT_EQ(w.label, "main");
  EXPECT_EQ(w.url, "index.html");
  EXPECT_EQ(w.title, "Tembrio");
  EXPECT_EQ(w.width, 1200);
  EXPECT_EQ(w.height, 800);
  EXPECT_EQ(w.min_width, 900);
  EXPECT_EQ(w.min_height, 600);
  EXPECT_FALSE(w.x || w.y);
  // The window is created at start but stays hidden, so it needs an explicit show later.
  EXPECT_FALSE(w.visible);
  EXPECT_TRUE(w.create_at_start && w.resizable && w.decorations && w.focus);
  EXPECT_FALSE(w.transparent || w.always_on_top || w.skip_taskbar);

  ASSERT_TRUE(c.default_icon);
  EXPECT_EQ(c.default_icon->width, 32);
  EXPECT_EQ(c.default_icon->height, 32);
  // Four bytes per pixel: 32 * 32 * 4 = 4096.
  EXPECT_EQ(c.default_icon->rgba.size(), 32u * 32u * 4u);
}

TEST(Context, PluginSettingsNameSchemesAndASignedUpdateFeed) {
  // A null provider is accepted, as the settings checked here do not depend on assets.
  auto built = tembrio::try_generate_context(nullptr);
  ASSERT_TRUE(built);
  const fw::Json& p = built.value().plugins;
  // Compares the whole object, so an added or removed scheme fails as well.
  EXPECT_EQ(p["deep-link"], fw::Json::parse(R"({"desktop":{"schemes":["tembrio","webcal","webcals"]}})"));
  const fw::Json& u = p["updater"];
  ASSERT_EQ(u["endpoints"].size(), 1u);
  const std::string endpoint = u["endpoints"][0];
  // rfind with position 0 can match only at the start, which makes it a prefix test.
  EXPECT_EQ(endpoint.rfind("https://", 0), 0u);
  // 22 is the length of the expected ending. An endpoint shorter than that would make the
  // subtraction wrap around and substr throw.
  EXPECT_EQ(endpoint.substr(endpoint.size() - 22), "/downloads/latest.json");
  EXPECT_EQ(u["windows"], fw::Json::parse(R"({"installMode":"passive"})"));

  const std::string pubkey = u["pubkey"];
  EXPECT_EQ(pubkey.size(), 152u);
  // The key is base64 around a text, so it is decoded once to reach the comment line that opens
  // it.
  auto text = fw::base64_decode(pubkey);
  ASSERT_TRUE(text);
  const std::string lines(text->begin(), text->end());
  EXPECT_EQ(lines.rfind("untrusted comment: minisign public key ", 0), 0u);
  EXPECT_TRUE(fw::plugins::check_update_pubkey(pubkey));
}

TEST(AppIcon, FallsBackTo32WhereTheSystemReportsNoSize) {
  // Width and height fall back separately, and zero and negative values both count as not
  // reported: (-1, 48) becomes 32 by 48.
  EXPECT_EQ(tembrio::large_icon_size(0, 0), (tembrio::IconSize{32, 32}));
  EXPECT_EQ(tembrio::large_icon_size(-1, 48), (tembrio::IconSize{32, 48}));
  EXPECT_EQ(tembrio::large_icon_size(64, 0), (tembrio::IconSize{64, 32}));
  EXPECT_EQ(tembrio::large_icon_size(48, 48), (tembrio::IconSize{48, 48}));

  fw::Icon icon = tembrio::draw_app_icon({48, 48});
  // Stops the test on a wrong size, because the lookups below index the buffer unchecked.
  ASSERT_EQ(icon.rgba.size(), 48u * 48u * 4u);
  // Rows are stored one after another with alpha as the fourth byte of a pixel: (24, 24) is at (24
  // * 48 + 24) * 4 + 3 = 4707.
  auto alpha = [&](int x, int y) { return icon.rgba[(y * 48 + x) * 4 + 3]; };
  EXPECT_EQ(alpha(0, 0), 0);      // rounded corner
  EXPECT_EQ(alpha(24, 24), 255);  // body
}

}  // namespace
