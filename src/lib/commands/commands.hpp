#pragma once
// The program's native commands, one function each. The dispatcher reads the JSON arguments and calls
// these; an error's message is the text the caller's promise is rejected with. A command that needs
// managed state (TrayState, OpenedFiles, platform::Services) takes it from `app`.
#include <string>
#include <vector>

#include "fw/app.hpp"
#include "fw/invoke.hpp"
#include "fw/result.hpp"
#include "src/lib/commands/records.hpp"

namespace tembrio::commands {

// Synchronous: run on the main thread inside the dispatcher.
fw::Result<fw::Json> tray_update(fw::AppHandle& app, const TrayUpdate& update);
fw::Result<fw::Json> agenda_hide(fw::AppHandle& app);
fw::Result<fw::Json> main_window_show(fw::AppHandle& app);
fw::Result<fw::Json> read_ics_file(fw::AppHandle& app, const std::string& path);
fw::Result<fw::Json> opened_files_take(fw::AppHandle& app);
fw::Result<fw::Json> secure_token_save(fw::AppHandle& app, const std::string& token);
fw::Result<fw::Json> secure_token_read(fw::AppHandle& app);
fw::Result<fw::Json> secure_token_clear(fw::AppHandle& app);
fw::Result<fw::Json> biometric_clear(fw::AppHandle& app);

// Asynchronous: run on a worker thread of the runtime; blocking platform work goes to its blocking pool.
fw::Result<fw::Json> biometric_available(fw::AppHandle& app);
fw::Result<fw::Json> biometric_read(fw::AppHandle& app, const std::string& reason);
fw::Result<fw::Json> biometric_save(fw::AppHandle& app, const std::string& reason,
                                    const StoredCredential& credential);
fw::Result<fw::Json> device_calendar_status(fw::AppHandle& app);
fw::Result<fw::Json> device_calendar_request_access(fw::AppHandle& app);
fw::Result<fw::Json> device_calendar_withdraw_access(fw::AppHandle& app);
fw::Result<fw::Json> device_calendar_calendars(fw::AppHandle& app);
fw::Result<fw::Json> device_calendar_events(fw::AppHandle& app, double from, double to);  // epoch ms
fw::Result<fw::Json> device_calendar_oldest_event_start(fw::AppHandle& app);
fw::Result<fw::Json> widgets_sync(fw::AppHandle& app, const std::vector<WidgetWindow>& widgets);
fw::Result<fw::Json> speech_speak(fw::AppHandle& app, const std::string& text, const std::string& language);
fw::Result<fw::Json> media_pause(fw::AppHandle& app);
// The page sends the PNG as raw bytes; the command itself refuses any other body.
fw::Result<fw::Json> wallpaper_set(fw::AppHandle& app, const fw::InvokeBody& body);
fw::Result<fw::Json> wallpaper_restore(fw::AppHandle& app);

}  // namespace tembrio::commands
