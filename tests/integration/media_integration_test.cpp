// Pausing media over MPRIS on a private session bus, with players of the test's own (mpris_player): one
// that refuses, one that never answers and one that plays. The playing one is paused all the same, and the
// hung one costs no more than its time limit. Without a session bus the command says so.
#include <gio/gio.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "fw/fake_app.hpp"
#include "src/media/pause_media.hpp"
#include "src/platform/linux/mpris_sessions.hpp"
#include "src/platform/services.hpp"
#include "tests/support/commands/dispatch_reply.hpp"

namespace tembrio {
namespace {

using Clock = std::chrono::steady_clock;

// One player process; its standard output is read line by line.
class Player {
 public:
  Player(const char* name, const char* mode) {
    GError* error = nullptr;
    process_ = g_subprocess_new(G_SUBPROCESS_FLAGS_STDOUT_PIPE, &error, MPRIS_PLAYER, name, mode, nullptr);
    EXPECT_NE(process_, nullptr) << (error ? error->message : "");
    lines_ = g_data_input_stream_new(g_subprocess_get_stdout_pipe(process_));
    EXPECT_EQ(next_line(), "ready");
  }
  ~Player() {
    g_subprocess_force_exit(process_);
    g_subprocess_wait(process_, nullptr, nullptr);
    g_object_unref(lines_);
    g_object_unref(process_);
  }
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  std::string next_line() {
    gsize length = 0;
    gchar* line = g_data_input_stream_read_line_utf8(lines_, &length, nullptr, nullptr);
    std::string text = line != nullptr ? line : "";
    g_free(line);
    return text;
  }

 private:
  GSubprocess* process_ = nullptr;
  GDataInputStream* lines_ = nullptr;
};

testing::Reply pause_media() {
  fw::testing::FakeApp app;
  platform::Services services;
  services.media = platform::make_mpris_sessions();
  app.state().manage<platform::Services>(std::move(services));
  return testing::dispatch_reply(app, "media_pause");
}

TEST(MprisPlayers, RefusingAndHungPlayersDoNotStopTheOthers) {
  Player refusing("refusing", "refuse");
  Player hung("hung", "hang");
  Player playing("playing", "play");

  const auto start = Clock::now();
  auto reply = pause_media();
  const auto took = Clock::now() - start;

  EXPECT_TRUE(reply.ok) << reply.value;
  EXPECT_EQ(reply.value, nullptr);
  EXPECT_TRUE(playing.next_line().starts_with("paused "));
  // The hung player costs its two seconds, no more.
  EXPECT_GE(took, std::chrono::milliseconds(1900));
  EXPECT_LT(took, std::chrono::milliseconds(3500));
}

TEST(MprisPlayers, NoPlayersIsNull) {
  auto reply = pause_media();
  EXPECT_TRUE(reply.ok) << reply.value;
  EXPECT_EQ(reply.value, nullptr);
}

TEST(NoSessionBus, IsTheError) {
  auto reply = pause_media();
  EXPECT_FALSE(reply.ok);
  EXPECT_TRUE(
      reply.value.get<std::string>().starts_with("There is no session bus to find media players on: "))
      << reply.value;
}

}  // namespace
}  // namespace tembrio
