/*
 * Reads the desktop's calendars through function pointers looked up at run time, so eds_library()
 * must have succeeded before eds() is used. A manager opens the source registry and hands it to a
 * store; both send their calls through one shared Worker, which runs them in turn on one thread
 * under a time limit. Each job shares its result holder with the caller, because it may still
 * write after the caller gave up. An appointment read asks each calendar for the components in
 * range, then expands them into occurrences that add_instance converts to the store's ticks and
 * texts.
 */
#include "src/platform/linux/eds_appointment_store.hpp"

#include <dlfcn.h>
#include <libecal/libecal.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <set>
#include <string>
#include <type_traits>
#include <utility>

#include "src/platform/bounded_worker.hpp"
#include "src/platform/linux/gobject_ptr.hpp"

namespace tembrio::platform {
namespace {

using SourceList = ObjectList;

constexpr std::int64_t kTicksPerSecond = 10'000'000;
// The Unix epoch on the store's clock: 11,644,473,600 seconds lie between 1601 and 1970, times ten
// million ticks.
constexpr std::int64_t kEpochTicks = 116'444'736'000'000'000;
// The dates the calendar library handles: years 1900 to 9999.
constexpr std::int64_t kEarliestSeconds = -2'208'988'800;
constexpr std::int64_t kLatestSeconds = 253'402'300'799;
// How long one calendar may take to come on line before it is left out of a read.
constexpr guint32 kConnectSeconds = 3;

// The desktop's calendar store (libecal, with libedataserver, libical-glib and the mail and NSS libraries
// they bring) is opened at the first store request rather than with the program: linked in, loading them
// cost every start 10-20 ms before the main page could begin to load. Loaded once and kept for the
// life of the process.
constexpr const char* kLibrary = "libecal-2.0.so.2";

// One pointer per library function, under the function's own name. The types come from the headers
// through decltype, which does not evaluate its operand and so creates no link-time reference. A
// new function needs a field here and a matching take() line in load_eds; a field without one
// stays null.
struct EdsLibrary {
  decltype(&::e_cal_client_connect_sync) e_cal_client_connect_sync = nullptr;
  decltype(&::e_cal_client_get_object_list_sync) e_cal_client_get_object_list_sync = nullptr;
  decltype(&::e_cal_client_get_type) e_cal_client_get_type = nullptr;
  decltype(&::e_cal_client_tzlookup_cb) e_cal_client_tzlookup_cb = nullptr;
  decltype(&::e_cal_recur_generate_instances_sync) e_cal_recur_generate_instances_sync = nullptr;
  decltype(&::e_cal_util_component_is_instance) e_cal_util_component_is_instance = nullptr;
  decltype(&::e_cal_util_get_system_timezone) e_cal_util_get_system_timezone = nullptr;
  decltype(&::e_client_get_backend_property_sync) e_client_get_backend_property_sync = nullptr;
  decltype(&::e_source_compare_by_display_name) e_source_compare_by_display_name = nullptr;
  decltype(&::e_source_dup_display_name) e_source_dup_display_name = nullptr;
  decltype(&::e_source_get_extension) e_source_get_extension = nullptr;
  decltype(&::e_source_get_parent) e_source_get_parent = nullptr;
  decltype(&::e_source_get_uid) e_source_get_uid = nullptr;
  decltype(&::e_source_mail_identity_dup_address) e_source_mail_identity_dup_address = nullptr;
  decltype(&::e_source_registry_list_enabled) e_source_registry_list_enabled = nullptr;
  decltype(&::e_source_registry_new_sync) e_source_registry_new_sync = nullptr;
  decltype(&::e_source_registry_ref_builtin_calendar) e_source_registry_ref_builtin_calendar = nullptr;
  decltype(&::e_source_registry_ref_source) e_source_registry_ref_source = nullptr;
  decltype(&::e_source_selectable_dup_color) e_source_selectable_dup_color = nullptr;
  decltype(&::e_source_selectable_get_selected) e_source_selectable_get_selected = nullptr;
  decltype(&::i_cal_component_get_description) i_cal_component_get_description = nullptr;
  decltype(&::i_cal_component_get_first_property) i_cal_component_get_first_property = nullptr;
  decltype(&::i_cal_component_get_location) i_cal_component_get_location = nullptr;
  decltype(&::i_cal_component_get_next_property) i_cal_component_get_next_property = nullptr;
  decltype(&::i_cal_component_get_recurrenceid) i_cal_component_get_recurrenceid = nullptr;
  decltype(&::i_cal_component_get_status) i_cal_component_get_status = nullptr;
  decltype(&::i_cal_component_get_summary) i_cal_component_get_summary = nullptr;
  decltype(&::i_cal_component_get_uid) i_cal_component_get_uid = nullptr;
  decltype(&::i_cal_parameter_get_partstat) i_cal_parameter_get_partstat = nullptr;
  decltype(&::i_cal_property_get_attendee) i_cal_property_get_attendee = nullptr;
  decltype(&::i_cal_property_get_first_parameter) i_cal_property_get_first_parameter = nullptr;
  decltype(&::i_cal_time_as_timet_with_zone) i_cal_time_as_timet_with_zone = nullptr;
  decltype(&::i_cal_time_get_day) i_cal_time_get_day = nullptr;
  decltype(&::i_cal_time_get_month) i_cal_time_get_month = nullptr;
  decltype(&::i_cal_time_get_timezone) i_cal_time_get_timezone = nullptr;
  decltype(&::i_cal_time_get_year) i_cal_time_get_year = nullptr;
  decltype(&::i_cal_time_is_date) i_cal_time_is_date = nullptr;
  decltype(&::i_cal_time_is_utc) i_cal_time_is_utc = nullptr;
  decltype(&::i_cal_time_new_from_timet_with_zone) i_cal_time_new_from_timet_with_zone = nullptr;
  decltype(&::i_cal_timezone_get_builtin_timezone) i_cal_timezone_get_builtin_timezone = nullptr;
  decltype(&::i_cal_timezone_get_utc_timezone) i_cal_timezone_get_utc_timezone = nullptr;
  decltype(&::isodate_from_time_t) isodate_from_time_t = nullptr;
};

const EdsLibrary* load_eds() {
  // Its dependencies come with it, and the lookups below search them too.
  void* handle = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
  // Not an error yet: the null travels through eds_library() to request_store, which reports it.
  if (handle == nullptr) return nullptr;
  // Static because the returned pointer is used for the rest of the process.
  static EdsLibrary library;
  bool complete = true;
  // Casts the looked-up address to the field's own pointer type. `complete` stays false once a
  // name was not found, so one missing function rejects the whole table and no caller has to test
  // single pointers.
  auto take = [&](auto& function, const char* name) {
    function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(  // NOLINT
        dlsym(handle, name));
    complete = complete && function != nullptr;
  };
  take(library.e_cal_client_connect_sync, "e_cal_client_connect_sync");
  take(library.e_cal_client_get_object_list_sync, "e_cal_client_get_object_list_sync");
  take(library.e_cal_client_get_type, "e_cal_client_get_type");
  take(library.e_cal_client_tzlookup_cb, "e_cal_client_tzlookup_cb");
  take(library.e_cal_recur_generate_instances_sync, "e_cal_recur_generate_instances_sync");
  take(library.e_cal_util_component_is_instance, "e_cal_util_component_is_instance");
  take(library.e_cal_util_get_system_timezone, "e_cal_util_get_system_timezone");
  take(library.e_client_get_backend_property_sync, "e_client_get_backend_property_sync");
  take(library.e_source_compare_by_display_name, "e_source_compare_by_display_name");
  take(library.e_source_dup_display_name, "e_source_dup_display_name");
  take(library.e_source_get_extension, "e_source_get_extension");
  take(library.e_source_get_parent, "e_source_get_parent");
  take(library.e_source_get_uid, "e_source_get_uid");
  take(library.e_source_mail_identity_dup_address, "e_source_mail_identity_dup_address");
  take(library.e_source_registry_list_enabled, "e_source_registry_list_enabled");
  take(library.e_source_registry_new_sync, "e_source_registry_new_sync");
  take(library.e_source_registry_ref_builtin_calendar, "e_source_registry_ref_builtin_calendar");
  take(library.e_source_registry_ref_source, "e_source_registry_ref_source");
  take(library.e_source_selectable_dup_color, "e_source_selectable_dup_color");
  take(library.e_source_selectable_get_selected, "e_source_selectable_get_selected");
  take(library.i_cal_component_get_description, "i_cal_component_get_description");
  take(library.i_cal_component_get_first_property, "i_cal_component_get_first_property");
  take(library.i_cal_component_get_location, "i_cal_component_get_location");
  take(library.i_cal_component_get_next_property, "i_cal_component_get_next_property");
  take(library.i_cal_component_get_recurrenceid, "i_cal_component_get_recurrenceid");
  take(library.i_cal_component_get_status, "i_cal_component_get_status");
  take(library.i_cal_component_get_summary, "i_cal_component_get_summary");
  take(library.i_cal_component_get_uid, "i_cal_component_get_uid");
  take(library.i_cal_parameter_get_partstat, "i_cal_parameter_get_partstat");
  take(library.i_cal_property_get_attendee, "i_cal_property_get_attendee");
  take(library.i_cal_property_get_first_parameter, "i_cal_property_get_first_parameter");
  take(library.i_cal_time_as_timet_with_zone, "i_cal_time_as_timet_with_zone");
  take(library.i_cal_time_get_day, "i_cal_time_get_day");
  take(library.i_cal_time_get_month, "i_cal_time_get_month");
  take(library.i_cal_time_get_timezone, "i_cal_time_get_timezone");
  take(library.i_cal_time_get_year, "i_cal_time_get_year");
  take(library.i_cal_time_is_date, "i_cal_time_is_date");
  take(library.i_cal_time_is_utc, "i_cal_time_is_utc");
  take(library.i_cal_time_new_from_timet_with_zone, "i_cal_time_new_from_timet_with_zone");
  take(library.i_cal_timezone_get_builtin_timezone, "i_cal_timezone_get_builtin_timezone");
  take(library.i_cal_timezone_get_utc_timezone, "i_cal_timezone_get_utc_timezone");
  take(library.isodate_from_time_t, "isodate_from_time_t");
  return complete ? &library : nullptr;
}

// Null when the library is missing or lacks a function; opened by whichever store request comes first.
const EdsLibrary* eds_library() {
  // Initialised once, even when several threads arrive together. A failed load is remembered too:
  // later requests get the same null without another attempt.
  static const EdsLibrary* const library = load_eds();
  return library;
}

// Only reached once a store request has opened the library.
const EdsLibrary& eds() { return *eds_library(); }

// Takes ownership of `error` and frees it, so callers must not use it afterwards; a null error
// leaves just the description. The result always carries the general failure code.
fw::Error failure(std::string_view what, GError* error) {
  std::string description(what);
  if (error != nullptr) {
    // Removes the "GDBus.Error:..." prefix in place, so the message has to be read after this
    // call.
    g_dbus_error_strip_remote_error(error);
    description += ": ";
    description += error->message;
    g_error_free(error);
  }
  return store_error(description);
}

struct GFree {
  void operator()(gpointer p) const { g_free(p); }
};
using GText = std::unique_ptr<gchar, GFree>;

// Calendar files are not always valid UTF-8; a broken sequence becomes U+FFFD.
std::string text_of(const gchar* text) {
  // An absent property and an empty one both become empty text, so callers can pass library
  // results straight in.
  if (text == nullptr) return {};
  if (g_utf8_validate(text, -1, nullptr)) return text;
  GText valid(g_utf8_make_valid(text, -1));
  return valid.get();
}

// Second 0 gives 116,444,736,000,000,000. The latest date handled gives about 2.65e18, well inside
// 64 bits.
std::int64_t seconds_to_ticks(std::int64_t seconds) { return seconds * kTicksPerSecond + kEpochTicks; }

std::int64_t ticks_to_seconds(std::int64_t ticks) {
  // Floor, so a range never loses its first second; bounded to the dates the library handles.
  const long double seconds = (static_cast<long double>(ticks) - kEpochTicks) / kTicksPerSecond;
  // A plain cast would round towards zero: one tick before 1970 is -0.0000001 seconds, which must
  // become -1, not 0.
  const auto floored = static_cast<long double>(std::floor(seconds));
  return static_cast<std::int64_t>(std::clamp<long double>(floored, kEarliestSeconds, kLatestSeconds));
}

// "#rrggbb" (or "#rgb"); anything else cannot be read.
fw::Result<StoreColor> parse_color(const gchar* text) {
  // A null colour becomes empty text here and fails the length check below.
  std::string hex = text_of(text);
  // The short form doubles each digit: "#f80" becomes "#ff8800".
  if (hex.size() == 4 && hex[0] == '#') hex = {'#', hex[1], hex[1], hex[2], hex[2], hex[3], hex[3]};
  if (hex.size() != 7 || hex[0] != '#' ||
      !std::all_of(hex.begin() + 1, hex.end(), [](unsigned char c) { return std::isxdigit(c) != 0; }))
    return store_error("The calendar has no colour that can be read");
  // For "#ff8800" the value is 0xFF8800: shifting by 16 leaves FF, shifting by 8 leaves FF88,
  // which the cast cuts to 88, and the low byte is 00. The text has no alpha, so it is set to
  // opaque.
  const auto value = std::strtoul(hex.c_str() + 1, nullptr, 16);
  return StoreColor{255, static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
                    static_cast<std::uint8_t>(value)};
}

// A calendar counts as hidden when its "selected" flag is off. The extension belongs to the
// source, so it is not released here.
bool is_hidden(ESource* source) {
  auto* selectable =
      static_cast<ESourceSelectable*>(eds().e_source_get_extension(source, E_SOURCE_EXTENSION_CALENDAR));
  return eds().e_source_selectable_get_selected(selectable) == FALSE;
}

// The zone of floating times and dates: the one the C library uses, so dates agree with the local dates
// the rest of the program computes.
ICalTimezone* local_zone() {
  const char* tz = std::getenv("TZ");
  // POSIX allows a leading colon, as in ":Europe/Berlin"; the library's zone names do not have it.
  if (tz != nullptr && *tz == ':') ++tz;
  if (tz != nullptr && *tz != '\0') {
    // A value the library does not know as a zone name falls through to the system zone, and UTC
    // comes last, so callers always get some zone.
    if (ICalTimezone* zone = eds().i_cal_timezone_get_builtin_timezone(tz)) return zone;
  }
  if (ICalTimezone* zone = eds().e_cal_util_get_system_timezone()) return zone;
  return eds().i_cal_timezone_get_utc_timezone();
}

// A date means its local midnight, as the store of the program's origin keeps all-day appointments.
std::int64_t seconds_of(ICalTime* time, ICalTimezone* floating) {
  // A date ignores `floating`: mktime applies the C library's own zone. 15 March 2024 is passed as
  // year 124, month 2, day 15, because tm counts years from 1900 and months from 0.
  if (eds().i_cal_time_is_date(time)) {
    std::tm local{};
    local.tm_year = eds().i_cal_time_get_year(time) - 1900;
    local.tm_mon = eds().i_cal_time_get_month(time) - 1;
    local.tm_mday = eds().i_cal_time_get_day(time);
    // Lets mktime work out whether summer time holds on that date; a fixed 0 would shift summer
    // midnights by an hour.
    local.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&local));
  }
  ICalTimezone* zone = eds().i_cal_time_get_timezone(time);
  // Three cases meet here: a time with a zone keeps it, a UTC time may pass on null, which the
  // library reads as UTC, and a time with neither takes the local zone.
  if (zone == nullptr && !eds().i_cal_time_is_utc(time)) zone = floating;
  return static_cast<std::int64_t>(eds().i_cal_time_as_timet_with_zone(time, zone));
}

// Brings an address to the form used for comparing. The user's addresses and the attendees' both
// pass through here; if just one side did, a difference in case or a "mailto:" prefix would hide a
// match.
std::string lower_address(const gchar* address) {
  std::string text = text_of(address);
  if (g_ascii_strncasecmp(text.c_str(), "mailto:", 7) == 0) text.erase(0, 7);
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// The user's answer from their own ATTENDEE line; none when the user is not among the attendees.
ParticipantResponse user_response(ICalComponent* component, const std::set<std::string>& user_addresses) {
  // The library keeps the position of this walk inside the component, so the loop body must not
  // start another property walk on it. reset() gets the next property before it releases the
  // current one.
  for (GObjectPtr<ICalProperty> attendee(
           eds().i_cal_component_get_first_property(component, I_CAL_ATTENDEE_PROPERTY));
       attendee;
       attendee.reset(eds().i_cal_component_get_next_property(component, I_CAL_ATTENDEE_PROPERTY))) {
    // The first attendee line with one of the user's addresses decides; later ones are not looked
    // at.
    if (user_addresses.count(lower_address(eds().i_cal_property_get_attendee(attendee.get()))) == 0) continue;
    GObjectPtr<ICalParameter> status(
        eds().i_cal_property_get_first_parameter(attendee.get(), I_CAL_PARTSTAT_PARAMETER));
    // A line without a participation status counts as not answered yet, the same as an explicit
    // "needs action".
    if (!status) return ParticipantResponse::None;
    switch (eds().i_cal_parameter_get_partstat(status.get())) {
      case I_CAL_PARTSTAT_NEEDSACTION:
        return ParticipantResponse::None;
      case I_CAL_PARTSTAT_TENTATIVE:
        return ParticipantResponse::Tentative;
      case I_CAL_PARTSTAT_ACCEPTED:
        return ParticipantResponse::Accepted;
      case I_CAL_PARTSTAT_DECLINED:
        return ParticipantResponse::Declined;
      // Reached by answers that the store's enum has no value for, such as a delegated invitation.
      default:
        return ParticipantResponse::Unknown;
    }
  }
  return ParticipantResponse::None;
}

// What add_instance needs for one calendar, passed through the library as an untyped pointer. The
// pointers refer to locals of find_in, so an Expansion must not outlive the loop round that made
// it.
struct Expansion {
  std::string calendar_id;
  ICalTimezone* floating = nullptr;
  const std::set<std::string>* user_addresses = nullptr;
  // Occurrences of a series that were moved or changed: their own components stand in for them.
  std::set<std::pair<std::string, std::int64_t>> detached;
  // The limit for the whole read, not for this calendar: `found` already holds what earlier
  // calendars gave.
  std::uint32_t max_count = 0;
  std::vector<StoreAppointment>* found = nullptr;
};

// Called by the library for each occurrence it generates. Returning FALSE ends the generation,
// TRUE asks for the next one, so a skipped occurrence must still return TRUE.
gboolean add_instance(ICalComponent* component, ICalTime* start, ICalTime* end, gpointer data, GCancellable*,
                      GError**) {
  auto& run = *static_cast<Expansion*>(data);
  if (run.found->size() >= run.max_count) return FALSE;
  const std::string uid = text_of(eds().i_cal_component_get_uid(component));
  const std::int64_t begin = seconds_of(start, run.floating);
  // True for plain single events as well as for series; false just for a component that replaces
  // one occurrence of a series.
  const bool is_series = !eds().e_cal_util_component_is_instance(component);
  // Take a weekly 10:00 meeting with one week moved to 14:00. The series still generates that
  // week's 10:00, which is in `detached` and dropped here; the replacing component adds the 14:00
  // one. Without this the meeting would show twice.
  if (is_series && run.detached.count({uid, begin}) != 0) return TRUE;

  StoreAppointment a;
  a.local_id = uid;
  a.calendar_id = run.calendar_id;
  a.start_time = seconds_to_ticks(begin);
  // An end before the start counts as length zero. One hour gives 3,600 * 10,000,000 =
  // 36,000,000,000 ticks. For dates both ends are local midnights, so a day on which the clocks
  // change measures 23 or 25 hours.
  a.duration = std::max<std::int64_t>(0, seconds_of(end, run.floating) - begin) * kTicksPerSecond;
  a.all_day = eds().i_cal_time_is_date(start) != 0;
  a.subject = text_of(eds().i_cal_component_get_summary(component));
  a.details = text_of(eds().i_cal_component_get_description(component));
  a.location = text_of(eds().i_cal_component_get_location(component));
  a.is_canceled_meeting = eds().i_cal_component_get_status(component) == I_CAL_STATUS_CANCELLED;
  a.user_response = user_response(component, *run.user_addresses);
  run.found->push_back(std::move(a));
  return TRUE;
}

// Work of one call, run on the worker thread; shared with the caller so a call that overran still has
// everything it touches.
struct Call {
  // Each call gets its own, so cancelling one that overran does not cancel the calls after it.
  GObjectPtr<GCancellable> cancellable{g_cancellable_new()};
  std::function<void(GCancellable*)> work;
};

// Puts a cancellable and a GLib main context around each job of a BoundedWorker. The manager and
// its stores share one instance, so their calls never run at the same time.
class Worker {
 public:
  explicit Worker(std::chrono::milliseconds limit) : limit_(limit) {}

  // Runs `work` on the worker thread within the time limit, in a main context of its own so the
  // store's D-Bus traffic never touches the windows' loop.
  bool run(std::function<void(GCancellable*)> work) {
    // Both callbacks of the job hold this pointer, so the cancellable stays alive for whichever of
    // them finishes last.
    auto call = std::make_shared<Call>();
    call->work = std::move(work);
    BoundedWorker::Job job{[call] {
                             GMainContext* context = g_main_context_new();
                             g_main_context_push_thread_default(context);
                             call->work(call->cancellable.get());
                             g_main_context_pop_thread_default(context);
                             g_main_context_unref(context);
                           },
                           [call] { g_cancellable_cancel(call->cancellable.get()); }};
    // The limit starts when the job is queued, so time spent behind an earlier slow call counts
    // too.
    return worker_.run(std::move(job), limit_);
  }

 private:
  std::chrono::milliseconds limit_;
  BoundedWorker worker_;
};

// The answer whenever the worker reports that a job did not finish, whether it overran or was
// dropped while queued.
fw::Error timed_out() {
  return store_error("The calendar store of this computer did not answer in time", kStoreTimedOut);
}

// Results handed from the worker thread to the waiting caller.
template <class T>
struct Outcome {
  std::mutex mutex;
  // A placeholder until the job stores its own result. Callers read it just after the worker
  // reported the job as done.
  fw::Result<T> value = store_error("The calendar store call did not finish");
};

// Holds the registry that the manager opened and a share of its worker, so it keeps working after
// the manager is gone. Its jobs get the registry as a plain pointer and rely on the destructor's
// job coming after them in the queue.
class EdsStore : public AppointmentStore {
 public:
  EdsStore(std::shared_ptr<Worker> worker, GObjectPtr<ESourceRegistry> registry)
      : worker_(std::move(worker)), registry_(std::move(registry)) {}

  ~EdsStore() override {
    // The registry was made on the worker thread; it goes away there too.
    auto* registry = registry_.release();
    // The worker runs jobs in order, so a read that overran and is still using the registry ends
    // before this release can run.
    worker_->run([registry](GCancellable*) { g_object_unref(registry); });
  }

  fw::Result<std::vector<StoreCalendar>> find_calendars() override {
    // Shared with the job, not a local it refers to: after a time-out this function returns while
    // the job may still write its result.
    auto outcome = std::make_shared<Outcome<std::vector<StoreCalendar>>>();
    ESourceRegistry* registry = registry_.get();
    if (!worker_->run([outcome, registry](GCancellable*) {
          // The slow part runs before the lock is taken, which then covers just the hand-over.
          auto calendars = list_calendars(registry);
          std::lock_guard lock(outcome->mutex);
          outcome->value = std::move(calendars);
        }))
      return timed_out();
    std::lock_guard lock(outcome->mutex);
    return std::move(outcome->value);
  }

  fw::Result<std::vector<StoreAppointment>> find_appointments(
      std::int64_t range_start, std::int64_t range_length, const FindAppointmentsOptions& options) override {
    auto outcome = std::make_shared<Outcome<std::vector<StoreAppointment>>>();
    ESourceRegistry* registry = registry_.get();
    const std::int64_t from = ticks_to_seconds(range_start);
    // A negative length counts as zero, and find_in answers such an empty range with an empty
    // list.
    const std::int64_t to = ticks_to_seconds(range_start + std::max<std::int64_t>(0, range_length));
    // `options` is captured by value because the caller's reference may be gone when an overrun
    // job reads it.
    if (!worker_->run([outcome, registry, from, to, options](GCancellable* cancel) {
          auto found = find_in(registry, from, to, options, cancel);
          std::lock_guard lock(outcome->mutex);
          outcome->value = std::move(found);
        }))
      return timed_out();
    std::lock_guard lock(outcome->mutex);
    return std::move(outcome->value);
  }

 private:
  static std::vector<StoreCalendar> list_calendars(ESourceRegistry* registry) {
    // Enabled calendars only. Hidden ones are included and marked, unlike in find_in, which skips
    // them unless asked.
    SourceList sources(eds().e_source_registry_list_enabled(registry, E_SOURCE_EXTENSION_CALENDAR));
    // The registry keeps no order of its own; by name keeps the list stable between reads.
    sources.reset(g_list_sort(sources.release(),
                              reinterpret_cast<GCompareFunc>(eds().e_source_compare_by_display_name)));
    std::vector<StoreCalendar> calendars;
    for (GList* each = sources.get(); each != nullptr; each = each->next) {
      auto* source = static_cast<ESource*>(each->data);
      StoreCalendar calendar;
      calendar.local_id = text_of(eds().e_source_get_uid(source));
      // The library's "dup" functions return a copy that the caller must free, which GText does;
      // the uid above is borrowed from the source.
      GText name(eds().e_source_dup_display_name(source));
      calendar.display_name = text_of(name.get());
      auto* selectable =
          static_cast<ESourceSelectable*>(eds().e_source_get_extension(source, E_SOURCE_EXTENSION_CALENDAR));
      GText color(eds().e_source_selectable_dup_color(selectable));
      // An unreadable colour is stored as this property's own failure, and the calendar is still
      // listed.
      calendar.display_color = parse_color(color.get());
      calendar.is_hidden = is_hidden(source);
      // The account the calendar belongs to ("On This Computer", an online account).
      const gchar* parent_uid = eds().e_source_get_parent(source);
      GObjectPtr<ESource> parent(
          parent_uid != nullptr ? eds().e_source_registry_ref_source(registry, parent_uid) : nullptr);
      // Without a parent the account name stays at its default, a successful empty text.
      if (parent) {
        GText parent_name(eds().e_source_dup_display_name(parent.get()));
        calendar.source_display_name = text_of(parent_name.get());
      }
      calendars.push_back(std::move(calendar));
    }
    return calendars;
  }

  // The user's own addresses: those of the mail identities, and each calendar's own address.
  static std::set<std::string> identity_addresses(ESourceRegistry* registry) {
    std::set<std::string> addresses;
    SourceList identities(eds().e_source_registry_list_enabled(registry, E_SOURCE_EXTENSION_MAIL_IDENTITY));
    for (GList* each = identities.get(); each != nullptr; each = each->next) {
      auto* identity = static_cast<ESourceMailIdentity*>(
          eds().e_source_get_extension(static_cast<ESource*>(each->data), E_SOURCE_EXTENSION_MAIL_IDENTITY));
      GText address(eds().e_source_mail_identity_dup_address(identity));
      // Empty entries are kept out because an attendee line without an address also becomes empty
      // text and would then count as the user.
      if (address && *address) addresses.insert(lower_address(address.get()));
    }
    return addresses;
  }

  // Works through the calendars by name until the limit is reached. A calendar that cannot be
  // opened is passed over, while one that opens but cannot be read ends the call with its error.
  // `cancel` goes into the connecting, property, listing and expanding calls, so an overrun job
  // can stop in the middle of any of them.
  static fw::Result<std::vector<StoreAppointment>> find_in(ESourceRegistry* registry, std::int64_t from,
                                                           std::int64_t to,
                                                           const FindAppointmentsOptions& options,
                                                           GCancellable* cancel) {
    std::vector<StoreAppointment> found;
    if (to <= from) return found;
    const auto user = identity_addresses(registry);
    ICalTimezone* floating = local_zone();
    // Written as UTC text for the query: second 1,710,493,200 becomes "20240315T090000Z".
    GText from_text(eds().isodate_from_time_t(static_cast<time_t>(from)));
    GText to_text(eds().isodate_from_time_t(static_cast<time_t>(to)));
    // The query selects components, not occurrences: a weekly event with one date in the range
    // comes back as a single component, and the expansion below finds the dates.
    GText query(g_strdup_printf("(occur-in-time-range? (make-time \"%s\") (make-time \"%s\"))",
                                from_text.get(), to_text.get()));
    ICalTimezone* utc = eds().i_cal_timezone_get_utc_timezone();
    // The same two bounds again, in the form the expansion takes. The 0 makes them times rather
    // than dates.
    GObjectPtr<ICalTime> interval_start(
        eds().i_cal_time_new_from_timet_with_zone(static_cast<time_t>(from), 0, utc));
    GObjectPtr<ICalTime> interval_end(
        eds().i_cal_time_new_from_timet_with_zone(static_cast<time_t>(to), 0, utc));

    SourceList sources(eds().e_source_registry_list_enabled(registry, E_SOURCE_EXTENSION_CALENDAR));
    // Sorting can change which node is first, so the list is let go before and owned again after.
    // The order also decides whose appointments are kept when max_count cuts the result short.
    sources.reset(g_list_sort(sources.release(),
                              reinterpret_cast<GCompareFunc>(eds().e_source_compare_by_display_name)));
    std::optional<fw::Error> first_failure;
    bool any_read = false;
    // Once the limit is reached no further calendar is opened; a limit of 0 opens none and gives
    // an empty list.
    for (GList* each = sources.get(); each != nullptr && found.size() < options.max_count;
         each = each->next) {
      auto* source = static_cast<ESource*>(each->data);
      // Tested before connecting, so a hidden calendar costs no waiting time.
      if (!options.include_hidden && is_hidden(source)) continue;
      GError* error = nullptr;
      GObjectPtr<EClient> client(eds().e_cal_client_connect_sync(source, E_CAL_CLIENT_SOURCE_TYPE_EVENTS,
                                                                 kConnectSeconds, cancel, &error));
      if (!client) {
        // A calendar that cannot be reached (an online account without network) is left out, unless
        // no calendar at all could be read.
        auto reason = failure("A calendar of this computer could not be opened", error);
        // Only the first reason is kept, for the case that no calendar can be read.
        if (!first_failure) first_failure = std::move(reason);
        // After a cancel the remaining calendars would fail as well, and the caller is no longer
        // waiting.
        if (g_cancellable_is_cancelled(cancel)) break;
        continue;
      }
      // The usual E_CAL_CLIENT() macro would name the type function directly and need the library
      // at link time, so the cast takes the type from the looked-up pointer.
      auto* calendar = G_TYPE_CHECK_INSTANCE_CAST(client.get(), eds().e_cal_client_get_type(), ECalClient);
      // A copy for each calendar: the address added below must not count as the user's in the next
      // one.
      auto addresses = user;
      gchar* own = nullptr;
      // Failure is ignored on purpose, with no error requested: the mail identities alone then
      // decide who the user is.
      if (eds().e_client_get_backend_property_sync(client.get(), E_CAL_BACKEND_PROPERTY_CAL_EMAIL_ADDRESS,
                                                   &own, cancel, nullptr) &&
          own != nullptr && *own != '\0')
        addresses.insert(lower_address(own));
      g_free(own);

      GSList* components = nullptr;
      // Ends the whole call and drops what earlier calendars gave, so a caller never takes a list
      // with unread events for a complete one.
      if (!eds().e_cal_client_get_object_list_sync(calendar, query.get(), &components, cancel, &error))
        return failure("The events of a calendar of this computer could not be read", error);
      // Also set for a calendar without events: an empty answer is still a successful read.
      any_read = true;
      // Made anew for each calendar, so a moved occurrence in one does not hide an occurrence with
      // the same uid in another.
      Expansion run;
      run.calendar_id = text_of(eds().e_source_get_uid(source));
      run.floating = floating;
      run.user_addresses = &addresses;
      run.max_count = options.max_count;
      run.found = &found;
      // A pass of its own before the expansion: a series may stand before its changed occurrences
      // in the list, and add_instance needs the full set from the first call on.
      for (GSList* c = components; c != nullptr; c = c->next) {
        auto* component = static_cast<ICalComponent*>(c->data);
        if (!eds().e_cal_util_component_is_instance(component)) continue;
        // The recurrence id is the start the occurrence had in its series, not its new start,
        // which is what the generated instance is compared with.
        GObjectPtr<ICalTime> recurrence(eds().i_cal_component_get_recurrenceid(component));
        if (recurrence)
          run.detached.insert(
              {text_of(eds().i_cal_component_get_uid(component)), seconds_of(recurrence.get(), floating)});
      }
      // Kept until after the loop, so the components are freed before the function returns with
      // it.
      std::optional<fw::Error> expansion_failure;
      for (GSList* c = components; c != nullptr && found.size() < options.max_count; c = c->next) {
        // Single events go through here as well and come out as one occurrence. The lookup
        // callback gets `calendar` to resolve zones named in the events; `floating` stands in for
        // times without a zone.
        if (!eds().e_cal_recur_generate_instances_sync(
                static_cast<ICalComponent*>(c->data), interval_start.get(), interval_end.get(), add_instance,
                &run, eds().e_cal_client_tzlookup_cb, calendar, floating, cancel, &error)) {
          expansion_failure = failure("The repeating events of a calendar could not be read", error);
          break;
        }
      }
      // Frees the list and drops its reference to each component; the appointments hold their own
      // copies of the texts.
      g_slist_free_full(components, g_object_unref);
      if (expansion_failure) return *expansion_failure;
    }
    // If at least one calendar was read, the failures of others go unreported. If all were skipped
    // as hidden there is no failure, and the list is empty.
    if (!any_read && first_failure) return *first_failure;
    return found;
  }

  std::shared_ptr<Worker> worker_;
  GObjectPtr<ESourceRegistry> registry_;
};

// Owns the worker from the start but opens nothing until a store is requested. Each successful
// request yields a new store with its own registry on the same worker.
class EdsAppointmentManager : public AppointmentManager {
 public:
  explicit EdsAppointmentManager(std::chrono::milliseconds limit)
      : worker_(std::make_shared<Worker>(limit)) {}

  fw::Result<std::shared_ptr<AppointmentStore>> request_store() override {
    // This check comes before any job because eds() dereferences the table without testing it. The
    // library is loaded on the calling thread, outside the time limit.
    if (eds_library() == nullptr)
      return store_error(std::string("The calendar store of this computer could not be opened: ") + kLibrary +
                         " is missing or incomplete");
    struct Opened {
      std::mutex mutex;
      GObjectPtr<ESourceRegistry> registry;
      std::optional<fw::Error> error;
    };
    // Shared with the job for the same reason as Outcome: a registry that opens too late is then
    // released along with this holder.
    auto opened = std::make_shared<Opened>();
    if (!worker_->run([opened](GCancellable* cancel) {
          GError* error = nullptr;
          GObjectPtr<ESourceRegistry> registry(eds().e_source_registry_new_sync(cancel, &error));
          // Without its service the registry still opens, empty; a running store always has its
          // built-in calendar.
          GObjectPtr<ESource> builtin(registry ? eds().e_source_registry_ref_builtin_calendar(registry.get())
                                               : nullptr);
          // Exactly one of `registry` and `error` is set in each of the three cases below.
          std::lock_guard lock(opened->mutex);
          if (registry && builtin)
            opened->registry = std::move(registry);
          else if (registry)
            opened->error = store_error(
                "The calendar store of this computer could not be opened: its service is not running");
          else
            opened->error = failure("The calendar store of this computer could not be opened", error);
        }))
      return timed_out();
    std::lock_guard lock(opened->mutex);
    // The job has run to its end at this point, so a missing registry means that it stored an
    // error.
    if (!opened->registry)
      return opened->error.value_or(store_error("The calendar store could not be opened"));
    // The store takes over the registry and shares the worker, whose thread therefore lives as
    // long as the last of the two owners.
    return std::shared_ptr<AppointmentStore>(
        std::make_shared<EdsStore>(worker_, std::move(opened->registry)));
  }

 private:
  std::shared_ptr<Worker> worker_;
};

}  // namespace

// Starts the worker thread but does not load the library. The limit applies to each call
// separately, and a store keeps the one of the manager that made it.
std::shared_ptr<AppointmentManager> make_eds_appointment_manager(std::chrono::milliseconds time_limit) {
  return std::make_shared<EdsAppointmentManager>(time_limit);
}

}  // namespace tembrio::platform
