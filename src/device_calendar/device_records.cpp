/*
 * Shapes calendar and event records into the JSON that pages receive, and supplies the text
 * helpers for their optional fields. A missing text is written as null, so its key is still
 * present.
 */
#include "src/device_calendar/device_records.hpp"

#include <cstdio>

namespace tembrio::device_calendar {
namespace {

fw::Json optional_text(const std::optional<std::string>& text) {
  return text ? fw::Json(*text) : fw::Json(nullptr);
}

}  // namespace

// A failed read and an empty text both count as absent, so one unreadable field does not fail the
// whole record.
std::optional<std::string> hstring_result_to_option(const fw::Result<std::string>& text) {
  if (!text || text.value().empty()) return std::nullopt;
  return text.value();
}

std::string color_text(const platform::StoreColor& color) {
  // Room for "#", six hex digits and the closing zero, with channels up to 255: 255, 128, 0 gives
  // "#ff8000".
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", color.r, color.g, color.b);
  return text;
}

// The JSON object keeps its keys sorted, which is the declaration order of both records.
fw::Json serialize_device_calendar(const DeviceCalendar& calendar) {
  return fw::Json{{"account_name", optional_text(calendar.account_name)},
                  {"color", optional_text(calendar.color)},
                  {"id", calendar.id},
                  {"name", calendar.name}};
}

fw::Json serialize_device_event(const DeviceEvent& event) {
  return fw::Json{{"all_day", event.all_day},
                  {"begin", event.begin},
                  {"calendar_id", event.calendar_id},
                  {"description", optional_text(event.description)},
                  {"end", event.end},
                  {"id", event.id},
                  {"location", optional_text(event.location)},
                  {"title", optional_text(event.title)}};
}

}  // namespace tembrio::device_calendar
