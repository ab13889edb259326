#pragma once
// Reading the computer's appointment store: the recorded outcome of the last store request, the access
// request and status, the calendars, the events of a range and the oldest event's start. Every read
// makes its own store request and drops the store when done.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "fw/result.hpp"
#include "src/device_calendar/device_records.hpp"
#include "src/platform/appointment_store.hpp"

namespace tembrio::device_calendar {

// The outcome of the last store request of this process. The lock is held only for single reads and
// writes, so the last request to finish decides.
class CalendarAccess {
 public:
  enum Value : std::uint8_t { Denied = 0, Granted = 1, NotAsked = 2 };
  Value get() const {
    std::lock_guard lock(mutex_);
    return value_;
  }
  void set(Value value) {
    std::lock_guard lock(mutex_);
    value_ = value;
  }

 private:
  mutable std::mutex mutex_;
  Value value_ = NotAsked;
};

using StoreRequest = std::function<fw::Result<std::shared_ptr<platform::AppointmentStore>>()>;

struct StoreAccess {
  CalendarAccess& access;
  StoreRequest request;
};

inline constexpr std::uint32_t kMaxAppointments = 10'000;
inline constexpr std::int64_t kYearMs = 365 * std::int64_t{86'400'000};
inline constexpr int kOldestScanWindows = 30;

// The names of the properties an events read fetches, in the order it asks for them.
const std::vector<std::string>& fetched_properties();

bool request_calendar_access(const StoreAccess& store);
fw::Result<std::shared_ptr<platform::AppointmentStore>> open_appointment_store(const StoreAccess& store);
// "granted" or "denied"; the first query of a process makes a store request.
std::string calendar_access_status(const StoreAccess& store);

fw::Result<std::vector<DeviceCalendar>> read_device_calendars(const StoreAccess& store);
// The occurrences that start in [from, to), ascending by begin; an empty range gives none.
fw::Result<std::vector<DeviceEvent>> read_device_events(const StoreAccess& store, std::int64_t from,
                                                        std::int64_t to);
fw::Result<std::optional<double>> find_oldest_event_start(const StoreAccess& store, std::int64_t now);

}  // namespace tembrio::device_calendar
