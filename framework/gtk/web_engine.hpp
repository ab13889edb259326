#pragma once
// The one web context every web view shares: persistent website data under the app-data folder, the
// embedded-asset scheme, and automation when the host was started for a WebDriver session.
#include <webkit2/webkit2.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "fw/context.hpp"
#include "fw/result.hpp"

namespace fw::gtk {

class WebEngine {
 public:
  using ViewForAutomation = std::function<WebKitWebView*()>;

  // The website data and cache folders under the app-data folder; made before the engine starts.
  static constexpr const char* kDataFolder = "webview";
  static constexpr const char* kCacheFolder = "webview-cache";
  static Result<void> make_folders(const std::filesystem::path& data_dir);
  // Whether the system has the tools the web process's sandbox runs in.
  static bool sandbox_available();

  WebEngine(const std::filesystem::path& data_dir, std::shared_ptr<const AssetProvider> assets,
            bool automation, std::string app_name, std::string app_version,
            std::string content_security_policy, ViewForAutomation view_for_automation);
  ~WebEngine();
  WebEngine(const WebEngine&) = delete;
  WebEngine& operator=(const WebEngine&) = delete;

  WebKitWebContext* context() const { return context_; }
  bool automation() const { return automation_; }

 private:
  static void on_scheme_request(WebKitURISchemeRequest* request, gpointer self);
  static void on_automation_started(WebKitWebContext* context, WebKitAutomationSession* session,
                                    gpointer self);
  static WebKitWebView* on_automation_create_web_view(WebKitAutomationSession* session, gpointer self);

  WebKitWebContext* context_ = nullptr;
  std::shared_ptr<const AssetProvider> assets_;
  bool automation_;
  std::string app_name_, app_version_;
  std::string content_security_policy_;
  ViewForAutomation view_for_automation_;
};

}  // namespace fw::gtk
