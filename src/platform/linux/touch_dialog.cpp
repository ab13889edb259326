#include "src/platform/linux/touch_dialog.hpp"

#include <gtk/gtk.h>

#include <utility>

#include "src/platform/touch_prompt_text.hpp"

namespace tembrio::platform {

// Touched only on the windows' thread, except for the constant members.
struct TouchDialog::State {
  OwnerWindow owner = nullptr;
  std::string reason;
  std::function<void()> on_cancel;
  GtkWidget* dialog = nullptr;
  bool closed = false;
};

namespace {

using StatePtr = std::shared_ptr<TouchDialog::State>;

// The owner is used only while it is still one of the toolkit's windows: it may have gone since its handle
// was taken.
GtkWindow* live_window(OwnerWindow owner) {
  if (owner == nullptr) return nullptr;
  GList* windows = gtk_window_list_toplevels();
  bool alive = g_list_find(windows, owner) != nullptr;
  g_list_free(windows);
  return alive ? GTK_WINDOW(owner) : nullptr;
}

void on_response(GtkDialog* dialog, gint, gpointer) { gtk_widget_destroy(GTK_WIDGET(dialog)); }

void on_destroy(GtkWidget*, gpointer data) {
  auto& state = **static_cast<StatePtr*>(data);
  state.dialog = nullptr;
  if (!state.closed && state.on_cancel) state.on_cancel();
  state.closed = true;
}

// NOLINTBEGIN(cppcoreguidelines-owning-memory): the closure data made with the signal
void release_state(gpointer data, GClosure*) { delete static_cast<StatePtr*>(data); }
// NOLINTEND(cppcoreguidelines-owning-memory)

gboolean show_dialog(gpointer data) {
  auto& state = **static_cast<StatePtr*>(data);
  if (state.closed) return G_SOURCE_REMOVE;
  const TouchPromptText text = touch_prompt_text(messages_locale());
  GtkWindow* parent = live_window(state.owner);
  // "%s": the reason comes from the page and is shown as plain text.
  GtkWidget* dialog = gtk_message_dialog_new(
      parent, static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
      GTK_MESSAGE_OTHER, GTK_BUTTONS_NONE, "%s", state.reason.c_str());
  gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(dialog), "%s", text.instruction.c_str());
  gtk_dialog_add_button(GTK_DIALOG(dialog), text.cancel.c_str(), GTK_RESPONSE_CANCEL);
  gtk_window_set_title(GTK_WINDOW(dialog), text.instruction.c_str());
  if (parent == nullptr) gtk_window_set_keep_above(GTK_WINDOW(dialog), TRUE);
  state.dialog = dialog;
  g_signal_connect(dialog, "response", G_CALLBACK(on_response), nullptr);
  g_signal_connect_data(
      dialog, "destroy", G_CALLBACK(on_destroy),
      // NOLINTBEGIN(cppcoreguidelines-owning-memory): owned by the closure until release_state
      new StatePtr(*static_cast<StatePtr*>(data)), release_state,
      // NOLINTEND(cppcoreguidelines-owning-memory)
      static_cast<GConnectFlags>(0));
  gtk_widget_show_all(dialog);
  gtk_window_present(GTK_WINDOW(dialog));
  return G_SOURCE_REMOVE;
}

gboolean close_dialog(gpointer data) {
  auto& state = **static_cast<StatePtr*>(data);
  state.closed = true;
  if (state.dialog != nullptr) gtk_widget_destroy(state.dialog);
  return G_SOURCE_REMOVE;
}

void on_main_thread(GSourceFunc work, const StatePtr& state) {
  // NOLINTBEGIN(cppcoreguidelines-owning-memory): handed to GLib, freed by its destroy notify
  g_main_context_invoke_full(nullptr, G_PRIORITY_DEFAULT, work, new StatePtr(state),
                             [](gpointer data) { delete static_cast<StatePtr*>(data); });
  // NOLINTEND(cppcoreguidelines-owning-memory)
}

}  // namespace

TouchDialog::TouchDialog(OwnerWindow owner, const std::string& reason, std::function<void()> on_cancel)
    : state_(std::make_shared<State>()) {
  state_->owner = owner;
  state_->reason = reason;
  state_->on_cancel = std::move(on_cancel);
  on_main_thread(show_dialog, state_);
}

TouchDialog::~TouchDialog() { on_main_thread(close_dialog, state_); }

}  // namespace tembrio::platform
