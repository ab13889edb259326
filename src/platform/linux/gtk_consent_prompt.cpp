/*
 * Shows the calendar access question as a GTK dialog and blocks the asking thread until it is
 * answered or the patience runs out. The asking thread puts a Question on the heap, keeps the
 * future of its promise and hands the rest to the default main context, where show_question builds
 * the dialog. The button press comes back through on_response, which fulfils the promise and frees
 * both dialog and question. The caller must therefore not be the thread that runs that context.
 */
#include "src/platform/linux/gtk_consent_prompt.hpp"

#include <gtk/gtk.h>

#include <cstdlib>
#include <future>
#include <string>

namespace tembrio::platform {
namespace {

struct Question {
  std::string product;
  // Set once: on_response destroys the dialog and the question with it, and a second set_value
  // would throw.
  std::promise<fw::Result<ConsentAnswer>> answer;
};

void on_response(GtkDialog* dialog, gint response, gpointer data) {
  auto* question = static_cast<Question*>(data);
  // Closing the window arrives as another response code, such as GTK_RESPONSE_DELETE_EVENT, and
  // becomes an error rather than a refusal.
  if (response == GTK_RESPONSE_ACCEPT)
    question->answer.set_value(ConsentAnswer::Allow);
  else if (response == GTK_RESPONSE_REJECT)
    question->answer.set_value(ConsentAnswer::DontAllow);
  else
    question->answer.set_value(fw::Error{"The calendar access question was closed without an answer."});
  gtk_widget_destroy(GTK_WIDGET(dialog));
  delete question;  // NOLINT(cppcoreguidelines-owning-memory): owned by the dialog from show_question on
}

gboolean show_question(gpointer data) {
  auto* question = static_cast<Question*>(data);
  const std::string heading = "Allow " + question->product + " to read the calendars on this computer?";
  // The heading goes in through "%s" so that a percent sign in the product name is not read as a
  // format.
  GtkWidget* dialog = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_QUESTION,
                                             GTK_BUTTONS_NONE, "%s", heading.c_str());
  gtk_message_dialog_format_secondary_text(
      GTK_MESSAGE_DIALOG(dialog),
      "%s reads the calendars and events kept on this computer and uploads them to your account, so they "
      "show beside your other calendars. It never changes them.",
      question->product.c_str());
  gtk_dialog_add_buttons(GTK_DIALOG(dialog), "_Don't Allow", GTK_RESPONSE_REJECT, "_Allow",
                         GTK_RESPONSE_ACCEPT, nullptr);
  gtk_window_set_title(GTK_WINDOW(dialog), question->product.c_str());
  gtk_window_set_keep_above(GTK_WINDOW(dialog), TRUE);
  g_signal_connect(dialog, "response", G_CALLBACK(on_response), question);
  gtk_widget_show_all(dialog);
  gtk_window_present(GTK_WINDOW(dialog));
  // Makes this a one-shot callback; staying installed would run it again with a question that may
  // be freed.
  return G_SOURCE_REMOVE;
}

class GtkConsentPrompt : public ConsentPrompt {
 public:
  explicit GtkConsentPrompt(std::chrono::milliseconds patience) : patience_(patience) {}

  fw::Result<ConsentAnswer> ask(const std::string& product_name) override {
#ifdef TEMBRIO_TEST_HOOKS
    // A value other than these two falls through to the real dialog.
    if (const char* scripted = std::getenv("TEMBRIO_TEST_CALENDAR_CONSENT"); scripted != nullptr) {
      if (std::string(scripted) == "allow") return ConsentAnswer::Allow;
      if (std::string(scripted) == "deny") return ConsentAnswer::DontAllow;
    }
#endif
    // The dialog belongs to the windows' thread; waiting there for it would never end.
    if (g_main_context_is_owner(g_main_context_default()))
      return fw::Error{"The calendar access question cannot be asked from the windows' thread."};
    // On the heap because ask can time out and return while the dialog still points at the
    // question.
    auto* question = new Question{product_name, {}};  // NOLINT(cppcoreguidelines-owning-memory)
    // The future is taken before the hand-over, since on_response may delete the question at any
    // moment after it.
    auto answer = question->answer.get_future();
    g_main_context_invoke(nullptr, show_question, question);
    if (answer.wait_for(patience_) != std::future_status::ready)
      return fw::Error{"The calendar access question was not answered."};
    return answer.get();
  }

 private:
  std::chrono::milliseconds patience_;
};

}  // namespace

std::shared_ptr<ConsentPrompt> make_gtk_consent_prompt(std::chrono::milliseconds patience) {
  return std::make_shared<GtkConsentPrompt>(patience);
}

}  // namespace tembrio::platform
