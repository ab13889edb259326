// The fingerprint verifier against a fingerprint service of our own on a private system bus, with its
// dialog on a real (virtual) display: each outcome, and the reader released whatever happened.
#include <gio/gio.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "src/platform/linux/fprint_consent_verifier.hpp"

namespace tembrio::platform {
namespace {

using namespace std::chrono_literals;

// The fake service, started with its script; its lines are collected as they come.
class FakeFprintd {
 public:
  // Returns once the service holds its name or ten seconds have passed, so a test can build its
  // verifier straight after.
  explicit FakeFprintd(std::vector<std::string> options) {
    std::vector<const char*> argv{FAKE_FPRINTD};
    for (const auto& o : options) argv.push_back(o.c_str());
    // g_subprocess_newv finds the end of the arguments by this null. The other pointers borrow
    // from `options`, which outlives the call.
    argv.push_back(nullptr);
    GError* error = nullptr;
    process_ = g_subprocess_newv(argv.data(), G_SUBPROCESS_FLAGS_STDOUT_PIPE, &error);
    if (process_ == nullptr) {
      ADD_FAILURE() << error->message;
      g_error_free(error);
      return;
    }
    // Reads on a thread of its own because a read blocks until a line comes, while the test thread
    // has windows to run. The lock is taken only after the read, so calls() and wait_for() never
    // wait for the service to speak. The loop ends when the pipe closes.
    reader_ = std::thread([this] {
      GDataInputStream* in = g_data_input_stream_new(g_subprocess_get_stdout_pipe(process_));
      while (gchar* line = g_data_input_stream_read_line(in, nullptr, nullptr, nullptr)) {
        std::lock_guard lock(mutex_);
        lines_.emplace_back(line);
        g_free(line);
      }
      g_object_unref(in);
    });
    EXPECT_TRUE(wait_for("ready", 10s)) << "the fake fingerprint service did not start";
  }
  ~FakeFprintd() {
    // A failed start left no process and no reader thread, and joining a thread that never started
    // would throw.
    if (process_ == nullptr) return;
    // The order matters: killing the service closes its end of the pipe, that ends the reader's
    // loop, and only then can join() return. The process is let go last because the reader uses
    // its pipe.
    g_subprocess_force_exit(process_);
    g_subprocess_wait(process_, nullptr, nullptr);
    reader_.join();
    g_object_unref(process_);
  }

  // Looks for the whole line among all those received so far, so a line that came before the call
  // counts as well.
  bool wait_for(const std::string& line, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
      {
        // Held for the search only and released before the sleep; otherwise the reader could
        // hardly add the awaited line.
        std::lock_guard lock(mutex_);
        if (std::find(lines_.begin(), lines_.end(), line) != lines_.end()) return true;
      }
      std::this_thread::sleep_for(10ms);
    }
    return false;
  }
  // The calls after "ready", in order.
  std::vector<std::string> calls() {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    // Drops "ready" and cuts the five characters of "call ", so "call VerifyStart any" becomes
    // "VerifyStart any".
    for (const auto& l : lines_)
      if (l.rfind("call ", 0) == 0) out.push_back(l.substr(5));
    return out;
  }

 private:
  GSubprocess* process_ = nullptr;
  std::thread reader_;
  std::mutex mutex_;
  std::vector<std::string> lines_;
};

// The verifier runs on a thread of its own, as on the blocking pool, while this thread runs the windows;
// `while_waiting` is called on the windows' thread each turn until the answer is in.
template <class Work, class Poke>
auto on_worker(Work work, Poke while_waiting) {
  // The async policy forces a real thread. A deferred task would not start before get(), and the
  // loop below would never see it ready.
  auto answer = std::async(std::launch::async, work);
  const auto end = std::chrono::steady_clock::now() + 30s;
  while (answer.wait_for(0ms) != std::future_status::ready && std::chrono::steady_clock::now() < end) {
    // Handles what is pending without blocking, so the check of the answer comes round again even
    // when no window event arrives.
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    while_waiting();
    std::this_thread::sleep_for(5ms);
  }
  return answer.get();
}

GtkWidget* open_dialog() {
  GList* windows = gtk_window_list_toplevels();
  GtkWidget* found = nullptr;
  for (GList* w = windows; w != nullptr; w = w->next)
    if (GTK_IS_DIALOG(w->data) && gtk_widget_get_mapped(GTK_WIDGET(w->data))) found = GTK_WIDGET(w->data);
  // Frees the list cells only; the windows still belong to GTK.
  g_list_free(windows);
  return found;
}

bool dialog_open() { return open_dialog() != nullptr; }

// Twenty turns of 5 ms, about 100 ms in all: the answer can arrive before GTK has handled the
// closing of the dialog, and a check made at once could still find it.
void settle_windows() {
  for (int i = 0; i < 20; ++i) {
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    std::this_thread::sleep_for(5ms);
  }
}

// Availability and result are kept apart because they can differ: a reader in use is Available
// when asked, and shows as DeviceBusy only once Claim fails.
struct Case {
  const char* name;
  std::vector<std::string> options;
  ConsentAvailability availability;
  ConsentResult result;
  std::vector<std::string> calls_after_list;  // what the verification said to the reader
};

TEST(FprintVerifier, AnswersEachOutcomeAndReleasesTheReader) {
  const std::vector<Case> cases = {
      {"a finger that matches",
       {},
       ConsentAvailability::Available,
       ConsentResult::Verified,
       {"Claim", "VerifyStart any", "VerifyStop", "Release"}},
      {"a scan to repeat, then a match",
       {"--verify=retry,match"},
       ConsentAvailability::Available,
       ConsentResult::Verified,
       {"Claim", "VerifyStart any", "VerifyStop", "Release"}},
      {"a miss, then a match",
       {"--verify=no-match,match"},
       ConsentAvailability::Available,
       ConsentResult::Verified,
       {"Claim", "VerifyStart any", "VerifyStop", "VerifyStart any", "VerifyStop", "Release"}},
      {"misses until the tries run out",
       {"--verify=no-match"},
       ConsentAvailability::Available,
       ConsentResult::RetriesExhausted,
       {"Claim", "VerifyStart any", "VerifyStop", "VerifyStart any", "VerifyStop", "VerifyStart any",
        "VerifyStop", "Release"}},
      {"no reader",
       {"--device=no"},
       ConsentAvailability::DeviceNotPresent,
       ConsentResult::DeviceNotPresent,
       {}},
      {"no enrolled finger",
       {"--fingers=0"},
       ConsentAvailability::NotConfiguredForUser,
       ConsentResult::NotConfiguredForUser,
       {}},
      {"a reader in use",
       {"--claim=busy"},
       ConsentAvailability::Available,
       ConsentResult::DeviceBusy,
       {"Claim"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new process for each case, so the script starts at its first step and the calls of one
    // case do not mix with the next.
    FakeFprintd service(c.options);
    // Three attempts are why the case that only misses expects three VerifyStart and VerifyStop
    // pairs. A retry scan stays within one pair.
    auto verifier = make_fprint_consent_verifier({.call_limit = 5s, .attempts = 3});
    auto availability = on_worker([&] { return verifier->check_availability(); }, [] {});
    ASSERT_TRUE(availability) << availability.error().message;
    EXPECT_EQ(availability.value(), c.availability);

    bool dialog_seen = false;
    auto result = on_worker([&] { return verifier->request_verification("Confirm to sign in"); },
                            [&] { dialog_seen = dialog_seen || dialog_open(); });
    ASSERT_TRUE(result) << result.error().message;
    EXPECT_EQ(result.value(), c.result);
    settle_windows();
    EXPECT_FALSE(dialog_open());

    auto calls = service.calls();
    // The availability check and the verification each name the reader and list the fingers first.
    std::vector<std::string> after_list;
    bool past_lists = false;
    int lists = 0;
    for (const auto& call : calls) {
      // The first list call belongs to the availability check, the second to the verification.
      // From ListEnrolledFingers, ListEnrolledFingers, Claim, Release this keeps Claim, Release.
      // With fewer than two list calls nothing is kept, which is what the case without a reader
      // expects.
      if (call == "ListEnrolledFingers" && ++lists == 2) {
        past_lists = true;
        continue;
      }
      if (past_lists) after_list.push_back(call);
    }
    EXPECT_EQ(after_list, c.calls_after_list);
  }
}

// No fake service is started, so nobody owns the name on the bus. That must come back as an
// ordinary answer, not as an error.
TEST(FprintVerifier, NoFingerprintServiceMeansNoReader) {
  auto verifier = make_fprint_consent_verifier({.call_limit = 2s, .attempts = 3});
  auto availability = verifier->check_availability();
  ASSERT_TRUE(availability) << availability.error().message;
  EXPECT_EQ(availability.value(), ConsentAvailability::DeviceNotPresent);
  auto result = verifier->request_verification("Confirm");
  ASSERT_TRUE(result);
  EXPECT_EQ(result.value(), ConsentResult::DeviceNotPresent);
}

TEST(FprintVerifier, CancelInTheDialogStopsAndReleasesTheReader) {
  // With "wait" the reader never reports, so a finger cannot end the verification before Cancel is
  // clicked.
  FakeFprintd service({"--verify=wait"});
  GtkWidget* owner = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_widget_show(owner);
  auto verifier = make_fprint_consent_verifier();
  std::string shown_reason;
  GtkWindow* shown_parent = nullptr;
  auto result = on_worker(
      [&] {
        return verifier->request_verification_for_window(owner, "Confirm to delete <b>your</b> account");
      },
      [&] {
        GtkWidget* dialog = open_dialog();
        // The reason doubles as the mark that the dialog was dealt with: once it is filled, later
        // turns leave early and Cancel is clicked only once.
        if (dialog == nullptr || !shown_reason.empty()) return;
        gchar* text = nullptr;
        // g_object_get hands out a copy of the text, which has to be freed here.
        g_object_get(dialog, "text", &text, nullptr);
        shown_reason = text != nullptr ? text : "";
        g_free(text);
        shown_parent = gtk_window_get_transient_for(GTK_WINDOW(dialog));
        gtk_button_clicked(
            GTK_BUTTON(gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL)));
      });
  ASSERT_TRUE(result) << result.error().message;
  EXPECT_EQ(result.value(), ConsentResult::Canceled);
  EXPECT_EQ(shown_reason, "Confirm to delete <b>your</b> account");  // plain text, not markup
  EXPECT_EQ(shown_parent, GTK_WINDOW(owner));
  settle_windows();
  EXPECT_FALSE(dialog_open());
  auto calls = service.calls();
  // Guards the step back from the end below, which needs at least two calls.
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(calls.end() - 2, calls.end()),
            (std::vector<std::string>{"VerifyStop", "Release"}));
  gtk_widget_destroy(owner);
}

}  // namespace
}  // namespace tembrio::platform

int main(int argc, char** argv) {
  // Must come before any test makes a window, hence a main of the test's own. It also takes GTK's
  // own options out of the arguments before GoogleTest reads them.
  gtk_init(&argc, &argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
