/*
 * Turns JSON values into the typed records that native commands take, and writes one of them back
 * as text. Each record reader opens the value through RecordFields with its key list, takes the
 * fields by their index in that list and returns the first error it meets. The readers nest: a
 * tray update passes its badge to read_tray_badge, which passes the urgency to read_urgency. The
 * credential also has a text form, which is parsed strictly before the same record reader sees it.
 */
#include "src/lib/commands/records.hpp"

#include <vector>

#include "fw/json_reader.hpp"
#include "src/lib/commands/args.hpp"

namespace tembrio {

using args::RecordFields;

std::string_view urgency_name(Urgency urgency) {
  switch (urgency) {
    case Urgency::Normal:
      return "normal";
    case Urgency::Soon:
      return "soon";
    case Urgency::Urgent:
      return "urgent";
  }
  // Reached only if the value is none of the three enumerators, for instance after a cast. With no
  // default case in the switch, a compiler can still warn when a new enumerator has no name.
  return "normal";
}

// Compares the text with what urgency_name gives for each enumerator, so both directions share one
// spelling. The match is exact: "soon" is accepted, "Soon" is an error. A new enumerator must also
// join the list in the loop and the two messages.
fw::Result<Urgency> read_urgency(const fw::Json& value) {
  if (!value.is_string()) return args::wrong_type(value, "one of `normal`, `soon`, `urgent`");
  const auto& s = value.get_ref<const std::string&>();
  for (Urgency u : {Urgency::Normal, Urgency::Soon, Urgency::Urgent}) {
    if (s == urgency_name(u)) return u;
  }
  return fw::Error{args::describe(value) +
                   " is not a known urgency; expected one of `normal`, `soon`, `urgent`"};
}

fw::Result<TrayBadge> read_tray_badge(const fw::Json& value) {
  // The numbers given to f below are positions in this list, 0 for "text" and 1 for "urgency", so
  // reordering the keys means renumbering the reads.
  auto fields = RecordFields::open(value, "TrayBadge", {"text", "urgency"});
  if (!fields) return fields.error();
  const auto& f = fields.value();
  auto text = f.required(0, args::to_string);
  if (!text) return text.error();
  auto urgency = f.required(1, read_urgency);
  if (!urgency) return urgency.error();
  return TrayBadge{std::move(text).value(), urgency.value()};
}

// Title, badge, joinUrl and agendaLabel may be missing; the other five fields are required.
// Nothing partial gets out: the first failed read returns its error in place of the record.
fw::Result<TrayUpdate> read_tray_update(const fw::Json& value) {
  auto fields = RecordFields::open(value, "TrayUpdate",
                                   {"title", "tooltip", "badge", "nextLabel", "nextEnabled", "joinUrl",
                                    "openLabel", "agendaLabel", "quitLabel"});
  if (!fields) return fields.error();
  const auto& f = fields.value();
  TrayUpdate out;
  // Fields are read in table order so the first bad one is the one reported.
  auto title = f.optional(0, args::to_string);
  if (!title) return title.error();
  out.title = std::move(title).value();
  auto tooltip = f.required(1, args::to_string);
  if (!tooltip) return tooltip.error();
  out.tooltip = std::move(tooltip).value();
  // A badge that read_tray_badge rejects fails the whole update instead of being treated as
  // absent.
  auto badge = f.optional(2, read_tray_badge);
  if (!badge) return badge.error();
  out.badge = std::move(badge).value();
  auto next_label = f.required(3, args::to_string);
  if (!next_label) return next_label.error();
  out.next_label = std::move(next_label).value();
  auto next_enabled = f.required(4, args::to_bool);
  if (!next_enabled) return next_enabled.error();
  out.next_enabled = next_enabled.value();
  auto join_url = f.optional(5, args::to_string);
  if (!join_url) return join_url.error();
  out.join_url = std::move(join_url).value();
  auto open_label = f.required(6, args::to_string);
  if (!open_label) return open_label.error();
  out.open_label = std::move(open_label).value();
  auto agenda_label = f.optional(7, args::to_string);
  if (!agenda_label) return agenda_label.error();
  out.agenda_label = std::move(agenda_label).value();
  auto quit_label = f.required(8, args::to_string);
  if (!quit_label) return quit_label.error();
  out.quit_label = std::move(quit_label).value();
  return out;
}

fw::Result<StoredCredential> read_stored_credential(const fw::Json& value) {
  auto fields = RecordFields::open(value, "StoredCredential", {"id", "secret"});
  if (!fields) return fields.error();
  const auto& f = fields.value();
  auto id = f.required(0, args::to_i64);
  if (!id) return id.error();
  auto secret = f.required(1, args::to_string);
  if (!secret) return secret.error();
  return StoredCredential{id.value(), std::move(secret).value()};
}

fw::Result<WidgetWindow> read_widget_window(const fw::Json& value) {
  auto fields = RecordFields::open(value, "WidgetWindow", {"id", "onTop", "width", "height"});
  if (!fields) return fields.error();
  const auto& f = fields.value();
  auto id = f.required(0, args::to_u32);
  if (!id) return id.error();
  auto on_top = f.required(1, args::to_bool);
  if (!on_top) return on_top.error();
  auto width = f.required(2, args::to_number);
  if (!width) return width.error();
  auto height = f.required(3, args::to_number);
  if (!height) return height.error();
  return WidgetWindow{id.value(), on_top.value(), width.value(), height.value()};
}

// Checks the text as JSON first, then leaves the field rules to read_stored_credential. A text
// such as {"id":1,"id":2,"secret":"x"} stops at the repeated key. Neither message written here
// quotes the text, since it holds a secret.
fw::Result<StoredCredential> parse_stored_credential(std::string_view text) {
  fw::JsonRead read = fw::read_json(text, fw::kMaxJsonDepth);
  if (read.fault && read.fault->kind == fw::JsonFault::Kind::repeated_key)
    return fw::Error{"the stored credential repeats a member"};
  if (read.fault) return fw::Error{"the stored credential is not one JSON value"};
  return read_stored_credential(read.value);
}

// Assembled by hand so that the id comes first and no white space appears: id 7 with secret "ab"
// gives {"id":7,"secret":"ab"}.
std::string write_stored_credential(const StoredCredential& credential) {
  std::string out = "{\"id\":";
  out += std::to_string(credential.id);
  out += ",\"secret\":";
  // Dumping through Json adds the quotes and escapes. The replace handler turns ill-formed UTF-8
  // into U+FFFD, where the default handler would throw.
  out += fw::Json(credential.secret).dump(-1, ' ', false, fw::Json::error_handler_t::replace);
  out += '}';
  return out;
}

}  // namespace tembrio
