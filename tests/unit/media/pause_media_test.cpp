// Pausing every player before a reminder is spoken, over fake players.
#include "src/media/pause_media.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "fw/fake_app.hpp"
#include "src/platform/services.hpp"
#include "tests/support/commands/dispatch_reply.hpp"
#include "tests/support/platform/fake_media_sessions.hpp"

namespace tembrio {
namespace {

using platform::FakeMediaSessions;

// The first player answers with an error, yet the second is still asked and the whole call
// succeeds: one refusing player does not stop the sweep.
TEST(PauseMedia, AsksEveryPlayerInTurnEachWithinTheLimit) {
  FakeMediaSessions sessions;
  sessions.listed = {"org.mpris.MediaPlayer2.first", "org.mpris.MediaPlayer2.second"};
  sessions.pause_errors["org.mpris.MediaPlayer2.first"] = "refused";
  ASSERT_TRUE(media::pause_all_media_sessions(sessions).ok());
  const auto calls = sessions.calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].player, "org.mpris.MediaPlayer2.first");
  EXPECT_EQ(calls[1].player, "org.mpris.MediaPlayer2.second");
  // The limit is passed whole to each call, not divided among the players.
  for (const auto& call : calls) EXPECT_EQ(call.limit, media::kPauseLimit);
}

// The test keeps its own shared pointer to the fake after the services move into the app, so it
// can set the list error between the two dispatches.
TEST(PauseMediaCommand, AnswersNullWithoutPlayersAndTheListsErrorWithout) {
  auto sessions = std::make_shared<FakeMediaSessions>();
  fw::testing::FakeApp app;
  platform::Services services;
  services.media = sessions;
  app.state().manage<platform::Services>(std::move(services));

  auto none = testing::dispatch_reply(app, "media_pause");
  EXPECT_TRUE(none.ok);
  EXPECT_EQ(none.value, nullptr);

  sessions->list_error = "There is no session bus to find media players on: no address";
  auto failed = testing::dispatch_reply(app, "media_pause");
  EXPECT_FALSE(failed.ok);
  EXPECT_EQ(failed.value, *sessions->list_error);
  // Checked after both dispatches, so neither the empty list nor the failed one led to a pause
  // call.
  EXPECT_TRUE(sessions->calls().empty());
}

}  // namespace
}  // namespace tembrio
