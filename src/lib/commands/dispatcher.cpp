/*
 * Routes a call from the page to the native command of that name. dispatch finds the entry in the
 * table, the entry's function reads its arguments through CallArgs and calls the command,
 * run_guarded turns a thrown exception into an error, and answer resolves or rejects the call.
 * Sync entries finish all of this before dispatch returns; Async entries do it in a task on the
 * runtime. A name missing from the table gives false, and the call is left unanswered.
 */
#include "src/lib/commands/dispatcher.hpp"

#include <algorithm>
#include <array>
#include <exception>
#include <utility>

#include "fw/runtime.hpp"
#include "src/lib/commands/commands.hpp"
#include "src/lib/commands/records.hpp"

namespace tembrio {
namespace dispatch {

namespace {

using args::CallArgs;
using R = fw::Result<fw::Json>;

// Host arguments (the app handle) come first, then the JSON arguments in table order; the first that
// cannot be read answers the call.
constexpr std::array kNative = {
    // tray and windows
    Command{"tray_update", Mode::Sync,
            [](fw::AppHandle& app, const CallArgs& a) -> R {
              // The pattern for entries with arguments: read, return the error unchanged if
              // reading failed, then call. The error already names the key and the command, and
              // the command does not run unless its arguments were all read.
              auto update = a.record("update", read_tray_update);
              if (!update) return update.error();
              return commands::tray_update(app, update.value());
            }},
    Command{"main_window_show", Mode::Sync,
            [](fw::AppHandle& app, const CallArgs&) { return commands::main_window_show(app); }},
    Command{"agenda_hide", Mode::Sync,
            [](fw::AppHandle& app, const CallArgs&) { return commands::agenda_hide(app); }},
    // opened files
    Command{"opened_files_take", Mode::Sync,
            [](fw::AppHandle& app, const CallArgs&) { return commands::opened_files_take(app); }},
    Command{"read_ics_file", Mode::Sync,
            [](fw::AppHandle& app, const CallArgs& a) -> R {
              // Only the JSON type is checked here, so an empty string is passed on like any
              // other; the same holds for the other string arguments in this table.
              auto path = a.string("path");
              if (!path) return path.error();
              return commands::read_ics_file(app, path.value());
            }},
    // stored sign-in
    Command{"secure_token_save", Mode::Sync,
            [](fw::AppHandle& app, const CallArgs& a) -> R {
              auto token = a.string("token");
              if (!token) return token.error();
              return commands::secure_token_save(app, token.value());
            }},
    Command{"secure_token_read", Mode::Sync,
            [](fw::AppHandle& app, const CallArgs&) { return commands::secure_token_read(app); }},
    Command{"secure_token_clear", Mode::Sync,
            [](fw::AppHandle& app, const CallArgs&) { return commands::secure_token_clear(app); }},
    Command{"biometric_available", Mode::Async,
            [](fw::AppHandle& app, const CallArgs&) { return commands::biometric_available(app); }},
    Command{"biometric_read", Mode::Async,
            [](fw::AppHandle& app, const CallArgs& a) -> R {
              auto reason = a.string("reason");
              if (!reason) return reason.error();
              return commands::biometric_read(app, reason.value());
            }},
    Command{"biometric_save", Mode::Async,
            [](fw::AppHandle& app, const CallArgs& a) -> R {
              // Arguments are read one at a time, so when both are wrong the caller hears only
              // about the reason.
              auto reason = a.string("reason");
              if (!reason) return reason.error();
              auto credential = a.record("credential", read_stored_credential);
              if (!credential) return credential.error();
              return commands::biometric_save(app, reason.value(), credential.value());
            }},
    Command{"biometric_clear", Mode::Sync,
            [](fw::AppHandle& app, const CallArgs&) { return commands::biometric_clear(app); }},
    // device calendar
    Command{"device_calendar_status", Mode::Async,
            [](fw::AppHandle& app, const CallArgs&) { return commands::device_calendar_status(app); }},
    Command{
        "device_calendar_request_access", Mode::Async,
        [](fw::AppHandle& app, const CallArgs&) { return commands::device_calendar_request_access(app); }},
    Command{
        "device_calendar_withdraw_access", Mode::Sync,
        [](fw::AppHandle& app, const CallArgs&) { return commands::device_calendar_withdraw_access(app); }},
    Command{"device_calendar_calendars", Mode::Async,
            [](fw::AppHandle& app, const CallArgs&) { return commands::device_calendar_calendars(app); }},
    Command{"device_calendar_events", Mode::Async,
            [](fw::AppHandle& app, const CallArgs& a) -> R {
              // Fractions and negative numbers are accepted, and the two bounds are not compared
              // here, so a reversed range still reaches the command.
              auto from = a.number("from");
              if (!from) return from.error();
              auto to = a.number("to");
              if (!to) return to.error();
              return commands::device_calendar_events(app, from.value(), to.value());
            }},
    Command{"device_calendar_oldest_event_start", Mode::Async,
            [](fw::AppHandle& app, const CallArgs&) {
              return commands::device_calendar_oldest_event_start(app);
            }},
    // widgets, speech, media, wallpaper
    Command{"widgets_sync", Mode::Async,
            [](fw::AppHandle& app, const CallArgs& a) -> R {
              // One unreadable element rejects the whole list, so the command does not see a
              // partial one. An empty list is valid and reaches the command.
              auto widgets = a.list("widgets", read_widget_window);
              if (!widgets) return widgets.error();
              return commands::widgets_sync(app, widgets.value());
            }},
    Command{"speech_speak", Mode::Async,
            [](fw::AppHandle& app, const CallArgs& a) -> R {
              auto text = a.string("text");
              if (!text) return text.error();
              auto language = a.string("language");
              if (!language) return language.error();
              return commands::speech_speak(app, text.value(), language.value());
            }},
    Command{"media_pause", Mode::Async,
            [](fw::AppHandle& app, const CallArgs&) { return commands::media_pause(app); }},
    Command{"wallpaper_set", Mode::Async,
            [](fw::AppHandle& app, const CallArgs& a) { return commands::wallpaper_set(app, a.body()); }},
    Command{"wallpaper_restore", Mode::Async,
            [](fw::AppHandle& app, const CallArgs&) { return commands::wallpaper_restore(app); }},
};

// Compares each pair of names once, at compile time for the table above. find returns the first
// match, so the second of two equal names could never be called. A table with no entries or one
// entry passes.
constexpr bool names_unique(std::span<const Command> table) {
  for (std::size_t i = 0; i < table.size(); ++i)
    for (std::size_t j = i + 1; j < table.size(); ++j)
      if (table[i].name == table[j].name) return false;
  return true;
}
// Adding or removing an entry stops the build until this number is changed with it.
static_assert(kNative.size() == 23);
static_assert(names_unique(kNative));

// A command that throws is answered like blocking work that failed, never left to unwind into the bridge.
R run_guarded(const Command& command, fw::AppHandle& app, const CallArgs& call_args) {
  try {
    return command.run(app, call_args);
  } catch (const std::exception& e) {
    return fw::Error{fw::Runtime::panic_text(e.what())};
  } catch (...) {
    // Something thrown that is not a std::exception offers no text, so null is passed in place of
    // a message.
    return fw::Error{fw::Runtime::panic_text(nullptr)};
  }
}

void answer(const fw::Resolver& resolver, const R& result) {
  // The one place where a result becomes a reply. A failure is sent as a plain JSON string holding
  // the message, not as an object.
  if (result.ok()) {
    resolver.resolve(result.value());
  } else {
    resolver.reject(fw::Json(result.error().message));
  }
}

}  // namespace

// The table has static storage, so the span and pointers into it stay valid for the whole run.
std::span<const Command> native_commands() { return kNative; }

const Command* find(std::span<const Command> table, std::string_view name) {
  // The pointer leads into the caller's table and is valid only as long as that table is. Names
  // must match exactly, including case.
  auto it = std::find_if(table.begin(), table.end(), [&](const Command& c) { return c.name == name; });
  return it == table.end() ? nullptr : &*it;
}

bool dispatch(std::span<const Command> table, fw::AppHandle& app, fw::Invoke& call) {
  const Command* command = find(table, call.command);
  // Nothing has been moved out of the call or answered yet, so the caller still holds it whole.
  if (command == nullptr) return false;
  if (command->mode == Mode::Sync) {
    // CallArgs only borrows the body, which is enough here because the command finishes and the
    // answer is given before this function returns.
    answer(call.resolver, run_guarded(*command, app, CallArgs(command->name, call.body)));
    return true;
  }
  // The task owns the body; the resolver is shared, so the call is answered even if the task never runs.
  app.runtime().spawn([&app, command = *command, body = std::move(call.body), resolver = call.resolver] {
    answer(resolver, run_guarded(command, app, CallArgs(command.name, body)));
  });
  // True means the call was taken on, not that it succeeded; an Async command may still be
  // running.
  return true;
}

}  // namespace dispatch

// Ties dispatch to the program's own table; dispatch takes the table as a parameter, so it works
// the same with a different one.
bool invoke_handler(fw::AppHandle& app, fw::Invoke& call) {
  return dispatch::dispatch(dispatch::native_commands(), app, call);
}

}  // namespace tembrio
