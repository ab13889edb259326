/*
 * Answers read_text with an asynchronous GTK request made on the main thread, whose callback
 * settles the call; other commands go straight to reject_unsupported.
 */
#include "plugins/clipboard/clipboard.hpp"

#include <gtk/gtk.h>

#include "plugins/unsupported_command.hpp"

namespace fw::plugins {
namespace {

void on_text(GtkClipboard*, const gchar* text, gpointer data) {
  // Takes back the ownership that handle released to GTK, so the resolver is freed on both paths.
  std::unique_ptr<Resolver> resolver(static_cast<Resolver*>(data));
  if (text == nullptr) {
    // Only null is rejected; an empty text still resolves.
    resolver->reject(Json("The clipboard contains no text."));
    return;
  }
  resolver->resolve(Json(std::string(text)));
}

}  // namespace

bool ClipboardPlugin::handle(AppHandle& app, Invoke& call, std::string_view command, const Admission&) {
  if (command != "read_text") return reject_unsupported(call);
  app.run_on_main_thread([resolver = call.resolver] {
    // The owner of the selection may answer later; GTK calls back on the main loop.
    auto pending = std::make_unique<Resolver>(resolver);
    gtk_clipboard_request_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), on_text, pending.release());
  });
  return true;
}

std::unique_ptr<Plugin> clipboard() { return std::make_unique<ClipboardPlugin>(); }

}  // namespace fw::plugins
