/*
 * Answers calendar and appointment queries from vectors that a test fills, with a preset error
 * taking the place of an answer. The manager hands out the same shared store on each request, so a
 * test can go on changing it after the code under test has obtained it. The store compares times
 * in ticks, while the builder for appointments takes milliseconds and converts them.
 */
#include "tests/support/platform/fake_appointment_store.hpp"

#include <algorithm>

#include "src/device_calendar/time_base.hpp"

namespace tembrio::platform {

fw::Result<std::vector<StoreCalendar>> FakeAppointmentStore::find_calendars() {
  if (calendars_failure) return *calendars_failure;
  return calendars;
}

fw::Result<std::vector<StoreAppointment>> FakeAppointmentStore::find_appointments(
    std::int64_t range_start, std::int64_t range_length, const FindAppointmentsOptions& options) {
  // Counted and noted before the failure check, so a search that is set to fail leaves its trace
  // too.
  ++find_appointments_calls;
  last_options = options;
  if (appointments_failure) return *appointments_failure;
  const std::int64_t range_end = device_calendar::saturating_add(range_start, range_length);
  // A calendar that is not listed, or whose id or flag cannot be read, counts as visible.
  auto hidden = [&](const std::string& id) {
    return std::any_of(calendars.begin(), calendars.end(), [&](const StoreCalendar& c) {
      return c.local_id && c.local_id.value() == id && c.is_hidden && c.is_hidden.value();
    });
  };
  std::vector<StoreAppointment> found;
  for (const auto& entry : entries) {
    if (found.size() >= options.max_count) break;
    if (!options.include_hidden && hidden(entry.calendar)) continue;
    const auto& a = entry.appointment;
    // An unreadable start falls back to the start of the range, so the appointment is still found
    // in a range that is not empty.
    const std::int64_t start = a.start_time ? a.start_time.value() : range_start;
    const std::int64_t length = a.duration ? a.duration.value() : 0;
    const std::int64_t end = device_calendar::saturating_add(start, length);
    // Merely touching the range is not enough: for 100 to 200, an entry at 50 with length 50 ends
    // at 100 and is left out, while one at 100 without length is found.
    const bool overlaps =
        length > 0 ? start < range_end && end > range_start : start >= range_start && start < range_end;
    if (overlaps) found.push_back(a);
  }
  return found;
}

fw::Result<std::shared_ptr<AppointmentStore>> FakeAppointmentManager::request_store() {
  ++requests;
  if (request_failure) return *request_failure;
  return std::shared_ptr<AppointmentStore>(store);
}

fw::Result<ConsentAnswer> FakeConsentPrompt::ask(const std::string&) {
  ++asked;
  return answer;
}

StoreCalendar fake_calendar(std::string id, std::string name, fw::Result<StoreColor> color,
                            fw::Result<std::string> source, fw::Result<bool> hidden) {
  StoreCalendar c;
  c.local_id = std::move(id);
  c.display_name = std::move(name);
  c.display_color = std::move(color);
  c.source_display_name = std::move(source);
  c.is_hidden = std::move(hidden);
  return c;
}

StoreAppointment fake_appointment(std::string local_id, std::string calendar_id, std::int64_t start_ms,
                                  std::int64_t duration_ms, std::string subject) {
  StoreAppointment a;
  a.local_id = std::move(local_id);
  a.calendar_id = std::move(calendar_id);
  a.start_time = device_calendar::ms_to_ticks(start_ms);
  a.duration = device_calendar::saturating_mul(duration_ms, device_calendar::kTicksPerMs);
  a.subject = std::move(subject);
  return a;
}

}  // namespace tembrio::platform
