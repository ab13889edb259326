#pragma once
// The records native commands take as arguments, with their JSON readers. Each reader accepts the
// record as an object (keys camelCase unless noted; other keys ignored) or as an array of its fields in
// table order, and answers a short reason on failure.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fw/invoke.hpp"
#include "fw/result.hpp"

namespace tembrio {

enum class Urgency { Normal, Soon, Urgent };

struct TrayBadge {
  std::string text;
  Urgency urgency = Urgency::Normal;
  bool operator==(const TrayBadge&) const = default;
};

// The tray payload the main window pushes. `title` is read and never applied.
struct TrayUpdate {
  std::optional<std::string> title;
  std::string tooltip;
  std::optional<TrayBadge> badge;
  std::string next_label;
  bool next_enabled = false;
  std::optional<std::string> join_url;
  std::string open_label;
  std::optional<std::string> agenda_label;
  std::string quit_label;
};

// The biometric sign-in secret; `id` is the service's credential id.
struct StoredCredential {
  std::int64_t id = 0;
  std::string secret;
  bool operator==(const StoredCredential&) const = default;
};

// One desktop widget the main window wants open.
struct WidgetWindow {
  std::uint32_t id = 0;
  bool on_top = false;
  double width = 0;
  double height = 0;
};

std::string_view urgency_name(Urgency urgency);  // "normal", "soon", "urgent"

fw::Result<Urgency> read_urgency(const fw::Json& value);
fw::Result<TrayBadge> read_tray_badge(const fw::Json& value);
fw::Result<TrayUpdate> read_tray_update(const fw::Json& value);
fw::Result<StoredCredential> read_stored_credential(const fw::Json& value);
fw::Result<WidgetWindow> read_widget_window(const fw::Json& value);

// Reads a stored credential from its text: one JSON value with only white space around it, each member
// exactly once (a repeated key is refused, which a parsed fw::Json can no longer tell).
fw::Result<StoredCredential> parse_stored_credential(std::string_view text);

// The written form: {"id":<integer>,"secret":<string>} with no white space.
std::string write_stored_credential(const StoredCredential& credential);

}  // namespace tembrio
