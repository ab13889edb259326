// Reading the store through the fake: access states, calendars, events of a range with every filter and
// conversion, and the oldest-event scan.
#include "src/device_calendar/store_reading.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>

#include "src/device_calendar/time_base.hpp"
#include "tests/support/platform/fake_appointment_store.hpp"
#include "tests/support/zone_guard.hpp"

namespace tembrio::device_calendar {
namespace {

using platform::fake_appointment;
using platform::fake_calendar;
using platform::FakeAppointmentManager;
using platform::ParticipantResponse;
using platform::StoreAppointment;
using platform::StoreCalendar;

constexpr std::int64_t kHour = 3'600'000;
constexpr std::int64_t kMay10 = 1'715'299'200'000;  // 2024-05-10 00:00 UTC

// A fresh access state, fake manager and reader for each test. access is declared before store
// because store is built from it, and tests look at access to see what store recorded. The lambda
// holds this, so a Fixture must not be copied or moved.
struct Fixture {
  CalendarAccess access;
  FakeAppointmentManager manager;
  StoreAccess store{access, [this] { return manager.request_store(); }};

  // The calendar is given to the fake store separately from the appointment's own calendar id. A
  // test about a particular calendar has to pass it in both places, as the hidden one does below.
  void add(StoreAppointment a, std::string calendar = "cal") {
    manager.store->entries.push_back({std::move(a), std::move(calendar)});
  }
};

// Fixes the local time zone for tests whose expected values depend on it, since all-day events are
// converted from local dates.
class WithZone : public ::testing::Test {
 protected:
  void SetUp() override { zone_.use("Europe/Berlin"); }

 private:
  testing::ZoneGuard zone_;
};

TEST(DeviceAccess, FirstStatusAsksOnceAndEveryRequestRecordsItsOutcome) {
  Fixture f;
  EXPECT_EQ(f.access.get(), CalendarAccess::NotAsked);
  EXPECT_EQ(calendar_access_status(f.store), "granted");
  EXPECT_EQ(calendar_access_status(f.store), "granted");
  // The first status sends the request and records the outcome; the second answers from that
  // record.
  EXPECT_EQ(f.manager.requests, 1);

  // Access is already granted at this point, so the false below shows that an explicit request
  // goes to the store again instead of trusting the record.
  f.manager.request_failure = platform::store_error("Access is denied.", platform::kStoreAccessDenied);
  EXPECT_FALSE(request_calendar_access(f.store));
  EXPECT_EQ(calendar_access_status(f.store), "denied");
  auto events = read_device_events(f.store, 0, 1000);
  ASSERT_FALSE(events);
  EXPECT_EQ(events.error().message, "Access is denied. (0x80070005)");

  f.manager.request_failure.reset();
  // A read goes to the store even though the last outcome was a denial, and its success changes
  // the record back to granted. The failing read below changes it the other way.
  ASSERT_TRUE(read_device_calendars(f.store));
  EXPECT_EQ(f.access.get(), CalendarAccess::Granted);
  f.manager.request_failure = platform::store_error("gone");
  EXPECT_FALSE(read_device_calendars(f.store));
  EXPECT_EQ(f.access.get(), CalendarAccess::Denied);
}

TEST(DeviceAccess, FreshDenialIsAskedForByTheFirstStatus) {
  Fixture f;
  f.manager.request_failure = platform::store_error("no");
  EXPECT_EQ(calendar_access_status(f.store), "denied");
  EXPECT_EQ(calendar_access_status(f.store), "denied");
  // A denial is remembered just as a grant is: the second status does not ask again.
  EXPECT_EQ(f.manager.requests, 1);
}

TEST(DeviceCalendars, HiddenSkippedOptionalPropertiesDefaultRequiredOnesFail) {
  Fixture f;
  auto& calendars = f.manager.store->calendars;
  auto work =
      fake_calendar("w", "Work", platform::StoreColor{0x80, 0, 120, 215}, std::string("me@example.com"));
  // The last argument marks the calendar as hidden.
  auto hidden = fake_calendar("h", "Hidden", platform::StoreColor{}, std::string(), true);
  // Here the colour, the account and the hidden flag all fail to read. An unreadable flag counts
  // as not hidden, so the calendar stays in the list with null for the other two.
  auto unreadable = fake_calendar("u", "", fw::Error{"x"}, fw::Error{"x"}, fw::Error{"x"});
  calendars = {work, hidden, unreadable};
  auto listed = read_device_calendars(f.store);
  ASSERT_TRUE(listed) << listed.error().message;
  ASSERT_EQ(listed.value().size(), 2U);
  EXPECT_EQ(serialize_device_calendar(listed.value()[0]).dump(),
            R"({"account_name":"me@example.com","color":"#0078d7","id":"w","name":"Work"})");
  EXPECT_EQ(serialize_device_calendar(listed.value()[1]).dump(),
            R"({"account_name":null,"color":null,"id":"u","name":""})");

  // The id and the name are required. Each pass breaks one of them in the second calendar only,
  // and the whole call must fail rather than return the first calendar alone.
  for (auto broken :
       {std::function<void(StoreCalendar&)>([](StoreCalendar& c) { c.local_id = fw::Error{"E1"}; }),
        std::function<void(StoreCalendar&)>([](StoreCalendar& c) { c.display_name = fw::Error{"E1"}; })}) {
    // calendars refers to the fake's own list, so assigning it anew undoes the damage of the
    // previous pass.
    calendars = {work, work};
    broken(calendars[1]);
    auto failed = read_device_calendars(f.store);
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error().message, "E1");
  }
  // The second calendar still has its unreadable name from the last pass, so getting E2 and not E1
  // shows that the failure of the listing itself comes first.
  f.manager.store->calendars_failure = fw::Error{"E2"};
  EXPECT_EQ(read_device_calendars(f.store).error().message, "E2");
}

TEST(DeviceEvents, OnlyThoseStartingInTheRangeInOrderOfBegin) {
  Fixture f;
  // The range includes from and excludes to, and only the begin of an event counts.
  const std::int64_t from = kMay10, to = kMay10 + 10 * kHour;
  // The appointments are added out of order on purpose, so that the expected order has to come
  // from sorting by begin.
  f.add(fake_appointment("late", "cal", from + 5 * kHour, kHour));
  f.add(fake_appointment("at-to", "cal", to, kHour));
  // It runs from one hour before the range to one hour into it. Overlapping is not enough, so it
  // must be left out.
  f.add(fake_appointment("before", "cal", from - kHour, 2 * kHour));  // overlaps, began before
  f.add(fake_appointment("at-from", "cal", from, kHour));
  // It begins together with "late" and has no length; the two are expected in the order they were
  // added.
  f.add(fake_appointment("same-begin", "cal", from + 5 * kHour, 0));
  auto events = read_device_events(f.store, from, to);
  ASSERT_TRUE(events) << events.error().message;
  std::vector<std::string> ids;
  for (const auto& e : events.value()) ids.push_back(e.id);
  EXPECT_EQ(ids, (std::vector<std::string>{"at-from:" + std::to_string(from),
                                           "late:" + std::to_string(from + 5 * kHour),
                                           "same-begin:" + std::to_string(from + 5 * kHour)}));
  EXPECT_EQ(events.value()[0].end, static_cast<double>(from + kHour));
  // The remaining checks look at the query itself, as the fake store received it in its last call.
  EXPECT_EQ(f.manager.store->last_options.max_count, 10'000U);
  EXPECT_FALSE(f.manager.store->last_options.include_hidden);
  EXPECT_EQ(f.manager.store->last_options.fetch_properties, fetched_properties());

  // An empty or reversed range holds nothing and still records the request.
  f.access.set(CalendarAccess::Denied);
  // The state was set to denied just before, so finding it granted afterwards proves that the
  // store was requested even for a range that cannot hold anything.
  auto reversed = read_device_events(f.store, to, from);
  ASSERT_TRUE(reversed);
  EXPECT_TRUE(reversed.value().empty());
  EXPECT_EQ(f.access.get(), CalendarAccess::Granted);
}

TEST(DeviceEvents, CancelledAndDeclinedSkippedAndUnreadablePropertiesHandled) {
  // One change to an otherwise ordinary appointment, and whether the event is then kept, skipped
  // or makes the whole read fail.
  struct Case {
    std::string name;
    std::function<void(StoreAppointment&)> change;
    enum { Kept, Skipped, Fails } outcome;
  };
  // An unreadable optional property takes a harmless default: an unreadable cancel flag or
  // response does not hide the event. Start, calendar id and local id have no default, so losing
  // one of them fails the read.
  const std::vector<Case> cases = {
      {"cancelled", [](auto& a) { a.is_canceled_meeting = true; }, Case::Skipped},
      {"declined", [](auto& a) { a.user_response = ParticipantResponse::Declined; }, Case::Skipped},
      {"tentative", [](auto& a) { a.user_response = ParticipantResponse::Tentative; }, Case::Kept},
      {"accepted", [](auto& a) { a.user_response = ParticipantResponse::Accepted; }, Case::Kept},
      {"cancel flag unreadable", [](auto& a) { a.is_canceled_meeting = fw::Error{"E"}; }, Case::Kept},
      {"response unreadable", [](auto& a) { a.user_response = fw::Error{"E"}; }, Case::Kept},
      {"duration unreadable", [](auto& a) { a.duration = fw::Error{"E"}; }, Case::Kept},
      {"all-day unreadable", [](auto& a) { a.all_day = fw::Error{"E"}; }, Case::Kept},
      {"texts unreadable",
       [](auto& a) { a.subject = a.details = a.location = fw::Result<std::string>(fw::Error{"E"}); },
       Case::Kept},
      {"start unreadable", [](auto& a) { a.start_time = fw::Error{"E start"}; }, Case::Fails},
      {"calendar unreadable", [](auto& a) { a.calendar_id = fw::Error{"E calendar"}; }, Case::Fails},
      {"local id unreadable", [](auto& a) { a.local_id = fw::Error{"E id"}; }, Case::Fails},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    // This neighbour stays unchanged and begins an hour earlier. A kept event therefore gives two
    // results with the changed one at index 1, and a skipped one leaves a single result.
    f.add(fake_appointment("keep", "cal", kMay10 + kHour, kHour));
    auto changed = fake_appointment("x", "cal", kMay10 + 2 * kHour, kHour);
    c.change(changed);
    f.add(changed);
    auto events = read_device_events(f.store, kMay10, kMay10 + 5 * kHour);
    if (c.outcome == Case::Fails) {
      ASSERT_FALSE(events);
      // Only the errors of the required properties begin with "E" and a space. The plain "E" of
      // the optional ones would not match, so an error from the wrong property is noticed.
      EXPECT_EQ(events.error().message.substr(0, 2), "E ");
      // A failed result has no events, so the checks below must not run for it.
      continue;
    }
    ASSERT_TRUE(events) << events.error().message;
    ASSERT_EQ(events.value().size(), c.outcome == Case::Kept ? 2U : 1U);
    if (c.outcome == Case::Kept && c.name == "duration unreadable") {
      // Without a readable duration the event has no length and ends where it begins.
      EXPECT_EQ(events.value()[1].end, events.value()[1].begin);
    }
    if (c.outcome == Case::Kept && c.name == "texts unreadable") {
      EXPECT_FALSE(events.value()[1].title || events.value()[1].description || events.value()[1].location);
    }
  }
}

TEST_F(WithZone, AllDayEventsSpanWholeLocalDatesInUtcMidnights) {
  Fixture f;
  // In UTC this is 22:00 on 9 May, the day before the local date.
  const std::int64_t local_midnight = kMay10 - 2 * kHour;  // 00:00 on 10 May at UTC+2
  auto three_days = fake_appointment("trip", "cal", local_midnight, 3 * 24 * kHour);
  three_days.all_day = true;
  // Starts at local midnight of 11 May with a duration of zero.
  auto no_length = fake_appointment("zero", "cal", local_midnight + 24 * kHour, 0);
  no_length.all_day = true;
  no_length.subject = std::string();
  f.add(three_days);
  f.add(no_length);
  // The range begins a day early, so it holds the trip by its stored start at 22:00 on 9 May as
  // well as by its converted one.
  auto events = read_device_events(f.store, kMay10 - 24 * kHour, kMay10 + 10 * 24 * kHour);
  ASSERT_TRUE(events) << events.error().message;
  ASSERT_EQ(events.value().size(), 2U);
  const auto& trip = events.value()[0];
  // The local date is kept and the instant is moved: from 22:00 UTC on 9 May to 00:00 UTC on 10
  // May.
  EXPECT_EQ(trip.begin, static_cast<double>(kMay10));
  // The end is the midnight after the last day: three days from 10 May end at 00:00 on 13 May.
  EXPECT_EQ(trip.end, static_cast<double>(kMay10 + 3 * kDayMs));
  EXPECT_EQ(trip.id, "trip:" + std::to_string(local_midnight));  // the start before the conversion
  const auto& zero = events.value()[1];
  EXPECT_EQ(zero.begin, static_cast<double>(kMay10 + kDayMs));
  // An all-day event covers at least one whole day, even when the store gives it no length.
  EXPECT_EQ(zero.end, zero.begin + kDayMs);
  EXPECT_EQ(zero.title, std::nullopt);
}

TEST(DeviceEvents, OccurrencesOfOneSeriesGetDistinctIdsAndHiddenCalendarsAreLeftOut) {
  Fixture f;
  f.manager.store->calendars = {fake_calendar("hidden", "H", platform::StoreColor{}, std::string(), true)};
  // All three occurrences share one local id, so only the start in the event id can tell them
  // apart.
  for (int week = 0; week < 3; ++week)
    f.add(fake_appointment("series", "cal", kMay10 + week * 7 * kDayMs, kHour));
  f.add(fake_appointment("secret", "hidden", kMay10 + kHour, kHour), "hidden");
  auto events = read_device_events(f.store, kMay10, kMay10 + 30 * kDayMs);
  ASSERT_TRUE(events);
  // The occurrences at 0, 7 and 14 days are returned. The fourth appointment lies in the range too
  // and is missing only because its calendar is hidden.
  ASSERT_EQ(events.value().size(), 3U);
  EXPECT_EQ(events.value()[1].id, "series:" + std::to_string(kMay10 + 7 * kDayMs));
  EXPECT_NE(events.value()[0].id, events.value()[2].id);
}

// The scan goes back from now one window at a time. It ends after three empty windows or after
// thirty windows in all, whichever comes first.
TEST(DeviceOldestEvent, ScanStopsAtTheThirdEmptyWindowAndReachesThirtyYears) {
  const std::int64_t now = kMay10;
  {
    Fixture f;  // the only event lies 40 years back
    f.add(fake_appointment("old", "cal", now - 40 * kYearMs, kHour));
    auto oldest = find_oldest_event_start(f.store, now);
    ASSERT_TRUE(oldest);
    // Three empty windows end the scan long before year 40, so the event is not found and the
    // result is a success without a value.
    EXPECT_EQ(oldest.value(), std::nullopt);
    EXPECT_EQ(f.manager.store->find_appointments_calls, 3);
  }
  {
    Fixture f;  // every event within the last 365 days
    f.add(fake_appointment("a", "cal", now - 100 * kDayMs, kHour));
    f.add(fake_appointment("b", "cal", now - 300 * kDayMs, kHour));
    auto oldest = find_oldest_event_start(f.store, now);
    ASSERT_TRUE(oldest);
    EXPECT_EQ(oldest.value(), static_cast<double>(now - 300 * kDayMs));
    // One window with both events and then three empty ones make four reads, and each read
    // requests the store anew.
    EXPECT_EQ(f.manager.store->find_appointments_calls, 4);
    EXPECT_EQ(f.manager.requests, 4);
  }
  {
    Fixture f;  // one event in each of 30 years: every window is read
    // Each event lies one day inside its own window. There are 35 of them, so the last five are
    // older than the scan may reach.
    for (int j = 0; j < 35; ++j) f.add(fake_appointment("y", "cal", now - j * kYearMs - kDayMs, kHour));
    auto oldest = find_oldest_event_start(f.store, now);
    ASSERT_TRUE(oldest);
    // The thirtieth window has j = 29, so its event is the oldest one found although older ones
    // exist.
    EXPECT_EQ(oldest.value(), static_cast<double>(now - 29 * kYearMs - kDayMs));
    EXPECT_EQ(f.manager.store->find_appointments_calls, 30);
  }
  {
    Fixture f;
    f.manager.store->appointments_failure = fw::Error{"broken (0x80004005)"};
    // A store failure is passed on unchanged and is not taken for an empty window.
    EXPECT_EQ(find_oldest_event_start(f.store, now).error().message, "broken (0x80004005)");
  }
}

}  // namespace
}  // namespace tembrio::device_calendar
