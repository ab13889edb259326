// Reading aloud over a fake speech service: which voice speaks a language, how the wait for the end of
// playback ends, and what the command answers for every outcome of the service.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fw/fake_app.hpp"
#include "src/platform/services.hpp"
#include "src/speech/playback_outcome.hpp"
#include "src/speech/speak.hpp"
#include "src/speech/voice_choice.hpp"
#include "tests/support/commands/dispatch_reply.hpp"
#include "tests/support/platform/fake_speech_engine.hpp"

namespace tembrio {
namespace {

using namespace std::chrono_literals;
using platform::FakeSpeechEngine;
using speech::Voice;

const Voice kSpain{"spanish", "es-ES"};
const Voice kUs{"english-us", "en-US"};
const Voice kMexico{"mexican", "es-MX"};
// The unusual letter case is deliberate: a request for "en-GB" finds this voice only when case is
// ignored on the voice's side as well.
const Voice kBritain{"english-gb", "EN-gb"};

// The choice is an index into the voice list, or no value when the service's default voice should
// speak. For "es-MX", the list es-ES, es-MX gives 1 through the exact tag, while es-ES, en-US
// gives 0 through the shared "es".
TEST(VoiceChoice, ExactTagThenSamePrimaryThenDefault) {
  struct Case {
    std::vector<Voice> voices;
    std::string language;
    std::optional<std::size_t> chosen;
  };
  const Case cases[] = {
      {{kSpain, kUs}, "es-MX", 0},               // the first voice of the same language
      {{kSpain, kMexico}, "es-MX", 1},           // an exact match listed later still wins
      {{kSpain, kMexico}, "ES-mx", 1},           // case ignored on the tag
      {{kUs, kBritain}, "en-GB", 1},             // and on the voice's language
      {{kUs, kBritain}, "es-MX", std::nullopt},  // no Spanish voice: the default speaks
      {{kUs, {"unnamed", ""}}, "es", std::nullopt},
      {{kSpain, kUs}, "es", 0},                   // a bare primary tag
      {{{"es-only", "es"}, kSpain}, "es-AR", 0},  // a voice with only the primary subtag
      {{}, "en-US", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    EXPECT_EQ(speech::choose_voice(c.voices, c.language), c.chosen);
  }
}

// Parts are joined by single hyphens, with none at either end. Digits pass in a later part, as in
// "es-419", but not at the start of the first, as in "1s-MX". A trailing line break is refused
// too.
TEST(LanguageTag, OnlyWellFormedTagsPass) {
  for (const char* tag : {"es-MX", "en-US", "en", "es-419", "zh-Hant-TW", "sr-Latn-RS"})
    EXPECT_TRUE(speech::is_language_tag(tag)) << tag;
  for (const char* tag : {"", "e", "es_MX", "es-", "-es", "es--MX", "es MX", "es-MX\n", "1s-MX", "es-MX!",
                          "\"es\"", "es-toolongsubtag", "a-very-long-tag-of-many-many-many-parts"})
    EXPECT_FALSE(speech::is_language_tag(tag)) << tag;
}

// A clock that only the poller's sleeps move.
struct StepClock {
  // Starts at the clock's epoch. Since no real time passes, a wait of up to a minute finishes at
  // once.
  std::chrono::steady_clock::time_point now{};
  int sleeps = 0;
  // Called after the time and the count have moved on, with the count so far, so a test can make a
  // report arrive during a chosen sleep. It may stay empty.
  std::function<void(int)> on_sleep;
  // Both functions capture this object by address, so it must outlive the returned clock and must
  // not be moved meanwhile.
  speech::PollClock clock() {
    return {[this] { return now; },
            [this](std::chrono::milliseconds pause) {
              now += pause;
              ++sleeps;
              if (on_sleep) on_sleep(sleeps);
            }};
  }
};

TEST(PlaybackWait, EndsAtTheFirstReportOrAtTheLimit) {
  struct Case {
    const char* name;
    int report_after_sleeps;  // -1: never
    // The text the fake playback reports, whereas error is what the wait must answer. An empty
    // text is still a failure and differs from no value, which reports a normal end.
    std::optional<std::string> failure;
    std::optional<std::string> error;
    int sleeps;
  };
  const Case cases[] = {
      {"ended", 3, std::nullopt, std::nullopt, 3},
      {"failed with its text", 2, "device lost", "device lost", 2},
      {"failed with an empty text", 1, "", "", 1},
      {"never ends: success at the limit", -1, std::nullopt, std::nullopt, 600},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    speech::PlaybackOutcome outcome;
    StepClock clock;
    const auto start = clock.now;
    // Runs inside wait_for_outcome, between two polls. The count starts at 1, so a row with -1
    // never matches and the wait runs to its limit.
    clock.on_sleep = [&](int sleeps) {
      if (sleeps != c.report_after_sleeps) return;
      if (c.failure) {
        outcome.report_failed(*c.failure);
      } else {
        outcome.report_ended();
      }
    };
    auto waited = speech::wait_for_outcome(outcome, clock.clock());
    EXPECT_EQ(waited.ok(), !c.error.has_value());
    if (c.error) {
      EXPECT_EQ(waited.error().message, *c.error);
    }
    // The wait must notice a report right after the sleep in which it came: a report in the third
    // sleep means three sleeps, not four. Without a report, 600 sleeps have to fit into 60,000 ms.
    EXPECT_EQ(clock.sleeps, c.sleeps);
    EXPECT_LE(clock.now - start, 60'000ms);
  }
}

// Both reports arrive before the wait begins. The end reported last must win, so the earlier
// failure text does not surface.
TEST(PlaybackWait, LaterReportReplacesEarlier) {
  speech::PlaybackOutcome outcome;
  outcome.report_failed("first");
  outcome.report_ended();
  StepClock clock;
  EXPECT_TRUE(speech::wait_for_outcome(outcome, clock.clock()).ok());
}

// The script sets how the fake service behaves; the other fields say what must come out.
// used_voices lists the names the service was asked to use and stays empty when the default voice
// speaks.
struct SpeakCase {
  const char* name;
  FakeSpeechEngine::Script script;
  std::string language = "es-MX";
  std::optional<std::string> error = std::nullopt;
  std::vector<std::string> used_voices = {};
  // False only for input that is refused before the service is opened.
  bool reaches_service = true;
};

// Fields a script does not name keep their defaults. In the refused voice row "spanish" still
// counts as used, because the fake records the request even though it fails.
std::vector<SpeakCase> speak_cases() {
  using End = FakeSpeechEngine::End;
  return {
      {"ended with the chosen voice", {.voices = {kUs, kSpain}}, "es-MX", std::nullopt, {"spanish"}},
      {"no voice of the language: the default", {.voices = {kUs}}, "es-MX", std::nullopt, {}},
      {"voice list unreadable: the default",
       {.voices = {kSpain}, .voices_error = "no list"},
       "es-MX",
       std::nullopt,
       {}},
      {"voice refused",
       {.voices = {kSpain}, .use_voice_error = "voice gone"},
       "es-MX",
       "voice gone",
       {"spanish"}},
      {"service missing",
       {.open_error = "The speech service is not available: no socket"},
       "es-MX",
       "The speech service is not available: no socket"},
      {"text refused", {.voices = {kUs}, .say_error = "busy"}, "en-US", "busy", {"english-us"}},
      {"playback failed with its text",
       {.end = End::Failed, .failure_text = "audio device lost"},
       "en-US",
       "audio device lost"},
      {"playback failed without a text", {.end = End::Failed}, "en-US", speech::kPlaybackFailed},
      {"malformed language never reaches the service", {}, "es MX\n", speech::kBadLanguage, {}, false},
  };
}

TEST(Speak, AnswersEveryOutcomeOfTheService) {
  for (const auto& c : speak_cases()) {
    SCOPED_TRACE(c.name);
    auto engine = std::make_shared<FakeSpeechEngine>(c.script);
    auto spoken = speech::speak(engine, "Dentist in 10 minutes", c.language);
    EXPECT_EQ(spoken.ok(), !c.error.has_value());
    // The second condition keeps the error from being read off a successful result. The failed
    // expectation above is already recorded, and the loop can go on to the next row.
    if (c.error && !spoken.ok()) {
      EXPECT_EQ(spoken.error().message, *c.error);
    }
    const auto record = engine->record();
    EXPECT_EQ(record.used_voices, c.used_voices);
    EXPECT_EQ(record.opened, c.reaches_service ? 1 : 0);
    // A text is recorded even when the service refuses it, as in the "busy" row, but a refused
    // voice ends the attempt before any text is sent. Rows where opening fails are left out of
    // this check.
    if (c.reaches_service && !c.script.open_error) {
      ASSERT_EQ(record.texts.size(), c.script.use_voice_error ? 0u : 1u);
    }
  }
}

// Outer spaces, markup, the ampersand and the line break must all arrive as they are, neither
// trimmed nor escaped.
TEST(Speak, TextGoesUnchangedWithTheLanguage) {
  auto engine = std::make_shared<FakeSpeechEngine>(FakeSpeechEngine::Script{.voices = {kUs}});
  const std::string text = "  <speak>Standup</speak> & more \n";
  ASSERT_TRUE(speech::speak(engine, text, "en-US").ok());
  EXPECT_EQ(engine->record().texts, std::vector<std::string>{text});
  EXPECT_EQ(engine->record().languages, std::vector<std::string>{"en-US"});
}

// The fake blocks while taking the text, so this test needs the real clock. The limit is cut to
// 200 ms to keep it short, and the bound of two seconds leaves room for a slow machine.
TEST(Speak, HungServiceIsAbandonedAtTheSetupLimit) {
  auto engine = std::make_shared<FakeSpeechEngine>(FakeSpeechEngine::Script{.hang_in_say = true});
  const auto start = std::chrono::steady_clock::now();
  auto spoken = speech::speak(engine, "Dentist", "en-US", speech::real_poll_clock(), {.setup_limit = 200ms});
  const auto took = std::chrono::steady_clock::now() - start;
  ASSERT_FALSE(spoken.ok());
  EXPECT_EQ(spoken.error().message, speech::kServiceSilent);
  EXPECT_LT(took, 2s);
  // Returning in time is not enough: the engine must also have been marked as abandoned.
  EXPECT_TRUE(engine->record().abandoned);
}

// Goes through the command dispatch with JSON arguments instead of calling speak directly. "es-MX"
// has no exact voice here, so the Spanish one at index 1 is used.
TEST(SpeechCommand, ReadsItsArgumentsAndAnswersNull) {
  fw::testing::FakeApp app;
  auto engine = std::make_shared<FakeSpeechEngine>(FakeSpeechEngine::Script{.voices = {kUs, kSpain}});
  platform::Services services;
  services.speech = engine;
  app.state().manage<platform::Services>(std::move(services));
  auto reply = testing::dispatch_reply(app, "speech_speak", {{"text", "Hola"}, {"language", "es-MX"}});
  EXPECT_TRUE(reply.ok) << reply.value;
  EXPECT_EQ(reply.value, nullptr);
  EXPECT_EQ(engine->record().used_voices, std::vector<std::string>{"spanish"});
}

// No services are managed in this app. The command must still answer with a plain message.
TEST(SpeechCommand, WithoutTheServiceSaysSo) {
  fw::testing::FakeApp app;
  auto reply = testing::dispatch_reply(app, "speech_speak", {{"text", "Hola"}, {"language", "es-MX"}});
  EXPECT_FALSE(reply.ok);
  EXPECT_EQ(reply.value, "Speech is not available on this computer.");
}

}  // namespace
}  // namespace tembrio
