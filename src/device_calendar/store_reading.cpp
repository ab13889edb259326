/*
 * Turns the platform's appointment store into plain calendar and event records. Every read goes
 * through open_appointment_store, which records in the shared CalendarAccess whether the request
 * succeeded, so a read also changes the status reported later. read_device_events asks the store
 * in ticks, lets device_event filter and convert each appointment, and sorts what is left;
 * find_oldest_event_start repeats that read over windows going back from now. An unreadable id,
 * name or start ends the whole read, while an unreadable optional text only leaves its field
 * empty.
 */
#include "src/device_calendar/store_reading.hpp"

#include <algorithm>
#include <cmath>
#include <compare>

#include "src/device_calendar/time_base.hpp"

namespace tembrio::device_calendar {

using platform::AppointmentStore;
using platform::ParticipantResponse;
using platform::StoreAppointment;

const std::vector<std::string>& fetched_properties() {
  static const std::vector<std::string> names = {
      "Appointment.Subject",           "Appointment.Location",     "Appointment.StartTime",
      "Appointment.Duration",          "Appointment.AllDay",       "Appointment.Details",
      "Appointment.IsCanceledMeeting", "Appointment.UserResponse",
  };
  return names;
}

fw::Result<std::shared_ptr<AppointmentStore>> open_appointment_store(const StoreAccess& store) {
  auto opened = store.request();
  // Any failed request counts as denied, whatever its error, until a later request succeeds.
  store.access.set(opened ? CalendarAccess::Granted : CalendarAccess::Denied);
  return opened;
}

bool request_calendar_access(const StoreAccess& store) { return open_appointment_store(store).ok(); }

std::string calendar_access_status(const StoreAccess& store) {
  auto value = store.access.get();
  // Once an outcome is recorded the answer comes from memory, so a change made elsewhere shows
  // only after another store request.
  const bool granted =
      value == CalendarAccess::NotAsked ? request_calendar_access(store) : value == CalendarAccess::Granted;
  return granted ? "granted" : "denied";
}

fw::Result<std::vector<DeviceCalendar>> read_device_calendars(const StoreAccess& store) {
  auto opened = open_appointment_store(store);
  if (!opened) return opened.error();
  auto found = opened.value()->find_calendars();
  if (!found) return found.error();
  std::vector<DeviceCalendar> calendars;
  for (const auto& each : found.value()) {
    // Only a readable true hides a calendar. Skipping comes first, so a hidden calendar's
    // unreadable id or name cannot fail the list.
    if (each.is_hidden && each.is_hidden.value()) continue;
    DeviceCalendar calendar;
    if (each.display_color) calendar.color = color_text(each.display_color.value());
    calendar.account_name = hstring_result_to_option(each.source_display_name);
    if (!each.local_id) return each.local_id.error();
    calendar.id = each.local_id.value();
    if (!each.display_name) return each.display_name.error();
    calendar.name = each.display_name.value();
    calendars.push_back(std::move(calendar));
  }
  return calendars;
}

namespace {

bool read_true(const fw::Result<bool>& value) { return value && value.value(); }

// The event an appointment gives, none when a filter skips it, or the error that ends the read.
fw::Result<std::optional<DeviceEvent>> device_event(const StoreAppointment& a, std::int64_t from,
                                                    std::int64_t to) {
  // Both filters run before the start is read, so a skipped appointment with an unreadable start
  // does not end the read.
  if (read_true(a.is_canceled_meeting)) return std::optional<DeviceEvent>{};
  if (a.user_response && a.user_response.value() == ParticipantResponse::Declined)
    return std::optional<DeviceEvent>{};
  if (!a.start_time) return a.start_time.error();
  const std::int64_t start = ticks_to_ms(a.start_time.value());
  // Only the start decides, and the end of the range is exclusive: an occurrence starting exactly
  // at `to` belongs to the next window, so adjoining windows do not both return it.
  if (start < from || start >= to) return std::optional<DeviceEvent>{};
  const std::int64_t duration = a.duration ? timespan_to_ms(a.duration.value()) : 0;
  std::int64_t begin = start;
  std::int64_t end = saturating_add(start, duration);
  DeviceEvent event;
  event.all_day = a.all_day && a.all_day.value();
  if (event.all_day) {
    begin = local_date_midnight_ms(start);
    // The end is exclusive, so one millisecond is taken off before its date is looked up. An event
    // from 10 March 00:00 local lasting 24 hours ends on the 10th at 23:59:59.999, which gives 11
    // March 00:00 UTC; without the subtraction it would be the 12th.
    end = saturating_add(local_date_midnight_ms(saturating_sub(end, 1)), kDayMs);
    // Keeps an all-day event at least one day long: with a zero duration the line above gives an
    // end no later than begin.
    if (saturating_add(begin, kDayMs) >= end) end = saturating_add(begin, kDayMs);
  }
  event.begin = static_cast<double>(begin);
  event.end = static_cast<double>(end);
  if (!a.calendar_id) return a.calendar_id.error();
  event.calendar_id = a.calendar_id.value();
  event.description = hstring_result_to_option(a.details);
  if (!a.local_id) return a.local_id.error();
  // Uses the unshifted start, not begin, so occurrences sharing a local id stay distinct.
  event.id = a.local_id.value() + ":" + std::to_string(start);
  event.location = hstring_result_to_option(a.location);
  event.title = hstring_result_to_option(a.subject);
  return std::optional<DeviceEvent>{std::move(event)};
}

}  // namespace

fw::Result<std::vector<DeviceEvent>> read_device_events(const StoreAccess& store, std::int64_t from,
                                                        std::int64_t to) {
  // Comes before the range check, so even an empty range records the access outcome and reports a
  // failed request.
  auto opened = open_appointment_store(store);
  if (!opened) return opened.error();
  // A range that ends before it starts holds nothing; the store is not asked about it.
  if (to <= from) return std::vector<DeviceEvent>{};
  platform::FindAppointmentsOptions options;
  options.max_count = kMaxAppointments;
  options.include_hidden = false;
  options.fetch_properties = fetched_properties();
  auto found = opened.value()->find_appointments(
      ms_to_ticks(from), saturating_mul(saturating_sub(to, from), kTicksPerMs), options);
  if (!found) return found.error();
  std::vector<DeviceEvent> events;
  for (const auto& appointment : found.value()) {
    auto event = device_event(appointment, from, to);
    if (!event) return event.error();
    if (event.value()) events.push_back(std::move(*event.value()));
  }
  std::stable_sort(events.begin(), events.end(), [](const DeviceEvent& a, const DeviceEvent& b) {
    return std::is_lt(std::strong_order(a.begin, b.begin));
  });
  return events;
}

fw::Result<std::optional<double>> find_oldest_event_start(const StoreAccess& store, std::int64_t now) {
  std::optional<double> oldest;
  int empty_in_a_row = 0;
  // Window 0 covers the 365 days before now, window 1 the 365 before those, and so on. The third
  // empty window in a row ends the scan, so a gap of two is bridged but anything older than three
  // is not found.
  for (int j = 0; j < kOldestScanWindows; ++j) {
    const std::int64_t to = saturating_sub(now, saturating_mul(j, kYearMs));
    const std::int64_t from = saturating_sub(now, saturating_mul(j + 1, kYearMs));
    auto events = read_device_events(store, from, to);
    if (!events) return events.error();
    if (events.value().empty()) {
      if (empty_in_a_row == 2) break;
      ++empty_in_a_row;
      continue;
    }
    for (const auto& event : events.value())
      if (!std::isnan(event.begin) && (!oldest || event.begin < *oldest)) oldest = event.begin;
    empty_in_a_row = 0;
  }
  return oldest;
}

}  // namespace tembrio::device_calendar
