#include "web_engine.hpp"

#include <libsoup/soup.h>

#include <string>

#include "assets/content_type.hpp"
#include "bridge/protocol.hpp"
#include "platform/posix/user_folders.hpp"

namespace fw::gtk {

namespace {

void finish(WebKitURISchemeRequest* request, GBytes* body, const std::string& type, int status,
            const char* reason, const std::string& policy) {
  GInputStream* stream = g_memory_input_stream_new_from_bytes(body);
  WebKitURISchemeResponse* response =
      webkit_uri_scheme_response_new(stream, static_cast<gint64>(g_bytes_get_size(body)));
  webkit_uri_scheme_response_set_status(response, status, reason);
  webkit_uri_scheme_response_set_content_type(response, type.c_str());
  // The type also as a header, so the page's own requests (fetch) see it.
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_replace(headers, "Content-Type", type.c_str());
  if (!policy.empty()) soup_message_headers_replace(headers, "Content-Security-Policy", policy.c_str());
  webkit_uri_scheme_response_set_http_headers(response, headers);  // takes the headers
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
  g_bytes_unref(body);
}

bool sandbox_tools_present() {
  for (const char* tool : {"bwrap", "xdg-dbus-proxy"}) {
    gchar* path = g_find_program_in_path(tool);
    if (path == nullptr) return false;
    g_free(path);
  }
  return true;
}

}  // namespace

bool WebEngine::sandbox_available() { return sandbox_tools_present(); }

Result<void> WebEngine::make_folders(const std::filesystem::path& data_dir) {
  for (const char* folder : {kDataFolder, kCacheFolder})
    if (auto made = fw::make_folders(data_dir / folder); !made) return made;
  return ok();
}

WebEngine::WebEngine(const std::filesystem::path& data_dir, std::shared_ptr<const AssetProvider> assets,
                     bool automation, std::string app_name, std::string app_version,
                     std::string content_security_policy, ViewForAutomation view_for_automation)
    : assets_(std::move(assets)),
      automation_(automation),
      app_name_(std::move(app_name)),
      app_version_(std::move(app_version)),
      content_security_policy_(std::move(content_security_policy)),
      view_for_automation_(std::move(view_for_automation)) {
  auto data = data_dir / kDataFolder;
  auto cache = data_dir / kCacheFolder;
  WebKitWebsiteDataManager* manager = webkit_website_data_manager_new(
      "base-data-directory", data.c_str(), "base-cache-directory", cache.c_str(), nullptr);
  webkit_cookie_manager_set_persistent_storage(webkit_website_data_manager_get_cookie_manager(manager),
                                               (data / "cookies.sqlite").c_str(),
                                               WEBKIT_COOKIE_PERSISTENT_STORAGE_SQLITE);
  context_ = webkit_web_context_new_with_website_data_manager(manager);
  g_object_unref(manager);

  const std::string scheme(bridge::kScheme);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context_);
  webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());
  webkit_web_context_register_uri_scheme(context_, scheme.c_str(), &WebEngine::on_scheme_request, this,
                                         nullptr);

  // The web process runs in the engine's bubblewrap sandbox wherever the system has it; without its two
  // tools the engine could not start a web process at all.
  if (sandbox_tools_present()) webkit_web_context_set_sandbox_enabled(context_, TRUE);

  if (automation_) {
    webkit_web_context_set_automation_allowed(context_, TRUE);
    g_signal_connect(context_, "automation-started", G_CALLBACK(&WebEngine::on_automation_started), this);
  }
}

WebEngine::~WebEngine() {
  if (context_ != nullptr) g_object_unref(context_);
}

void WebEngine::on_scheme_request(WebKitURISchemeRequest* request, gpointer self_ptr) {
  auto* self = static_cast<WebEngine*>(self_ptr);
  const char* uri = webkit_uri_scheme_request_get_uri(request);
  const char* path = webkit_uri_scheme_request_get_path(request);
  std::string key = path != nullptr ? path : "";
  if (key.empty() || key == "/") key = "/index.html";
  std::optional<Bytes> bytes;
  // Only our own host is served; the table is the only source, nothing comes from disk.
  if (uri != nullptr && bridge::origin_of(uri) == bridge::kOwnOrigin && self->assets_)
    bytes = self->assets_->get(key);
  if (!bytes) {
    static constexpr char kNotFound[] = "Not Found";
    finish(request, g_bytes_new_static(kNotFound, sizeof kNotFound - 1), "text/plain", 404, "Not Found",
           self->content_security_policy_);
    return;
  }
  auto* owned = new Bytes(std::move(*bytes));  // NOLINT: handed to GLib, freed by the destroy notify
  GBytes* body = g_bytes_new_with_free_func(
      owned->data(), owned->size(),
      [](gpointer p) {
        delete static_cast<Bytes*>(p);  // NOLINT(cppcoreguidelines-owning-memory)
      },
      owned);
  finish(request, body, content_type_for(key), 200, "OK", self->content_security_policy_);
}

void WebEngine::on_automation_started(WebKitWebContext*, WebKitAutomationSession* session,
                                      gpointer self_ptr) {
  auto* self = static_cast<WebEngine*>(self_ptr);
  WebKitApplicationInfo* info = webkit_application_info_new();
  webkit_application_info_set_name(info, self->app_name_.c_str());
  unsigned major = 0, minor = 0, micro = 0;
  std::sscanf(self->app_version_.c_str(), "%u.%u.%u", &major, &minor, &micro);  // NOLINT(cert-err34-c)
  webkit_application_info_set_version(info, major, minor, micro);
  webkit_automation_session_set_application_info(session, info);
  webkit_application_info_unref(info);
  g_signal_connect(session, "create-web-view", G_CALLBACK(&WebEngine::on_automation_create_web_view), self);
}

WebKitWebView* WebEngine::on_automation_create_web_view(WebKitAutomationSession*, gpointer self_ptr) {
  // The session drives the windows the app already has; it gets the main window's view.
  auto* self = static_cast<WebEngine*>(self_ptr);
  if (!self->view_for_automation_) return nullptr;
  WebKitWebView* view = self->view_for_automation_();
  // The driver can ask before the loop has reported ready and created the configured windows; let the loop
  // run (bounded) until the main window's view exists rather than failing the session.
  const gint64 deadline = g_get_monotonic_time() + gint64{10} * G_USEC_PER_SEC;
  while (view == nullptr && g_get_monotonic_time() < deadline) {
    if (!g_main_context_iteration(nullptr, FALSE)) g_usleep(2000);
    view = self->view_for_automation_();
  }
  return view;
}

}  // namespace fw::gtk
