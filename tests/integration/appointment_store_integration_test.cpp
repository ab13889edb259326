// The device calendar commands against a real evolution-data-server on a private session bus with
// throwaway XDG folders (see with_private_bus.sh "calendar"): the test writes a timed event, a three-day
// all-day event, a weekly series, a cancelled and a declined meeting and a tentative one into the local
// calendar, then reads them back through the dispatcher exactly as the page gets them. On a bus without
// the store ("bare"), and with a store that never answers, every call fails quickly and clearly.
#include <gtest/gtest.h>
#include <libecal/libecal.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "fw/fake_app.hpp"
#include "silent_service.hpp"
#include "src/device_calendar/device_calendar.hpp"
#include "src/platform/linux/eds_appointment_store.hpp"
#include "src/platform/services.hpp"
#include "src/platform/store_consent.hpp"
#include "tests/support/commands/dispatch_reply.hpp"

namespace tembrio {
namespace {

using Clock = std::chrono::steady_clock;
using testing::Reply;

// Without a body the command gets an empty JSON object, which is what the commands that take no
// arguments are sent.
Reply call(fw::AppHandle& app, const std::string& command, fw::Json body = fw::Json::object()) {
  return testing::dispatch_reply(app, command, std::move(body));
}

// The user allowed access earlier: the answer is in the data folder, so no question is asked.
void allow_access(fw::testing::FakeApp& app) {
  // The data folder is set before app_data_dir() is asked for the consent file's place. HOME must
  // be set in the environment of the test run.
  app.data_dir = std::getenv("HOME");
  ASSERT_TRUE(platform::write_store_consent(app.app_data_dir() / device_calendar::kConsentFile,
                                            platform::ConsentAnswer::Allow));
}

constexpr const char* kEvents[] = {
    "BEGIN:VEVENT\r\nUID:dentist\r\nDTSTART:20240510T070000Z\r\nDTEND:20240510T080000Z\r\nSUMMARY:Dentist\r\n"
    "LOCATION:Main St 1\r\nDESCRIPTION:Bring the card\r\nEND:VEVENT\r\n",
    "BEGIN:VEVENT\r\nUID:trip\r\nDTSTART;VALUE=DATE:20240513\r\nDTEND;VALUE=DATE:20240516\r\nSUMMARY:Trip\r\n"
    "END:VEVENT\r\n",
    "BEGIN:VEVENT\r\nUID:choir\r\nDTSTART:20240506T180000Z\r\nDTEND:20240506T193000Z\r\n"
    "RRULE:FREQ=WEEKLY;COUNT=3\r\nSUMMARY:Choir\r\nEND:VEVENT\r\n",
    "BEGIN:VEVENT\r\nUID:lunch\r\nDTSTART:20240511T100000Z\r\nDTEND:20240511T110000Z\r\nSUMMARY:Lunch\r\n"
    "STATUS:CANCELLED\r\nEND:VEVENT\r\n",
    "BEGIN:VEVENT\r\nUID:review\r\nDTSTART:20240512T130000Z\r\nDTEND:20240512T140000Z\r\nSUMMARY:Review\r\n"
    "ORGANIZER:mailto:boss@example.com\r\nATTENDEE;PARTSTAT=DECLINED:mailto:Me@Example.com\r\n"
    "ATTENDEE;PARTSTAT=ACCEPTED:mailto:boss@example.com\r\nEND:VEVENT\r\n",
    "BEGIN:VEVENT\r\nUID:standup\r\nDTSTART:20240514T080000Z\r\nDTEND:20240514T081500Z\r\nSUMMARY:Standup\r\n"
    "ORGANIZER:mailto:boss@example.com\r\nATTENDEE;PARTSTAT=TENTATIVE:mailto:me@example.com\r\nEND:"
    "VEVENT\r\n",
};

// The user's own address, as the desktop's mail settings keep it.
void add_mail_identity(ESourceRegistry* registry) {
  // GLib calls fill this only on failure, so the assertions below test the result first and read
  // the message only when there is one.
  GError* error = nullptr;
  ESource* identity = e_source_new(nullptr, nullptr, &error);
  ASSERT_NE(identity, nullptr);
  e_source_set_display_name(identity, "Me");
  // The extension belongs to the source, which creates it on first request, so it is not released
  // here.
  auto* extension =
      static_cast<ESourceMailIdentity*>(e_source_get_extension(identity, E_SOURCE_EXTENSION_MAIL_IDENTITY));
  // This address ties the user to the ATTENDEE lines in kEvents; without it the declined review
  // could not be told from an accepted one.
  e_source_mail_identity_set_address(extension, "me@example.com");
  ASSERT_TRUE(e_source_registry_commit_source_sync(registry, identity, nullptr, &error))
      << (error ? error->message : "");
  // The new source reaches the registry's list asynchronously.
  const auto until = Clock::now() + std::chrono::seconds(10);
  const std::string uid = e_source_get_uid(identity);
  while (Clock::now() < until) {
    // A listed source comes back with a reference of its own, which must be dropped even though
    // only its presence matters.
    ESource* listed = e_source_registry_ref_source(registry, uid.c_str());
    if (listed != nullptr) {
      g_object_unref(listed);
      break;
    }
    // The iteration does not block, it only runs what is pending in the default main context. The
    // 20 ms sleep keeps the wait from spinning.
    g_main_context_iteration(nullptr, FALSE);
    g_usleep(20'000);
  }
  g_object_unref(identity);
}

// The fatal assertions here return from this helper only; the caller carries on. The mail identity
// is committed before the events are stored, so both are in place when the first test reads.
void write_events() {
  GError* error = nullptr;
  ESourceRegistry* registry = e_source_registry_new_sync(nullptr, &error);
  ASSERT_NE(registry, nullptr) << (error ? error->message : "");
  add_mail_identity(registry);
  ESource* personal = e_source_registry_ref_builtin_calendar(registry);
  // The 10 is the number of seconds to wait for the backend to connect.
  EClient* client = e_cal_client_connect_sync(personal, E_CAL_CLIENT_SOURCE_TYPE_EVENTS, 10, nullptr, &error);
  ASSERT_NE(client, nullptr) << (error ? error->message : "");
  for (const char* text : kEvents) {
    ICalComponent* component = i_cal_component_new_from_string(text);
    ASSERT_NE(component, nullptr) << text;
    // The store hands back a newly allocated uid, which the caller frees even though the test does
    // not use it.
    gchar* uid = nullptr;
    ASSERT_TRUE(e_cal_client_create_object_sync(E_CAL_CLIENT(client), component, E_CAL_OPERATION_FLAG_NONE,
                                                &uid, nullptr, &error))
        << (error ? error->message : "");
    g_free(uid);
    g_object_unref(component);
  }
  g_object_unref(client);
  g_object_unref(personal);
  g_object_unref(registry);
}

class DesktopCalendar : public ::testing::Test {
 protected:
  // This runs once for the suite, so the events are written a single time. The time zone is fixed
  // first because the expected id of the all-day trip depends on local midnight; tzset makes the C
  // library take up the changed TZ.
  static void SetUpTestSuite() {
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    write_events();
  }
  // Each test has its own FakeApp, so the consent answer and the services are set up again for
  // each.
  void SetUp() override {
    allow_access(app);
    app.state().manage<platform::Services>(platform::make_services());
  }
  fw::testing::FakeApp app;
};

TEST_F(DesktopCalendar, CommandsReadTheLocalCalendar) {
  EXPECT_EQ(call(app, "device_calendar_status").value, "granted");
  // True comes back without a question because allow_access has already stored the answer.
  EXPECT_EQ(call(app, "device_calendar_request_access").value, true);

  auto calendars = call(app, "device_calendar_calendars");
  ASSERT_TRUE(calendars.ok) << calendars.value.dump();
  // This points into calendars.value, which must stay alive and unchanged while the pointer is
  // used.
  const fw::Json* personal = nullptr;
  for (const auto& c : calendars.value)
    if (c["id"] == "system-calendar") personal = &c;
  ASSERT_NE(personal, nullptr) << calendars.value.dump();
  EXPECT_EQ((*personal)["account_name"], "On This Computer");
  EXPECT_TRUE((*personal)["name"].is_string());
  // A colour is either null or seven characters long, the length of "#rrggbb".
  EXPECT_TRUE((*personal)["color"].is_null() || (*personal)["color"].get<std::string>().size() == 7);

  // May 2024 in Berlin (UTC+2).
  auto events = call(app, "device_calendar_events", {{"from", 1714514400000.0}, {"to", 1717192800000.0}});
  ASSERT_TRUE(events.ok) << events.value.dump();
  // Comparing the text pins the order by start, the field names and the numbers written as
  // doubles. The trip shows two notions of midnight: its begin, 1715558400000, is 13 May 00:00
  // UTC, while its id carries 1715551200000, two hours earlier, which is midnight in Berlin. Its
  // end is three days after its begin. The choir appears three times, 604800000 ms apart, each
  // with its own start in the id. Lunch and review are missing, as cancelled and declined.
  EXPECT_EQ(events.value.dump(),
            "["
            R"({"all_day":false,"begin":1715018400000.0,"calendar_id":"system-calendar","description":null,)"
            R"("end":1715023800000.0,"id":"choir:1715018400000","location":null,"title":"Choir"},)"
            R"({"all_day":false,"begin":1715324400000.0,"calendar_id":"system-calendar",)"
            R"("description":"Bring the card","end":1715328000000.0,"id":"dentist:1715324400000",)"
            R"("location":"Main St 1","title":"Dentist"},)"
            R"({"all_day":true,"begin":1715558400000.0,"calendar_id":"system-calendar","description":null,)"
            R"("end":1715817600000.0,"id":"trip:1715551200000","location":null,"title":"Trip"},)"
            R"({"all_day":false,"begin":1715623200000.0,"calendar_id":"system-calendar","description":null,)"
            R"("end":1715628600000.0,"id":"choir:1715623200000","location":null,"title":"Choir"},)"
            R"({"all_day":false,"begin":1715673600000.0,"calendar_id":"system-calendar","description":null,)"
            R"("end":1715674500000.0,"id":"standup:1715673600000","location":null,"title":"Standup"},)"
            R"({"all_day":false,"begin":1716228000000.0,"calendar_id":"system-calendar","description":null,)"
            R"("end":1716233400000.0,"id":"choir:1716228000000","location":null,"title":"Choir"})"
            "]");

  // A range that starts at an occurrence's start includes it; one that ends there does not.
  auto edge = call(app, "device_calendar_events", {{"from", 1715018400000.0}, {"to", 1715324400000.0}});
  ASSERT_TRUE(edge.ok);
  // The bounds are the first choir's start and the dentist's start, so just the choir is left.
  ASSERT_EQ(edge.value.size(), 1U);
  EXPECT_EQ(edge.value[0]["id"], "choir:1715018400000");

  auto oldest = call(app, "device_calendar_oldest_event_start");
  ASSERT_TRUE(oldest.ok) << oldest.value.dump();
  // This is the first choir evening, 6 May 18:00 UTC, although the dentist was written to the
  // store before it.
  EXPECT_EQ(oldest.value.dump(), "1715018400000.0");
}

// Access is allowed here as well, so "denied" must come from the store being out of reach and not
// from a missing answer by the user.
TEST(AbsentStore, StatusIsDeniedAndReadsFailQuickly) {
  fw::testing::FakeApp app;
  allow_access(app);
  app.state().manage<platform::Services>(platform::make_services());
  const auto start = Clock::now();
  EXPECT_EQ(call(app, "device_calendar_status").value, "denied");
  auto calendars = call(app, "device_calendar_calendars");
  EXPECT_FALSE(calendars.ok);
  const auto text = calendars.value.get<std::string>();
  EXPECT_NE(text.find("could not be opened"), std::string::npos) << text;
  // The code in parentheses is twelve characters long and must close the message.
  EXPECT_EQ(text.substr(text.size() - 12), "(0x80004005)") << text;
  // The ten seconds cover the status and the calendar list together.
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(10));
}

// The silent service is declared first, so it is there before the manager asks and goes away after
// it. The manager is built directly to pass a limit of 500 ms; the bound of three seconds leaves
// room for a slow machine. The error code differs from that of an absent store, so the two
// failures can be told apart.
TEST(HungStore, FailsWithinTheTimeLimit) {
  testing::SilentService silent("org.gnome.evolution.dataserver.Sources5");
  auto manager = platform::make_eds_appointment_manager(std::chrono::milliseconds(500));
  const auto start = Clock::now();
  auto store = manager->request_store();
  ASSERT_FALSE(store);
  EXPECT_EQ(store.error().message, "The calendar store of this computer did not answer in time (0x800705B4)");
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(3));
}

}  // namespace
}  // namespace tembrio
