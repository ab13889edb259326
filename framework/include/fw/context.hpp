#pragma once
// What the app is built from: identity, configured windows, plugin settings, embedded assets and the
// permission grants. Fixed when the program is built.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fw/invoke.hpp"
#include "fw/window.hpp"

namespace fw {

// Embedded page assets, looked up by absolute key ("/index.html"); the bytes come back decompressed.
class AssetProvider {
 public:
  virtual ~AssetProvider() = default;
  virtual std::optional<Bytes> get(std::string_view key) const = 0;
};

// Outcome of the permission check for one framework command.
struct Admission {
  bool allowed = false;
  // URL patterns ("https://*") that scope the call; used by the opener.
  std::vector<std::string> allowed_urls;
};

// Decides whether `command` ("plugin:<plugin>|<name>") may run for a page of `window`.
// `own_origin` is true when the calling page is one of the app's own asset pages.
using Acl = std::function<Admission(std::string_view command, std::string_view window, bool own_origin)>;

struct Icon {
  int width = 0;
  int height = 0;
  Bytes rgba;
};

struct Context {
  std::string product_name;
  std::string version;
  std::string identifier;  // names the per-user data folder and the single-instance objects
  std::vector<WindowConfig> windows;
  Json plugins = Json::object();  // plugin settings by plugin name
  std::shared_ptr<const AssetProvider> assets;
  Acl acl;  // empty: framework commands are admitted from the app's own pages only
  std::optional<Icon> default_icon;

  // How the host presents itself; each is the program's choice, and empty leaves the default.
  // The window whose web view a WebDriver session drives; empty: the first window.
  std::string automation_window;
  // Replaces the platform part ("(X11; Linux x86_64)") of the web engine's user agent; empty: unchanged.
  std::string user_agent_platform;
  // The toolkit backend the host starts on ("x11"), overriding the desktop's; empty: the desktop's.
  std::string display_backend;
  // The Content-Security-Policy header of every page and file served from the app's own origin; empty:
  // none.
  std::string content_security_policy;
  // Without its tools (bwrap, xdg-dbus-proxy) the web process cannot be sandboxed: true refuses to start
  // then; false starts unsandboxed and says so once on standard error.
  bool require_web_sandbox = false;
};

}  // namespace fw
