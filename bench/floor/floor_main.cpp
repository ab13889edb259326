// The benchmark floor: one GtkWindow, one WebKitWebView, one page from a custom scheme and one script
// message handler with reply. It is what any WebKitGTK program must pay; the host is measured against it.
//
// Arguments: --automation (as WebKitWebDriver passes it) hands the view to the automation session;
// --hidden keeps the window unmapped; --sandboxed runs the web process in the engine's sandbox, as the host
// does wherever the system has it.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstring>
#include <string_view>

#include "floor_page.hpp"

namespace {

struct Floor {
  GtkWidget* window = nullptr;
  WebKitWebView* view = nullptr;
};

void serve_page(WebKitURISchemeRequest* request, gpointer /*unused*/) {
  const std::string_view html = floor_bench::floor_page_html();
  GInputStream* stream =
      g_memory_input_stream_new_from_data(html.data(), static_cast<gssize>(html.size()), nullptr);
  webkit_uri_scheme_request_finish(request, stream, static_cast<gint64>(html.size()), "text/html");
  g_object_unref(stream);
}

// Answers every message with the value it carried, so a round trip costs what the bridge costs.
gboolean on_message(WebKitUserContentManager* /*manager*/, JSCValue* value, WebKitScriptMessageReply* reply,
                    gpointer /*unused*/) {
  webkit_script_message_reply_return_value(reply, value);
  return TRUE;
}

WebKitWebView* on_create_web_view(WebKitAutomationSession* /*session*/, gpointer data) {
  return static_cast<Floor*>(data)->view;
}

void on_automation_started(WebKitWebContext* /*context*/, WebKitAutomationSession* session, gpointer data) {
  WebKitApplicationInfo* info = webkit_application_info_new();
  webkit_application_info_set_name(info, "bench-floor");
  webkit_automation_session_set_application_info(session, info);
  webkit_application_info_unref(info);
  g_signal_connect(session, "create-web-view", G_CALLBACK(on_create_web_view), data);
}

bool has_arg(int argc, char** argv, const char* wanted) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], wanted) == 0) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  const bool automation = has_arg(argc, argv, "--automation");
  const bool hidden = has_arg(argc, argv, "--hidden");
  const bool sandboxed = has_arg(argc, argv, "--sandboxed");
  gtk_init(nullptr, nullptr);

  WebKitWebContext* context = webkit_web_context_get_default();
  webkit_web_context_register_uri_scheme(context, "floor", serve_page, nullptr, nullptr);
  webkit_security_manager_register_uri_scheme_as_secure(webkit_web_context_get_security_manager(context),
                                                        "floor");
  if (sandboxed) webkit_web_context_set_sandbox_enabled(context, TRUE);

  Floor floor;
  if (automation) {
    webkit_web_context_set_automation_allowed(context, TRUE);
    g_signal_connect(context, "automation-started", G_CALLBACK(on_automation_started), &floor);
  }

  WebKitUserContentManager* content = webkit_user_content_manager_new();
  g_signal_connect(content, "script-message-with-reply-received::floor", G_CALLBACK(on_message), nullptr);
  webkit_user_content_manager_register_script_message_handler_with_reply(content, "floor", nullptr);

  floor.view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context,
                                            "user-content-manager", content, "is-controlled-by-automation",
                                            automation ? TRUE : FALSE, nullptr));
  g_object_unref(content);

  floor.window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(floor.window), "Floor");
  gtk_window_set_default_size(GTK_WINDOW(floor.window), 1200, 800);
  gtk_container_add(GTK_CONTAINER(floor.window), GTK_WIDGET(floor.view));
  g_signal_connect(floor.window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);

  webkit_web_view_load_uri(floor.view, "floor://localhost/index.html");
  if (hidden) {
    gtk_widget_show(GTK_WIDGET(floor.view));
  } else {
    gtk_widget_show_all(floor.window);
  }
  gtk_main();
  return 0;
}
