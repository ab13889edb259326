#include "src/context/context.hpp"

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "fw/plugins/updater.hpp"
#include "src/context/app_icon.hpp"
#include "src/context/build_settings.hpp"
#include "src/context/version.hpp"
#include "src/context/window_labels.hpp"

namespace tembrio {

namespace {

constexpr std::string_view kProductName = "Tembrio";
constexpr std::string_view kIdentifier = "app.tembrio.desktop";

// The system's large-icon metrics; the desktops we run on do not report one, so the fallback applies.
constexpr int kReportedIconWidth = 0;
constexpr int kReportedIconHeight = 0;

// An absolute http(s) address with a host; enough to catch a mistyped build setting.
bool is_web_address(std::string_view url) {
  std::string_view rest;
  if (url.rfind("https://", 0) == 0) {
    rest = url.substr(8);
  } else if (url.rfind("http://", 0) == 0) {
    rest = url.substr(7);
  } else {
    return false;
  }
  std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
  if (host.empty()) return false;
  for (char c : url)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
  return true;
}

}  // namespace

fw::Result<AppIdentity> app_identity() {
  auto version = fw::parse_semver(tembrio::version());
  if (!version) return version.error();
  return AppIdentity{std::string(kProductName), version.value(), std::string(kIdentifier),
                     "Tembrio for macOS and Windows", "quorvel-desktop"};
}

fw::WindowConfig main_window_config() {
  fw::WindowConfig w;
  w.label = std::string(kMainWindow);
  w.url = "index.html";
  w.title = std::string(kProductName);
  w.width = 1200;
  w.height = 800;
  w.min_width = 900;
  w.min_height = 600;
  w.visible = false;  // setup shows it unless started with "--autostart"
  w.create_at_start = true;
  w.resizable = true;
  w.decorations = true;
  w.transparent = false;
  w.always_on_top = false;
  w.skip_taskbar = false;
  w.focus = true;
  return w;
}

fw::Result<fw::Json> plugin_settings() {
  const std::string_view endpoint = build_settings::updater_endpoint();
  if (!is_web_address(endpoint))
    return fw::Error{"the update endpoint `" + std::string(endpoint) + "` is not an address"};
  const std::string_view pubkey = build_settings::updater_pubkey();
  if (auto key = fw::plugins::check_update_pubkey(pubkey); !key) return key.error();
  return fw::Json{
      // "webcals" too: the desktop entry hands those links to the program, which takes them as subscriptions.
      {"deep-link", {{"desktop", {{"schemes", {"tembrio", "webcal", "webcals"}}}}}},
      // The names the desktop install gives the icon and the entry (tembrio.png, tembrio.desktop).
      {"notification", {{"icon", "tembrio"}, {"desktopEntry", "tembrio"}}},
      {"updater",
       {{"endpoints", fw::Json::array({std::string(endpoint)})},
        {"pubkey", std::string(pubkey)},
        {"windows", {{"installMode", "passive"}}}}},
  };
}

fw::Result<fw::Context> try_generate_context(std::shared_ptr<const fw::AssetProvider> assets) {
  auto identity = app_identity();
  if (!identity) return identity.error();
  auto plugins = plugin_settings();
  if (!plugins) return plugins.error();
  fw::Context context;
  context.product_name = identity.value().product_name;
  context.version = fw::to_string(identity.value().version);
  context.identifier = identity.value().identifier;
  context.windows = {main_window_config()};
  context.plugins = std::move(plugins).value();
  context.assets = std::move(assets);
  // context.acl stays empty here: the permission grants fill it.
  context.default_icon = draw_app_icon(large_icon_size(kReportedIconWidth, kReportedIconHeight));
  context.automation_window = std::string(kMainWindow);
  // Pages check the platform whose services this host stands in for.
  context.user_agent_platform = "Windows NT 10.0; Win64; x64";
  // Widgets and pop-ups need absolute positions, which only X11 gives.
  context.display_backend = "x11";
  context.content_security_policy = std::string(kContentSecurityPolicy);
  return context;
}

fw::Context generate_context(std::shared_ptr<const fw::AssetProvider> assets) {
  auto context = try_generate_context(std::move(assets));
  if (!context) {
    std::fprintf(stderr, "the generated application context panicked during creation: %s\n",
                 context.error().message.c_str());
    std::fflush(stderr);
    std::_Exit(101);
  }
  return std::move(context).value();
}

}  // namespace tembrio
