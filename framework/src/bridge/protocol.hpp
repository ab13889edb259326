#pragma once
// The bridge's wire format between the page-side script and the host, and the bridge's own texts.
//
// Page -> host: one JSON text per call, {"t": token, "c": command, "o": page origin, "a": args} for JSON
// arguments or {"t", "c", "o", "b": base64} when the page sent raw bytes (Uint8Array, ArrayBuffer or any
// typed array view). Host -> page: {"ok": true|false, "v": value}; the page script resolves or rejects
// its promise with `v`.
#include <optional>
#include <string>
#include <string_view>

#include "fw/invoke.hpp"
#include "fw/result.hpp"

namespace fw::bridge {

inline constexpr std::string_view kOwnOrigin = "app://localhost";
inline constexpr std::string_view kScheme = "app";
inline constexpr std::string_view kHandlerName = "__fw_ipc";

struct PageMessage {
  std::string token;
  std::string command;
  std::string origin;  // what the page says it is; checked against the host's own view
  InvokeBody body;
};

Result<PageMessage> parse_page_message(std::string_view text);

// Whether a page message comes from our own top-level page: only it holds the window's token, and the
// page's own claim of its origin and the address the web view shows must both be our origin.
bool is_own_page_message(const PageMessage& message, std::string_view window_token,
                         std::string_view view_origin);
std::string encode_answer(bool ok, const Json& value);

std::optional<Bytes> base64_decode(std::string_view text);

// "scheme://host[:port]" of an absolute URL, lower-cased scheme and host; empty when it has none.
std::string origin_of(std::string_view url);

// A framework command "plugin:<plugin>|<command>", split; nullopt for any other name.
struct FrameworkCommand {
  std::string plugin;
  std::string command;
};
std::optional<FrameworkCommand> split_framework_command(std::string_view name);

std::string not_found_text(std::string_view command);
std::string not_allowed_text(std::string_view command);

}  // namespace fw::bridge
