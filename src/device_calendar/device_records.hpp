#pragma once
// The two records the device calendar commands answer with, and their JSON form (keys in field order,
// times as floating-point numbers of whole epoch milliseconds).
#include <optional>
#include <string>

#include "fw/invoke.hpp"
#include "fw/result.hpp"
#include "src/platform/appointment_store.hpp"

namespace tembrio::device_calendar {

struct DeviceCalendar {
  std::optional<std::string> account_name;
  std::optional<std::string> color;  // "#rrggbb"
  std::string id;
  std::string name;
};

struct DeviceEvent {
  bool all_day = false;
  double begin = 0;  // epoch ms
  std::string calendar_id;
  std::optional<std::string> description;
  double end = 0;  // epoch ms
  std::string id;  // "<local id>:<start ms>"
  std::optional<std::string> location;
  std::optional<std::string> title;
};

// An unreadable or empty text is none.
std::optional<std::string> hstring_result_to_option(const fw::Result<std::string>& text);
// "#" and the red, green and blue bytes as lower-case hexadecimal; alpha is dropped.
std::string color_text(const platform::StoreColor& color);

fw::Json serialize_device_calendar(const DeviceCalendar& calendar);
fw::Json serialize_device_event(const DeviceEvent& event);

}  // namespace tembrio::device_calendar
