#pragma once
// The computer's own appointment store, read only. The shape follows the store the program was written
// for: a store request that is granted or refused, calendars, and appointment occurrences found by a
// range that they overlap. Every property of a calendar or an appointment is read separately and may
// fail on its own, so each is a result; an error's message is the store's error text
// ("<description> (0x<code>)").
//
// Times are the store's own: instants count 100-nanosecond ticks since 1601-01-01 00:00 UTC, lengths
// count 100-nanosecond ticks.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fw/result.hpp"

namespace tembrio::platform {

// Error codes the store reports with its failures.
inline constexpr std::uint32_t kStoreFailed = 0x80004005;        // unspecified failure
inline constexpr std::uint32_t kStoreAccessDenied = 0x80070005;  // the user did not allow access
inline constexpr std::uint32_t kStoreTimedOut = 0x800705B4;      // the store did not answer in time

// "<description> (0xXXXXXXXX)" with trailing white space removed from the description; only the code
// (without parentheses) when there is no description.
std::string store_error_text(std::string_view description, std::uint32_t code);
fw::Error store_error(std::string_view description, std::uint32_t code = kStoreFailed);

struct StoreColor {
  std::uint8_t a = 255;
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
};

struct StoreCalendar {
  fw::Result<std::string> local_id = std::string();
  fw::Result<std::string> display_name = std::string();
  fw::Result<StoreColor> display_color = StoreColor{};
  fw::Result<std::string> source_display_name = std::string();
  fw::Result<bool> is_hidden = false;
};

// How the invited user answered a meeting.
enum class ParticipantResponse : std::uint8_t {
  None = 0,
  Tentative = 1,
  Accepted = 2,
  Declined = 3,
  Unknown = 4
};

// One occurrence: the instances of a recurring appointment share their local id.
struct StoreAppointment {
  fw::Result<std::string> local_id = std::string();
  fw::Result<std::string> calendar_id = std::string();
  fw::Result<std::int64_t> start_time = std::int64_t{0};  // ticks since 1601
  fw::Result<std::int64_t> duration = std::int64_t{0};    // ticks
  fw::Result<bool> all_day = false;
  fw::Result<std::string> subject = std::string();
  fw::Result<std::string> details = std::string();
  fw::Result<std::string> location = std::string();
  fw::Result<bool> is_canceled_meeting = false;
  fw::Result<ParticipantResponse> user_response = ParticipantResponse::None;
};

struct FindAppointmentsOptions {
  std::uint32_t max_count = 0;
  bool include_hidden = false;
  std::vector<std::string> fetch_properties;
};

class AppointmentStore {
 public:
  virtual ~AppointmentStore() = default;
  // Every calendar, in the store's order.
  virtual fw::Result<std::vector<StoreCalendar>> find_calendars() = 0;
  // The occurrences that overlap [range_start, range_start + range_length), at most options.max_count.
  virtual fw::Result<std::vector<StoreAppointment>> find_appointments(
      std::int64_t range_start, std::int64_t range_length, const FindAppointmentsOptions& options) = 0;
};

class AppointmentManager {
 public:
  virtual ~AppointmentManager() = default;
  // Read-only access to every calendar; fails when the user refused access or the store cannot be opened.
  virtual fw::Result<std::shared_ptr<AppointmentStore>> request_store() = 0;
};

}  // namespace tembrio::platform
