#pragma once
// An appointment store for tests: calendars and appointments are plain data (each property a result, so
// any read can be made to fail), the request and both finds can be made to fail, and calls are counted.
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "src/platform/appointment_store.hpp"
#include "src/platform/store_consent.hpp"

namespace tembrio::platform {

class FakeAppointmentStore : public AppointmentStore {
 public:
  struct Entry {
    StoreAppointment appointment;
    std::string calendar;  // the calendar whose hidden flag decides whether it is found
  };

  std::vector<StoreCalendar> calendars;
  std::vector<Entry> entries;
  std::optional<fw::Error> calendars_failure;
  std::optional<fw::Error> appointments_failure;

  std::atomic<int> find_appointments_calls{0};
  FindAppointmentsOptions last_options;

  fw::Result<std::vector<StoreCalendar>> find_calendars() override;
  // The entries overlapping the range (an entry without length overlaps when it starts inside), in
  // their order, at most max_count, those of hidden calendars only when asked for.
  fw::Result<std::vector<StoreAppointment>> find_appointments(
      std::int64_t range_start, std::int64_t range_length, const FindAppointmentsOptions& options) override;
};

class FakeAppointmentManager : public AppointmentManager {
 public:
  std::shared_ptr<FakeAppointmentStore> store = std::make_shared<FakeAppointmentStore>();
  std::optional<fw::Error> request_failure;
  std::atomic<int> requests{0};

  fw::Result<std::shared_ptr<AppointmentStore>> request_store() override;
};

class FakeConsentPrompt : public ConsentPrompt {
 public:
  fw::Result<ConsentAnswer> answer = ConsentAnswer::Allow;
  std::atomic<int> asked{0};

  fw::Result<ConsentAnswer> ask(const std::string& product_name) override;
};

StoreCalendar fake_calendar(std::string id, std::string name, fw::Result<StoreColor> color = StoreColor{},
                            fw::Result<std::string> source = std::string(), fw::Result<bool> hidden = false);

// An appointment of a readable calendar: start in epoch ms, length in ms.
StoreAppointment fake_appointment(std::string local_id, std::string calendar_id, std::int64_t start_ms,
                                  std::int64_t duration_ms, std::string subject = "Meeting");

}  // namespace tembrio::platform
