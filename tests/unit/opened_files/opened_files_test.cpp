/*
 * Follows file paths from a start or a second launch into the app's waiting list, and out again
 * through the take command. Recording adds new paths and sends the main window an event without
 * the paths; taking returns the list and empties it. The fixture registers the list and creates
 * the window before each test, as both are needed for that exchange.
 */
#include "src/opened_files/opened_files.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fw/fake_app.hpp"
#include "src/lib/commands/commands.hpp"
#include "src/lib/startup/second_instance.hpp"
#include "src/lib/startup/setup.hpp"

namespace {

using Paths = std::vector<std::string>;

// Created hidden, so a test can tell that a second launch made it visible.
void add_main_window(fw::testing::FakeApp& app) {
  fw::WindowConfig main;
  main.label = "main";
  main.visible = false;
  (void)app.create_window(main);
}

class OpenedFilesList : public ::testing::Test {
 protected:
  OpenedFilesList() {
    app.state().manage<tembrio::OpenedFiles>();
    add_main_window(app);
  }

  Paths take() {
    auto reply = tembrio::commands::opened_files_take(app);
    EXPECT_TRUE(reply.ok());
    return reply.value().get<Paths>();
  }

  // Counts everything emitted since the fixture was built, as taking the list does not reset it,
  // and checks target, name and null payload on the way.
  std::size_t events() const {
    std::size_t n = 0;
    for (const auto& e : app.emitted) {
      EXPECT_EQ(e.target, "main");
      EXPECT_EQ(e.event, "opened-files://new");
      EXPECT_TRUE(e.payload.is_null());
      ++n;
    }
    return n;
  }

  fw::testing::FakeApp app;
};

// Three calls give three events, although the second adds no entry; duplicates are compared by
// exact text, so /a.ics and /A.ics both stay.
TEST_F(OpenedFilesList, KeepsArrivalOrderOnceEachAndTellsTheMainWindowEveryTime) {
  tembrio::record_opened_files(app, {"/a.ics", "/b.ics", "/a.ics"});
  tembrio::record_opened_files(app, {"/b.ics"});  // already waiting: no entry, still an event
  tembrio::record_opened_files(app, {"/A.ics"});  // another text
  EXPECT_EQ(events(), 3u);
  EXPECT_EQ(take(), (Paths{"/a.ics", "/b.ics", "/A.ics"}));
  EXPECT_EQ(take(), Paths{});

  // A path the page took may come again.
  tembrio::record_opened_files(app, {"/a.ics"});
  EXPECT_EQ(take(), Paths{"/a.ics"});
}

TEST_F(OpenedFilesList, AnEmptyListChangesNothingAndSendsNoEvent) {
  tembrio::record_opened_files(app, {});
  EXPECT_EQ(events(), 0u);
  EXPECT_EQ(take(), Paths{});
}

TEST_F(OpenedFilesList, ASecondLaunchRecordsItsFilesAgainstItsOwnDirectory) {
  tembrio::handle_second_instance(
      app,
      {"/usr/bin/tembrio", "--autostart", "meeting.ics", "/abs/Other.ICS", "webcal://x/a.ics", "notes.txt"},
      "/srv/mail");
  // The switch, the webcal address and the .txt name are filtered out; the relative name is joined
  // to the launch's directory.
  EXPECT_EQ(take(), (Paths{"/srv/mail/meeting.ics", "/abs/Other.ICS"}));
  EXPECT_TRUE(app.fake_window("main")->is_visible());
}

// The first argument would pass the file filter by its name, so only its position keeps it out.
TEST_F(OpenedFilesList, TheProgramPathIsNeverTakenForAFile) {
  tembrio::handle_second_instance(app, {"/opt/calendar.ics"}, "/srv");
  EXPECT_EQ(take(), Paths{});
  EXPECT_EQ(events(), 0u);
}

TEST_F(OpenedFilesList, StartUpRecordsTheArgumentsAfterTheProgramPathAgainstTheCurrentDirectory) {
  app.args = {"/opt/calendar.ics", "invite.ics", "--autostart", "-x.ics"};
  ASSERT_TRUE(tembrio::setup_app(app).ok());
  EXPECT_EQ(take(), Paths{(std::filesystem::current_path() / "invite.ics").string()});
  EXPECT_EQ(events(), 1u);
}

// No list is registered here, so recording has nowhere to store the path and taking answers an
// empty array instead of failing.
TEST(OpenedFilesState, WithoutTheListTakeAnswersEmpty) {
  fw::testing::FakeApp app;
  tembrio::record_opened_files(app, {"/a.ics"});
  auto reply = tembrio::commands::opened_files_take(app);
  ASSERT_TRUE(reply.ok());
  EXPECT_EQ(reply.value(), fw::Json::array());
}

}  // namespace
