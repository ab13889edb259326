// Stand-in command bodies for the fuzz target: each answers what it was given, so the fuzzer drives the
// dispatcher and the argument reader without touching any platform service.
#include <variant>

#include "src/lib/commands/commands.hpp"

namespace tembrio::commands {

namespace {
// A missing badge becomes JSON null, so the "badge" key of the tray_update answer is there either
// way.
fw::Json badge_json(const std::optional<TrayBadge>& b) {
  if (!b) return nullptr;
  return {{"text", b->text}, {"urgency", std::string(urgency_name(b->urgency))}};
}
}  // namespace

// The answer repeats every field that was read. An absent join_url is answered as "", the same as
// an empty one, while an absent badge stays distinguishable as null.
fw::Result<fw::Json> tray_update(fw::AppHandle&, const TrayUpdate& u) {
  return fw::Json{{"tooltip", u.tooltip},      {"badge", badge_json(u.badge)},    {"next", u.next_label},
                  {"enabled", u.next_enabled}, {"join", u.join_url.value_or("")}, {"quit", u.quit_label}};
}
fw::Result<fw::Json> agenda_hide(fw::AppHandle&) { return fw::Json(nullptr); }
fw::Result<fw::Json> main_window_show(fw::AppHandle&) { return fw::Json(nullptr); }
// This one refuses every call and uses the path as the error text, so text chosen by the fuzzer
// also travels the rejection route, which the fuzz target requires to end in a string.
fw::Result<fw::Json> read_ics_file(fw::AppHandle&, const std::string& path) { return fw::Error{path}; }
fw::Result<fw::Json> opened_files_take(fw::AppHandle&) { return fw::Json::array(); }
// The size counts bytes of UTF-8, not characters: a token of one "é" answers 2.
fw::Result<fw::Json> secure_token_save(fw::AppHandle&, const std::string& token) {
  return fw::Json(token.size());
}
fw::Result<fw::Json> secure_token_read(fw::AppHandle&) { return fw::Json(nullptr); }
fw::Result<fw::Json> secure_token_clear(fw::AppHandle&) { return fw::Json(nullptr); }
fw::Result<fw::Json> biometric_clear(fw::AppHandle&) { return fw::Error{"unavailable"}; }
fw::Result<fw::Json> biometric_available(fw::AppHandle&) { return fw::Json(false); }
fw::Result<fw::Json> biometric_read(fw::AppHandle&, const std::string& reason) { return fw::Json(reason); }
// The credential is written and parsed again before it is answered. A parse failure or any
// difference under == traps, which the fuzzer reports as a crash.
fw::Result<fw::Json> biometric_save(fw::AppHandle&, const std::string&, const StoredCredential& c) {
  auto back = parse_stored_credential(write_stored_credential(c));
  if (!back || !(back.value() == c)) __builtin_trap();  // the written form must read back unchanged
  return fw::Json(write_stored_credential(c));
}
fw::Result<fw::Json> device_calendar_status(fw::AppHandle&) { return fw::Json("denied"); }
fw::Result<fw::Json> device_calendar_request_access(fw::AppHandle&) { return fw::Json(false); }
fw::Result<fw::Json> device_calendar_withdraw_access(fw::AppHandle&) { return fw::Json(nullptr); }
fw::Result<fw::Json> device_calendar_calendars(fw::AppHandle&) { return fw::Json::array(); }
fw::Result<fw::Json> device_calendar_events(fw::AppHandle&, double from, double to) {
  return fw::Json::array({from, to});
}
fw::Result<fw::Json> device_calendar_oldest_event_start(fw::AppHandle&) { return fw::Json(nullptr); }
// Each widget becomes an inner array of id, on_top, width and height, in the order received. An
// empty list answers [].
fw::Result<fw::Json> widgets_sync(fw::AppHandle&, const std::vector<WidgetWindow>& widgets) {
  fw::Json out = fw::Json::array();
  for (const auto& w : widgets) out.push_back({w.id, w.on_top, w.width, w.height});
  return out;
}
fw::Result<fw::Json> speech_speak(fw::AppHandle&, const std::string& text, const std::string& language) {
  return fw::Json::array({text.size(), language});
}
fw::Result<fw::Json> media_pause(fw::AppHandle&) { return fw::Json(nullptr); }
// Only the kind of body is checked here, not the PNG signature. The fuzz input body "Babc" arrives
// as three raw bytes and answers 3, while a body that parsed as JSON is refused.
fw::Result<fw::Json> wallpaper_set(fw::AppHandle&, const fw::InvokeBody& body) {
  if (!std::holds_alternative<fw::Bytes>(body)) return fw::Error{"The wallpaper must be sent as PNG bytes."};
  return fw::Json(std::get<fw::Bytes>(body).size());
}
fw::Result<fw::Json> wallpaper_restore(fw::AppHandle&) { return fw::Json(nullptr); }

}  // namespace tembrio::commands
