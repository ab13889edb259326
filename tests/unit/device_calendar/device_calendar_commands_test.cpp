// The five commands through the dispatcher over the fake store: consent asked once and remembered, the
// replies' exact JSON, and the error text of a refused store.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "fw/fake_app.hpp"
#include "src/device_calendar/device_calendar.hpp"
#include "src/platform/services.hpp"
#include "src/platform/store_consent.hpp"
#include "tests/support/commands/dispatch_reply.hpp"
#include "tests/support/platform/fake_appointment_store.hpp"

namespace tembrio {
namespace {

namespace fs = std::filesystem;
using platform::ConsentAnswer;

using testing::dispatch_reply;
using testing::Reply;

// Gives each test an app with its own data directory and with the fake store and fake prompt as
// platform services. The fixture keeps shared pointers to the same fakes the app uses, so a test
// can change an answer or read a counter between two commands.
class DeviceCalendarCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep tests that run at the same time out of each other's
    // directory, where the consent record is kept.
    app.data_dir =
        fs::temp_directory_path() / ("device-calendar-" + std::to_string(::getpid()) + "-" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A record left by an earlier run with the same process id would count as an answer already
    // given and change how often the prompt is asked. Removing a directory that does not exist is
    // no error.
    fs::remove_all(app.data_dir);
    platform::Services services;
    services.appointments = manager;
    services.consent_prompt = prompt;
    app.state().manage<platform::Services>(std::move(services));
  }
  void TearDown() override { fs::remove_all(app.data_dir); }

  Reply call(const std::string& command, fw::Json body = fw::Json::object()) {
    auto answered = std::make_shared<std::promise<Reply>>();
    return dispatch_reply(app, command, std::move(body));
  }

  // Returns the first word of the consent record. A missing file leaves the word empty, which
  // equals neither "allow" nor "deny".
  std::string consent_file() {
    std::ifstream in(app.data_dir / device_calendar::kConsentFile);
    std::string word;
    in >> word;
    return word;
  }

  fw::testing::FakeApp app;
  std::shared_ptr<platform::FakeAppointmentManager> manager =
      std::make_shared<platform::FakeAppointmentManager>();
  std::shared_ptr<platform::FakeConsentPrompt> prompt = std::make_shared<platform::FakeConsentPrompt>();
};

TEST_F(DeviceCalendarCommands, AllowedOnceThenReadsAnswerWithTheirJson) {
  const std::int64_t may10 = 1'715'299'200'000;
  // The colour is given as alpha, red, green, blue, so {255, 1, 2, 3} is expected below as
  // "#010203".
  manager->store->calendars = {platform::fake_calendar("c1", "Home", platform::StoreColor{255, 1, 2, 3},
                                                       std::string("On This Computer"))};
  manager->store->entries.push_back(
      {platform::fake_appointment("u1", "c1", may10 + 1, 3'600'000, "Dentist"), "c1"});

  // The status is the first command here and already asks the user. The request that follows finds
  // the recorded answer, which is why the prompt has been asked just once after both.
  auto status = call("device_calendar_status");
  EXPECT_TRUE(status.ok);
  EXPECT_EQ(status.value, "granted");
  EXPECT_EQ(call("device_calendar_request_access").value, true);
  EXPECT_EQ(prompt->asked, 1);
  EXPECT_EQ(consent_file(), "allow");

  EXPECT_EQ(call("device_calendar_calendars").value.dump(),
            R"([{"account_name":"On This Computer","color":"#010203","id":"c1","name":"Home"}])");
  // The bounds arrive as JSON numbers and may carry a fraction or an exponent. The appointment
  // begins 1 ms after may10, so it lies in the range whether 0.9 is rounded down or up.
  auto events = call("device_calendar_events", {{"from", static_cast<double>(may10) + 0.9}, {"to", 1.8e12}});
  ASSERT_TRUE(events.ok) << events.value.dump();
  // The id joins the store's id and the start in milliseconds, and the end is 1715299200001 +
  // 3600000 = 1715302800001.
  EXPECT_EQ(events.value.dump(),
            R"([{"all_day":false,"begin":1715299200001.0,"calendar_id":"c1","description":null,)"
            R"("end":1715302800001.0,"id":"u1:1715299200001","location":null,"title":"Dentist"}])");
  // An empty store has no oldest event.
  manager->store->entries.clear();
  EXPECT_EQ(call("device_calendar_oldest_event_start").value, nullptr);
  // Both bounds are required: without "to" the command answers with a failure instead of assuming
  // an end.
  auto missing = call("device_calendar_events", {{"from", 0}});
  EXPECT_FALSE(missing.ok);
}

TEST_F(DeviceCalendarCommands, RefusedConsentIsRememberedAndReadsFailWithTheStoreText) {
  prompt->answer = ConsentAnswer::DontAllow;
  EXPECT_EQ(call("device_calendar_request_access").value, false);
  EXPECT_EQ(call("device_calendar_status").value, "denied");
  // The range is a valid one, so the failure can come only from the refused consent.
  auto events = call("device_calendar_events", {{"from", 0}, {"to", 1000}});
  EXPECT_FALSE(events.ok);
  EXPECT_EQ(events.value, "Access to the calendars of this computer was not allowed. (0x80070005)");
  EXPECT_EQ(prompt->asked, 1);
  // The recorded refusal is checked before the store is reached, so the store manager never sees a
  // request.
  EXPECT_EQ(manager->requests, 0);
  EXPECT_EQ(consent_file(), "deny");

  // Allowing again in the record (as after the user changed their mind) opens the store at once.
  ASSERT_TRUE(
      platform::write_store_consent(app.data_dir / device_calendar::kConsentFile, ConsentAnswer::Allow));
  // The file was changed behind the app's back, so this passes only if the record is read again
  // rather than a remembered refusal being used. The prompt still stands at one question.
  EXPECT_EQ(call("device_calendar_request_access").value, true);
  EXPECT_EQ(prompt->asked, 1);
}

// There is no settings page on this desktop to change a refusal in: the user's next press asks again,
// while the background reads keep to the recorded answer.
TEST_F(DeviceCalendarCommands, APressAfterARefusalAsksAgain) {
  prompt->answer = ConsentAnswer::DontAllow;
  EXPECT_EQ(call("device_calendar_request_access").value, false);
  EXPECT_EQ(call("device_calendar_request_access").value, false);
  // Two presses, two questions: a recorded refusal does not answer an access request, though it
  // does answer the status and the reads below.
  EXPECT_EQ(prompt->asked, 2);
  EXPECT_EQ(call("device_calendar_status").value, "denied");
  EXPECT_FALSE(call("device_calendar_calendars").ok);
  EXPECT_EQ(prompt->asked, 2);

  prompt->answer = ConsentAnswer::Allow;
  EXPECT_EQ(call("device_calendar_request_access").value, true);
  // Only the press added a question. Once "allow" is recorded, the status and the calendar read
  // leave the count at three.
  EXPECT_EQ(prompt->asked, 3);
  EXPECT_EQ(consent_file(), "allow");
  EXPECT_EQ(call("device_calendar_status").value, "granted");
  EXPECT_TRUE(call("device_calendar_calendars").ok);
  EXPECT_EQ(prompt->asked, 3);
}

TEST_F(DeviceCalendarCommands, WithdrawingRecordsARefusalAndStopsTheReads) {
  prompt->answer = ConsentAnswer::Allow;
  EXPECT_EQ(call("device_calendar_request_access").value, true);
  auto withdrawn = call("device_calendar_withdraw_access");
  ASSERT_TRUE(withdrawn.ok) << withdrawn.value.dump();
  // Withdrawing succeeds with null as its value; its effect shows in the record and in the
  // commands that follow.
  EXPECT_EQ(withdrawn.value, nullptr);
  EXPECT_EQ(consent_file(), "deny");
  EXPECT_EQ(call("device_calendar_status").value, "denied");
  EXPECT_FALSE(call("device_calendar_events", {{"from", 0}, {"to", 1000}}).ok);
  // The one question is that of the first request. Neither withdrawing nor the status and the read
  // after it ask again.
  EXPECT_EQ(prompt->asked, 1);
  // Connecting again asks first.
  EXPECT_EQ(call("device_calendar_request_access").value, true);
  EXPECT_EQ(prompt->asked, 2);
}

TEST_F(DeviceCalendarCommands, AQuestionWithoutAnswerAsksAgainNextTime) {
  // An error stands for a prompt that ended without a choice. The status treats it as denied for
  // now, and the next request asks once more: one question from each makes two.
  prompt->answer = fw::Error{"closed"};
  EXPECT_EQ(call("device_calendar_status").value, "denied");
  prompt->answer = ConsentAnswer::Allow;
  EXPECT_EQ(call("device_calendar_request_access").value, true);
  EXPECT_EQ(prompt->asked, 2);
}

TEST_F(DeviceCalendarCommands, WithoutAStoreTheReadsFailAndTheStatusIsDenied) {
  fw::testing::FakeApp bare;  // no platform services
  // Sharing the fixture's directory means that whatever this second app writes is removed by
  // TearDown as well.
  bare.data_dir = app.data_dir;
  // The status turns the missing store into an ordinary "denied", while the read below passes on
  // the error text.
  EXPECT_EQ(dispatch_reply(bare, "device_calendar_status").value, "denied");
  auto reply = dispatch_reply(bare, "device_calendar_calendars");
  EXPECT_FALSE(reply.ok);
  EXPECT_EQ(reply.value, "The calendar store of this computer is not available. (0x80004005)");
}

}  // namespace
}  // namespace tembrio
