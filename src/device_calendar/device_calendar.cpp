/*
 * Implements the calendar commands that pages call. Those that read the store or ask for access
 * bundle the app's access state with a function that opens the store, and run on the blocking
 * pool, where results become JSON. Consent is checked inside that function, at the moment the
 * store is requested. Withdrawing consent skips the pool and changes just the record and the
 * access state.
 */
#include "src/device_calendar/device_calendar.hpp"

#include <chrono>
#include <utility>

#include "src/device_calendar/store_reading.hpp"
#include "src/device_calendar/time_base.hpp"
#include "src/lib/commands/blocking_pool.hpp"
#include "src/lib/commands/commands.hpp"
#include "src/platform/services.hpp"
#include "src/platform/store_consent.hpp"

namespace tembrio::commands {
namespace {

using device_calendar::StoreAccess;

// One per app: the access byte lives as long as the process's app.
device_calendar::CalendarAccess& access_of(fw::AppHandle& app) {
  // Registered right before the lookup, so no start-up step has to do it first.
  app.state().manage<device_calendar::CalendarAccess>();
  return *app.state_of<device_calendar::CalendarAccess>();
}

StoreAccess store_access(fw::AppHandle& app,
                         platform::AfterRefusal after_refusal = platform::AfterRefusal::Keep) {
  auto* services = app.state_of<platform::Services>();
  auto record = app.app_data_dir() / device_calendar::kConsentFile;
  std::string product = app.context().product_name;
  // The opening function holds its own copies of the path and product name plus the services
  // pointer, so it does not touch `app` when it runs on a pool thread. The services must outlive
  // the task.
  return StoreAccess{
      access_of(app),
      [services, record = std::move(record), product = std::move(product),
       after_refusal]() -> fw::Result<std::shared_ptr<platform::AppointmentStore>> {
        // Tested before consent, so the user is not asked about a store that cannot be opened, and
        // the prompt is known to exist when it is dereferenced below.
        if (services == nullptr || !services->appointments || !services->consent_prompt)
          return platform::store_error("The calendar store of this computer is not available.");
        // A refusal carries its own code, which sets it apart from a computer without a store.
        if (!platform::store_consent(record, *services->consent_prompt, product, after_refusal))
          return platform::store_error("Access to the calendars of this computer was not allowed.",
                                       platform::kStoreAccessDenied);
        return services->appointments->request_store();
      }};
}

// An empty result becomes an empty array, not null, and a read error passes through unchanged.
template <class T, class Write>
fw::Result<fw::Json> json_list(const fw::Result<std::vector<T>>& items, Write write) {
  if (!items) return items.error();
  fw::Json list = fw::Json::array();
  for (const auto& item : items.value()) list.push_back(write(item));
  return list;
}

}  // namespace

fw::Result<fw::Json> device_calendar_status(fw::AppHandle& app) {
  return on_blocking_pool(app, [store = store_access(app)]() -> fw::Result<fw::Json> {
    return fw::Json(device_calendar::calendar_access_status(store));
  });
}

// The user's press: an earlier refusal is asked again rather than answered from the record.
fw::Result<fw::Json> device_calendar_request_access(fw::AppHandle& app) {
  return on_blocking_pool(
      app, [store = store_access(app, platform::AfterRefusal::AskAgain)]() -> fw::Result<fw::Json> {
        return fw::Json(device_calendar::request_calendar_access(store));
      });
}

// The user withdraws the consent from the program itself: recorded as a refusal, so the background
// reads stop at once and only a later press asks again.
fw::Result<fw::Json> device_calendar_withdraw_access(fw::AppHandle& app) {
  // The file is written first: if that fails, the command reports the error and leaves the access
  // state as it was, so the program does not show a refusal that a restart would forget.
  auto written = platform::withdraw_store_consent(app.app_data_dir() / device_calendar::kConsentFile);
  if (!written) return written.error();
  access_of(app).set(device_calendar::CalendarAccess::Denied);
  return fw::Json(nullptr);
}

fw::Result<fw::Json> device_calendar_calendars(fw::AppHandle& app) {
  return on_blocking_pool(app, [store = store_access(app)] {
    return json_list(device_calendar::read_device_calendars(store),
                     device_calendar::serialize_device_calendar);
  });
}

fw::Result<fw::Json> device_calendar_events(fw::AppHandle& app, double from, double to) {
  // The bounds arrive as doubles and are converted before the task is made, so the store reading
  // gets the converted values.
  return on_blocking_pool(app, [store = store_access(app), from = device_calendar::whole_ms(from),
                                to = device_calendar::whole_ms(to)] {
    return json_list(device_calendar::read_device_events(store, from, to),
                     device_calendar::serialize_device_event);
  });
}

fw::Result<fw::Json> device_calendar_oldest_event_start(fw::AppHandle& app) {
  return on_blocking_pool(app, [store = store_access(app)]() -> fw::Result<fw::Json> {
    // The clock is read inside the task, so time spent waiting for a pool thread does not make it
    // stale.
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    auto oldest = device_calendar::find_oldest_event_start(store, now);
    if (!oldest) return oldest.error();
    // Null means the search succeeded and found no event; a failed search was returned as an error
    // above.
    return oldest.value() ? fw::Json(*oldest.value()) : fw::Json(nullptr);
  });
}

}  // namespace tembrio::commands
