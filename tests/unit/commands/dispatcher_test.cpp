/*
 * Drives the command dispatcher as the bridge would: a test wraps a name and a payload in a Call,
 * runs it against a FakeApp and inspects the recorded Answer. The resolver inside a Call may fire
 * on a worker thread, so answers travel through a mutex-guarded State shared by both sides. A Call
 * has to be run before it is waited on; reading without waiting suits commands that answer before
 * run returns. Most tests go through invoke_handler and the native command table, while those
 * about exceptions and concurrency pass their own small table to dispatch.
 */
#include "src/lib/commands/dispatcher.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <future>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "fw/fake_app.hpp"
#include "src/platform/services.hpp"
#include "tests/support/platform/fake_credential_store.hpp"

namespace {

using tembrio::dispatch::Command;
using tembrio::dispatch::Mode;

// A snapshot of what the resolver recorded. A count of 0 means nothing has been answered yet, and
// the other fields then hold their defaults; in that state the thread id matches no running
// thread.
struct Answer {
  bool ok = false;
  fw::Json value;
  std::thread::id thread;
  int count = 0;
};

// One call to the dispatcher, recording how (and how often) it was answered.
class Call {
 public:
  // The resolver captures its own copy of the shared_ptr instead of `this`. An answer that arrives
  // after the Call is gone, for example after a timed-out wait, therefore still writes into a live
  // State.
  Call(std::string name, fw::InvokeBody body) : state_(std::make_shared<State>()) {
    auto state = state_;
    invoke_ = std::make_unique<fw::Invoke>(fw::Invoke{std::move(name), std::move(body), "main", "main",
                                                      "app://localhost",
                                                      fw::Resolver([state](bool ok, const fw::Json& v) {
                                                        // Answers can come from a worker while the test
                                                        // thread reads, so the fields are written together
                                                        // under the lock and a reader never sees half an
                                                        // answer.
                                                        std::lock_guard lock(state->mutex);
                                                        state->answer.ok = ok;
                                                        state->answer.value = v;
                                                        state->answer.thread = std::this_thread::get_id();
                                                        // Counted instead of flagged so that a second answer
                                                        // shows up: the later one overwrites the value, but
                                                        // the count becomes 2 and the tests that expect
                                                        // exactly 1 fail.
                                                        ++state->answer.count;
                                                        state->changed.notify_all();
                                                      })});
  }

  // Returns whether the dispatcher took the command, which says nothing about success. A rejected
  // argument still gives true here and reaches the test as an Answer with ok false.
  bool run(fw::AppHandle& app) { return tembrio::invoke_handler(app, *invoke_); }
  // Same as above but with a table chosen by the test, so handlers that throw or echo can be run
  // without touching the native commands.
  bool run(std::span<const Command> table, fw::AppHandle& app) {
    return tembrio::dispatch::dispatch(table, app, *invoke_);
  }

  // Waits for the answer (async commands answer from a worker).
  Answer wait() const {
    std::unique_lock lock(state_->mutex);
    // The predicate looks at the count before sleeping, so an answer that came before wait was
    // entered, as with a sync command, returns at once. After ten seconds without one the
    // expectation fails, yet the function still returns the default Answer, so callers continue
    // with count 0 instead of hanging.
    EXPECT_TRUE(state_->changed.wait_for(lock, std::chrono::seconds(10), [&] {
      return state_->answer.count > 0;
    })) << "no answer";
    return state_->answer;
  }
  // Reads the current state without blocking. Use it where an answer must already exist, or to
  // show that none has come.
  Answer now() const {
    std::lock_guard lock(state_->mutex);
    return state_->answer;
  }

 private:
  // Lives on the heap because the Call and the resolver share it, and neither is sure to be the
  // last one using it.
  struct State {
    std::mutex mutex;
    std::condition_variable changed;
    Answer answer;
  };
  std::shared_ptr<State> state_;
  std::unique_ptr<fw::Invoke> invoke_;
};

// Runs a native command and blocks until it answers, whichever mode it has. If the name is not
// taken, the expectation fails first and the wait then runs into its full timeout, so a misspelt
// name costs ten seconds.
Answer call(fw::AppHandle& app, const std::string& name, fw::InvokeBody body) {
  Call c(name, std::move(body));
  EXPECT_TRUE(c.run(app)) << name;
  return c.wait();
}

// Expected answer of a call whose arguments read fine: whatever the command answers, it is no argument error.
const std::string kArgumentsRead = "(arguments read)";

TEST(Dispatcher, TakesExactlyTheNativeCommandsWithTheirMode) {
  const std::vector<std::pair<std::string, Mode>> table = {
      {"tray_update", Mode::Sync},
      {"agenda_hide", Mode::Sync},
      {"main_window_show", Mode::Sync},
      {"read_ics_file", Mode::Sync},
      {"opened_files_take", Mode::Sync},
      {"secure_token_save", Mode::Sync},
      {"secure_token_read", Mode::Sync},
      {"secure_token_clear", Mode::Sync},
      {"biometric_clear", Mode::Sync},
      {"biometric_available", Mode::Async},
      {"biometric_read", Mode::Async},
      {"biometric_save", Mode::Async},
      {"device_calendar_status", Mode::Async},
      {"device_calendar_request_access", Mode::Async},
      {"device_calendar_withdraw_access", Mode::Sync},
      {"device_calendar_calendars", Mode::Async},
      {"device_calendar_events", Mode::Async},
      {"device_calendar_oldest_event_start", Mode::Async},
      {"widgets_sync", Mode::Async},
      {"speech_speak", Mode::Async},
      {"media_pause", Mode::Async},
      {"wallpaper_set", Mode::Async},
      {"wallpaper_restore", Mode::Async},
  };
  // Equal sizes plus a successful lookup of each distinct name below prove that both tables hold
  // the same set. A native command added without a row here fails at this line.
  ASSERT_EQ(tembrio::dispatch::native_commands().size(), table.size());
  for (const auto& [name, mode] : table) {
    const Command* c = tembrio::dispatch::find(tembrio::dispatch::native_commands(), name);
    // Must stop the test, since the pointer is dereferenced on the next line.
    ASSERT_NE(c, nullptr) << name;
    EXPECT_EQ(c->mode, mode) << name;
  }

  fw::testing::FakeApp app;
  // Near misses for an exact, case-sensitive match: other case, stray spaces, one wrong letter,
  // one character too few or too many. The last name is built with an explicit length of 12, the
  // 11 letters of tray_update plus a NUL, because a plain literal would end at the NUL and become
  // the valid name.
  const std::vector<std::string> strangers = {
      "",
      "Tray_update",
      "TRAY_UPDATE",
      "tray_update ",
      " tray_update",
      "tray_updatf",
      "media_paus",                           // 10 characters
      "device_calendar_oldest_event_starts",  // 35 characters
      "device_calendar_oldest_event_star",    // 33, no command of that length
      "plugin:app|name",
      std::string("tray_update\0", 12),
  };
  for (const auto& name : strangers) {
    Call c(name, fw::Json::object());
    EXPECT_FALSE(c.run(app)) << '"' << name << '"';
    // A refused call must leave its resolver untouched. Were it answered here as well, the page
    // would get two answers for one request.
    EXPECT_EQ(c.now().count, 0) << "the bridge answers names the dispatcher did not take";
  }
}

TEST(Dispatcher, ReadsEachArgumentKindAndWordsItsErrors) {
  fw::testing::FakeApp app;
  // A valid update that also covers the lenient cases: a null joinUrl, an absent agendaLabel and
  // an unknown key must not cause an argument error.
  const fw::Json tray = {{"tooltip", "t"},       {"nextLabel", "n"},
                         {"nextEnabled", false}, {"openLabel", "o"},
                         {"quitLabel", "q"},     {"badge", {{"text", "5"}, {"urgency", "soon"}}},
                         {"joinUrl", nullptr},   {"unknown", 1}};
  // The broken variants are copies of the valid update with a single change, so the expected
  // message can be traced to that change.
  fw::Json tray_without_tooltip = tray;
  tray_without_tooltip.erase("tooltip");
  fw::Json tray_bad_urgency = tray;
  tray_bad_urgency["badge"]["urgency"] = "Soon";
  // The same record by position. Optional values that are not set still need a null to keep the
  // later ones in place: index 0 is null, index 1 is the tooltip and index 8 the quit label.
  const fw::Json tray_array = fw::Json::array(
      {nullptr, "t", fw::Json::array({"5", "urgent"}), "n", true, "https://x", "o", nullptr, "q"});
  struct Case {
    std::string name;
    fw::InvokeBody body;
    std::string rejection;
  };
  // Rejections share one frame, "invalid args `key` for command `name`: reason", and are compared
  // as whole strings. Arguments are read in a fixed order and the first failure decides:
  // speech_speak with an empty object reports `text`, and reports `language` once `text` is
  // present. A top-level array counts as a missing key, whereas a bytes payload gets its own
  // wording.
  const std::vector<Case> cases = {
      // string
      {"read_ics_file", fw::Json::object(),
       "invalid args `path` for command `read_ics_file`: command read_ics_file missing required key path"},
      {"read_ics_file", fw::Json::array({"a.ics"}),
       "invalid args `path` for command `read_ics_file`: command read_ics_file missing required key path"},
      {"read_ics_file", fw::Bytes{1, 2, 3},
       "invalid args `path` for command `read_ics_file`: command read_ics_file expected a value for key path "
       "but "
       "the IPC call used a bytes payload"},
      {"secure_token_save", fw::Json{{"token", 5}},
       "invalid args `token` for command `secure_token_save`: expected a string but got the integer 5"},
      {"secure_token_save", fw::Json{{"token", nullptr}},
       "invalid args `token` for command `secure_token_save`: expected a string but got null"},
      {"read_ics_file", fw::Json{{"path", "/nonexistent/x.ics"}, {"other", 1}}, kArgumentsRead},
      // two strings, read in table order
      {"speech_speak", fw::Json::object(),
       "invalid args `text` for command `speech_speak`: command speech_speak missing required key text"},
      {"speech_speak", fw::Json{{"text", "hola"}},
       "invalid args `language` for command `speech_speak`: command speech_speak missing required key "
       "language"},
      // number
      {"device_calendar_events", fw::Json{{"from", "x"}, {"to", 1}},
       "invalid args `from` for command `device_calendar_events`: expected a number but got the string "
       "\"x\""},
      {"device_calendar_events", fw::Json{{"from", 1}, {"to", true}},
       "invalid args `to` for command `device_calendar_events`: expected a number but got the boolean true"},
      {"device_calendar_events", fw::Json{{"from", 1700000000000}, {"to", 1.5e12}}, kArgumentsRead},
      // record
      {"tray_update", fw::Json{{"update", tray}}, kArgumentsRead},
      {"tray_update", fw::Json{{"update", tray_array}}, kArgumentsRead},
      {"tray_update", fw::Json{{"update", tray_without_tooltip}},
       "invalid args `update` for command `tray_update`: missing field `tooltip`"},
      {"tray_update", fw::Json{{"update", tray_bad_urgency}},
       "invalid args `update` for command `tray_update`: the string \"Soon\" is not a known urgency; "
       "expected one "
       "of `normal`, `soon`, `urgent`"},
      {"tray_update", fw::Json{{"update", "t"}},
       "invalid args `update` for command `tray_update`: expected TrayUpdate as an object or an array but "
       "got the "
       "string \"t\""},
      {"biometric_save", fw::Json{{"reason", "r"}, {"credential", {{"id", "7"}, {"secret", "s"}}}},
       "invalid args `credential` for command `biometric_save`: expected a whole number in the signed 64-bit "
       "range "
       "but got the string \"7\""},
      {"biometric_save", fw::Json{{"reason", "r"}, {"credential", fw::Json::array({7, "s"})}},
       kArgumentsRead},
      {"biometric_save", fw::Json{{"credential", fw::Json::array({7, "s"})}},
       "invalid args `reason` for command `biometric_save`: command biometric_save missing required key "
       "reason"},
      // list of records
      {"widgets_sync", fw::Json{{"widgets", fw::Json::object()}},
       "invalid args `widgets` for command `widgets_sync`: expected a list but got an object"},
      {"widgets_sync",
       fw::Json{{"widgets", fw::Json::array({fw::Json::array({1, true, 300, 160}),
                                             {{"id", 2}, {"onTop", false}, {"width", 1.5}, {"height", 2}}})}},
       kArgumentsRead},
      {"widgets_sync",
       fw::Json{{"widgets", fw::Json::array({{{"id", -1}, {"onTop", false}, {"width", 1}, {"height", 2}}})}},
       "invalid args `widgets` for command `widgets_sync`: expected a whole number from 0 to 4294967295 but "
       "got the "
       "integer -1"},
      {"widgets_sync", fw::Json{{"widgets", fw::Json::array({fw::Json::array({1, true, 300})})}},
       "invalid args `widgets` for command `widgets_sync`: expected an array of 4 values for WidgetWindow "
       "but got an "
       "array of 3 values"},
      // raw body: the command itself refuses JSON
      {"wallpaper_set", fw::Json{{"png", "AAAA"}}, "The wallpaper must be sent as PNG bytes."},
      {"wallpaper_set", fw::Bytes{0x89, 'P', 'N', 'G'}, kArgumentsRead},
      // no JSON arguments: any payload will do
      {"agenda_hide", fw::Bytes{}, kArgumentsRead},
      {"secure_token_read", fw::Json(nullptr), kArgumentsRead},
  };
  for (const auto& c : cases) {
    Answer a = call(app, c.name, c.body);
    // Checked for accepted and rejected cases alike: an argument error must also answer exactly
    // once.
    EXPECT_EQ(a.count, 1) << c.name;
    if (c.rejection == kArgumentsRead) {
      // With readable arguments the command may still fail for its own reasons, such as the path
      // that does not exist, so ok is not checked. The type test comes first because the value may
      // be an object, null or a number, from which no string can be taken.
      EXPECT_FALSE(a.value.is_string() && a.value.get<std::string>().rfind("invalid args", 0) == 0)
          << c.name << ": " << a.value;
    } else {
      EXPECT_FALSE(a.ok) << c.name;
      EXPECT_EQ(a.value, fw::Json(c.rejection)) << c.name;
    }
  }
}

// The values read reach the command itself: what it stores, reads or answers is what the page sent.
TEST(Dispatcher, EachCommandReceivesTheValuesThePageSent) {
  fw::testing::FakeApp app;
  auto store = std::make_shared<tembrio::platform::FakeCredentialStore>();
  // The test keeps its own pointer to the store it registers, so it can look directly at what a
  // command wrote. Registration has to come before the first call that uses the store.
  app.state().manage<tembrio::platform::Services>(tembrio::platform::Services{store});

  // Mixes a two-byte and a four-byte UTF-8 character with quotes and a space, so any re-encoding
  // or escaping left in the stored secret would break the comparison.
  const std::string token = "t\xc3\xb6k-\"quoted\" \xf0\x9f\x98\x80";
  EXPECT_TRUE(call(app, "secure_token_save", fw::Json{{"token", token}, {"other", "ignored"}}).ok);
  // Guards the begin() below, which must not be dereferenced on an empty store.
  ASSERT_EQ(store->entries().size(), 1u);
  EXPECT_EQ(store->entries().begin()->second.secret, token);
  Answer read = call(app, "secure_token_read", fw::Json::object());
  EXPECT_EQ(read.value, fw::Json(token));

  const std::string path = ::testing::TempDir() + "dispatcher-values.ics";
  const std::string calendar = "BEGIN:VCALENDAR\r\nSUMMARY:caf\xc3\xa9\r\nEND:VCALENDAR\r\n";
  // Binary mode keeps the CRLF line ends as written, since the answer is compared with the same
  // bytes.
  std::FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  std::fwrite(calendar.data(), 1, calendar.size(), file);
  // Closing flushes the buffered text; without it the command could read an empty or partial file.
  std::fclose(file);
  Answer ics = call(app, "read_ics_file", fw::Json{{"path", path}});
  // Removed before the checks so that a failed expectation leaves nothing in the temporary
  // directory.
  std::remove(path.c_str());
  EXPECT_TRUE(ics.ok) << ics.value;
  EXPECT_EQ(ics.value, fw::Json(calendar));
}

TEST(Dispatcher, SyncAnswersOnTheCallingThreadAndAsyncFromAWorker) {
  fw::testing::FakeApp app;
  // With an empty object read_ics_file ends in an argument error, so this also shows that such
  // errors are answered on the calling thread for sync commands.
  for (const std::string name : {"read_ics_file", "biometric_clear"}) {
    Call c(name, fw::Json::object());
    ASSERT_TRUE(c.run(app));
    // Uses now() on purpose: wait() would hide an answer that came late from another thread.
    Answer a = c.now();  // answered before the dispatcher returned
    EXPECT_EQ(a.count, 1) << name;
    EXPECT_EQ(a.thread, std::this_thread::get_id()) << name;
  }
  for (const std::string name : {"device_calendar_status", "biometric_read"}) {
    Answer a =
        call(app, name, fw::Json::object());  // biometric_read's argument error too comes from the task
    EXPECT_EQ(a.count, 1) << name;
    EXPECT_NE(a.thread, std::this_thread::get_id()) << name;
  }
}

// Test commands: a value, a thrown exception, and blocking work that fails.
fw::Result<fw::Json> echo_n(fw::AppHandle&, const tembrio::args::CallArgs& a) {
  auto n = a.number("n");
  if (!n) return n.error();
  return fw::Json(n.value());
}
// Leaves by exception instead of returning an error, so the text the page receives has to be
// produced by whoever called the handler.
fw::Result<fw::Json> throws(fw::AppHandle&, const tembrio::args::CallArgs&) {
  throw std::runtime_error("boom");
}
fw::Result<fw::Json> blocking_fails(fw::AppHandle& app, const tembrio::args::CallArgs&) {
  // The exception is thrown inside the blocking task, and get() hands it back as an error Result
  // instead of rethrowing. The lambda needs its explicit int return type: it has no return
  // statement, so void would be deduced and r.value() could not be turned into JSON.
  auto r = app.runtime().spawn_blocking([]() -> int { throw std::logic_error("device gone"); }).get();
  if (!r) return r.error();
  return fw::Json(r.value());
}
// `raise` and `raises` use the same handler in different modes, so one expected text covers both
// the calling thread and the worker.
constexpr Command kTestTable[] = {
    {"echo", Mode::Async, echo_n},
    {"raise", Mode::Sync, throws},
    {"block", Mode::Async, blocking_fails},
    {"raises", Mode::Async, throws},
};

TEST(Dispatcher, AbnormalEndsAreAnsweredWithTheRuntimesDescription) {
  fw::testing::FakeApp app;
  for (const std::string name : {"raise", "raises"}) {
    Call c(name, fw::Json::object());
    ASSERT_TRUE(c.run(kTestTable, app));
    // wait() serves both modes here, as the sync call has already been answered and returns
    // without sleeping.
    EXPECT_EQ(c.wait().value, fw::Json("task panicked with message \"boom\"")) << name;
  }
  Call c("block", fw::Json::object());
  ASSERT_TRUE(c.run(kTestTable, app));
  Answer a = c.wait();
  EXPECT_FALSE(a.ok);
  EXPECT_EQ(a.value, fw::Json("task panicked with message \"device gone\""));
}

TEST(Dispatcher, ManyConcurrentCallsAreEachAnsweredOnceWithTheirOwnValue) {
  fw::testing::FakeApp app;
  constexpr int kThreads = 4, kPerThread = 100;
  // Filled completely before any thread starts, so the vector no longer reallocates while the
  // threads index into it.
  std::vector<std::unique_ptr<Call>> calls;
  for (int i = 0; i < kThreads * kPerThread; ++i)
    calls.push_back(std::make_unique<Call>("echo", fw::Json{{"n", i}}));
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // The thread number is captured by value; by reference it would be read after the loop had
    // moved on.
    threads.emplace_back([&, t] {
      // The ranges do not overlap: thread 2 runs calls 200 to 299. No Call is run twice, which the
      // count of 1 at the end relies on.
      for (int i = t * kPerThread; i < (t + 1) * kPerThread; ++i) EXPECT_TRUE(calls[i]->run(kTestTable, app));
    });
  }
  // Joining proves only that the calls were handed over. Their answers may still be outstanding,
  // so the loop below waits for them one by one.
  for (auto& t : threads) t.join();
  for (int i = 0; i < kThreads * kPerThread; ++i) {
    Answer a = calls[i]->wait();
    EXPECT_TRUE(a.ok);
    // Call i was sent n = i, so an answer delivered to the wrong Call shows as a different number.
    EXPECT_EQ(a.value, fw::Json(static_cast<double>(i)));
  }
  // Nothing arrives late: give stragglers a moment, then every call still has exactly one answer.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  for (auto& c : calls) EXPECT_EQ(c->now().count, 1);
}

}  // namespace
