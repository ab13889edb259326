/*
 * Asks the desktop's fingerprint service over the system D-Bus whether a finger can be checked,
 * and runs such a check behind a dialog the user can cancel. A request opens a private Session,
 * finds the default reader, subscribes to its signals, claims it, starts the verification and then
 * shows the dialog. From there the calling thread blocks in a loop that runs the session's main
 * context, where signal callbacks and the cancel button write into a shared Heard that the loop
 * reads. Subscribing has to come before the claim and the start, so that an early report is not
 * lost. On the way out the destructors undo the steps in reverse: dialog, claim, then connection
 * and context.
 */
#include "src/platform/linux/fprint_consent_verifier.hpp"

#include <gio/gio.h>

#include <atomic>
#include <deque>
#include <optional>
#include <string>
#include <utility>

#include "src/platform/linux/gobject_ptr.hpp"
#include "src/platform/linux/touch_dialog.hpp"

namespace tembrio::platform {
namespace {

constexpr const char* kName = "net.reactivated.Fprint";
constexpr const char* kManagerPath = "/net/reactivated/Fprint/Manager";
constexpr const char* kManager = "net.reactivated.Fprint.Manager";
constexpr const char* kDevice = "net.reactivated.Fprint.Device";
// Prefix of the service's error names; Answer::is appends the short name, so "NoSuchDevice" is
// compared as "net.reactivated.Fprint.Error.NoSuchDevice".
constexpr const char* kError = "net.reactivated.Fprint.Error.";

struct VariantUnref {
  void operator()(GVariant* value) const { g_variant_unref(value); }
};
using VariantPtr = std::unique_ptr<GVariant, VariantUnref>;

// A method call's answer: the reply, or the D-Bus error's name (empty when there is none) and text.
struct Answer {
  VariantPtr reply;
  // Also empty when the call failed locally, for example on a timeout, so test for failure with
  // the bool conversion and not with this field.
  std::string error_name;
  std::string message;
  explicit operator bool() const { return reply != nullptr; }
  bool is(const char* fprint_error) const { return error_name == std::string(kError) + fprint_error; }
};

// Takes ownership of both arguments: the reply goes into the Answer and the error is freed here
// after its text is copied.
Answer answer_of(GVariant* reply, GError* error) {
  Answer answer{VariantPtr(reply), {}, {}};
  if (error != nullptr) {
    // The name has to be read before the strip below, because for an error type GLib has no
    // mapping for, the name is carried only in the message prefix that the strip removes.
    if (gchar* name = g_dbus_error_get_remote_error(error); name != nullptr) {
      answer.error_name = name;
      g_free(name);
    }
    g_dbus_error_strip_remote_error(error);
    answer.message = error->message;
    g_error_free(error);
  }
  return answer;
}

// Groups the failures that mean there is nothing to talk to: the bus cannot supply the service,
// the name has no owner, or the service knows no reader. Callers turn all three into
// DeviceNotPresent.
bool service_missing(const Answer& answer) {
  return answer.error_name == "org.freedesktop.DBus.Error.ServiceUnknown" ||
         answer.error_name == "org.freedesktop.DBus.Error.NameHasNoOwner" || answer.is("NoSuchDevice");
}

// What the verification's own thread hears while it waits: the reader's reports, the service going away,
// the user's cancel (from the windows' thread).
struct Heard {
  // Takes its own reference, so the dialog's cancel callback can still wake the context if its
  // copy of the HeardPtr outlives the Session.
  explicit Heard(GMainContext* c) : context(g_main_context_ref(c)) {}
  ~Heard() { g_main_context_unref(context); }
  Heard(const Heard&) = delete;
  Heard& operator=(const Heard&) = delete;

  GMainContext* context;
  // Atomic because another thread sets it. The two fields below need no lock: they are written by
  // signal callbacks, which run while the verifying thread iterates the context.
  std::atomic<bool> canceled{false};
  std::deque<std::pair<std::string, bool>> statuses;  // (result, done)
  bool service_gone = false;
};
using HeardPtr = std::shared_ptr<Heard>;

// One conversation with the service on a connection and a main context of its own, so its signals reach
// only this thread.
class Session {
 public:
  explicit Session(std::chrono::milliseconds limit)
      : limit_ms_(static_cast<int>(limit.count())), context_(g_main_context_new()) {
    // GLib delivers signals and async results to the context that is the thread's default when the
    // subscription or call is made, so this must come before connect and listen. The pop in the
    // destructor must happen on the same thread, which ties a Session to the thread that created
    // it.
    g_main_context_push_thread_default(context_);
  }
  ~Session() {
    for (guint id : subscriptions_) g_dbus_connection_signal_unsubscribe(connection_.get(), id);
    if (connection_) g_dbus_connection_close(connection_.get(), nullptr, nullptr, nullptr);
    connection_.reset();
    // Runs what is still queued without blocking, such as the destroy notifies that free the
    // subscriptions' HeardPtr copies. It must come before the context is popped and released.
    while (g_main_context_iteration(context_, FALSE)) {
    }
    g_main_context_pop_thread_default(context_);
    g_main_context_unref(context_);
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  GMainContext* context() const { return context_; }

  // False when there is no system bus to reach (then there is no service either).
  bool connect() {
    GError* error = nullptr;
    gchar* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SYSTEM, nullptr, &error);
    if (address == nullptr) {
      g_error_free(error);
      return false;
    }
    // Lives on this stack frame and is written by the async callback, so connect must not return
    // before that callback has run.
    struct Pending {
      GDBusConnection* connection = nullptr;
      bool done = false;
    } pending;
    GCancellable* cancel = g_cancellable_new();
    g_dbus_connection_new_for_address(
        address,
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, cancel,
        [](GObject*, GAsyncResult* result, gpointer data) {
          auto* p = static_cast<Pending*>(data);
          p->connection = g_dbus_connection_new_for_address_finish(result, nullptr);
          p->done = true;
        },
        &pending);
    g_free(address);
    // On a timeout the attempt is cancelled, not abandoned. The second wait has no limit because
    // GLib still calls back after a cancel, and that callback writes to `pending`.
    if (!iterate_until([&] { return pending.done; }, limit_ms_)) g_cancellable_cancel(cancel);
    iterate_until([&] { return pending.done; }, -1);
    g_object_unref(cancel);
    connection_.reset(pending.connection);
    return connection_ != nullptr;
  }

  Answer call(const std::string& path, const char* interface, const char* method, GVariant* parameters,
              const char* reply_type, const char* destination = kName) {
    // Blocks without running the session's context, so signals that arrive meanwhile stay queued
    // until the next iterate_until. The limit applies to this one call, not to a whole request. A
    // reply of another type than `reply_type` comes back as an error, which is why callers can
    // unpack a reply without checking its type.
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_sync(connection_.get(), destination, path.c_str(), interface,
                                                  method, parameters, G_VARIANT_TYPE(reply_type),
                                                  G_DBUS_CALL_FLAGS_NONE, limit_ms_, nullptr, &error);
    return answer_of(reply, error);
  }

  // Reports of the reader at `device`, sent by the service's own connection only: anyone else on the
  // bus could send a signal of that name.
  void listen(const std::string& owner, const std::string& device, const HeardPtr& heard) {
    // `owner` is the service's unique bus name, and the sender filter compares against it.
    subscriptions_.push_back(g_dbus_connection_signal_subscribe(
        connection_.get(), owner.c_str(), kDevice, "VerifyStatus", device.c_str(), nullptr,
        G_DBUS_SIGNAL_FLAGS_NONE,
        [](GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*, GVariant* parameters,
           gpointer data) {
          // g_variant_get needs a matching type, so a signal of another shape is dropped here.
          if (!g_variant_is_of_type(parameters, G_VARIANT_TYPE("(sb)"))) return;
          const gchar* result = nullptr;
          gboolean done = FALSE;
          // "&s" lends a pointer into `parameters`; emplace_back copies the text before the
          // signal's data goes away.
          g_variant_get(parameters, "(&sb)", &result, &done);
          (*static_cast<HeardPtr*>(data))->statuses.emplace_back(result, done != FALSE);
        },
        // NOLINTBEGIN(cppcoreguidelines-owning-memory): handed to GLib, freed by its destroy notify
        new HeardPtr(heard), [](gpointer data) { delete static_cast<HeardPtr*>(data); }));
    // The bus itself sends this signal, and the match on its first argument limits it to the
    // service's name. Any change of owner counts as gone, a restart included, since a new process
    // knows nothing of the claim.
    subscriptions_.push_back(g_dbus_connection_signal_subscribe(
        connection_.get(), "org.freedesktop.DBus", "org.freedesktop.DBus", "NameOwnerChanged",
        "/org/freedesktop/DBus", kName, G_DBUS_SIGNAL_FLAGS_NONE,
        [](GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*, GVariant*,
           gpointer data) { (*static_cast<HeardPtr*>(data))->service_gone = true; },
        new HeardPtr(heard), [](gpointer data) { delete static_cast<HeardPtr*>(data); }));
    // NOLINTEND(cppcoreguidelines-owning-memory)
  }

  // Runs the context until `done` holds, or until `limit_ms` passes (-1: no limit). False on timeout.
  template <class Done>
  bool iterate_until(Done done, int limit_ms) {
    // Set by the timer callback, which runs inside the loop below on this same thread. `done` is
    // tested before each blocking iteration, so a condition that already holds returns at once.
    bool late = false;
    GSource* timer = nullptr;
    if (limit_ms >= 0) {
      timer = g_timeout_source_new(static_cast<guint>(limit_ms));
      g_source_set_callback(
          timer,
          [](gpointer data) {
            *static_cast<bool*>(data) = true;
            return G_SOURCE_REMOVE;
          },
          &late, nullptr);
      g_source_attach(timer, context_);
    }
    while (!done() && !late) g_main_context_iteration(context_, TRUE);
    if (timer != nullptr) {
      // Removes the timer if it has not fired, as it points at the local `late`. After it has
      // fired this does nothing more, and the unref drops the reference from its creation.
      g_source_destroy(timer);
      g_source_unref(timer);
    }
    // If the condition came true in the same pass as the timer, it counts as success.
    return !late || done();
  }

  int limit_ms() const { return limit_ms_; }

 private:
  int limit_ms_;
  GMainContext* context_;
  // Null until connect succeeds; the calls and subscriptions need it set.
  GObjectPtr<GDBusConnection> connection_;
  std::vector<guint> subscriptions_;
};

// The default reader's object path, or the availability that says why there is none to use.
struct Reader {
  std::string path;
  // When this is set, `path` is empty and must not be used.
  std::optional<ConsentAvailability> unusable;
};

// Splits failures in two: known reasons become an `unusable` value, while anything else, such as a
// timeout, becomes an Error with the service's text. It does not claim the reader, so a reader in
// use elsewhere is not noticed here.
fw::Result<Reader> find_reader(Session& session) {
  if (!session.connect()) return Reader{{}, ConsentAvailability::DeviceNotPresent};
  Answer device = session.call(kManagerPath, kManager, "GetDefaultDevice", nullptr, "(o)");
  if (!device) {
    if (service_missing(device)) return Reader{{}, ConsentAvailability::DeviceNotPresent};
    if (device.is("PermissionDenied")) return Reader{{}, ConsentAvailability::DisabledByPolicy};
    return fw::Error{"The fingerprint service did not name its reader: " + device.message};
  }
  const gchar* path = nullptr;
  g_variant_get(device.reply.get(), "(&o)", &path);
  Reader reader{path, std::nullopt};
  // An empty user name is the caller's own.
  Answer fingers =
      session.call(reader.path, kDevice, "ListEnrolledFingers", g_variant_new("(s)", ""), "(as)");
  if (!fingers) {
    if (fingers.is("NoEnrolledPrints")) return Reader{{}, ConsentAvailability::NotConfiguredForUser};
    if (fingers.is("PermissionDenied")) return Reader{{}, ConsentAvailability::DisabledByPolicy};
    if (service_missing(fingers)) return Reader{{}, ConsentAvailability::DeviceNotPresent};
    return fw::Error{"The fingerprint service did not list the enrolled fingers: " + fingers.message};
  }
  GVariant* list = g_variant_get_child_value(fingers.reply.get(), 0);
  // An empty list means the same as the NoEnrolledPrints error above.
  const bool none = g_variant_n_children(list) == 0;
  g_variant_unref(list);
  if (none) return Reader{{}, ConsentAvailability::NotConfiguredForUser};
  return reader;
}

// Used only for the reasons find_reader puts in `unusable`, and Available is never one of them.
ConsentResult as_result(ConsentAvailability availability) {
  switch (availability) {
    case ConsentAvailability::DeviceNotPresent:
      return ConsentResult::DeviceNotPresent;
    case ConsentAvailability::NotConfiguredForUser:
      return ConsentResult::NotConfiguredForUser;
    case ConsentAvailability::DisabledByPolicy:
      return ConsentResult::DisabledByPolicy;
    case ConsentAvailability::DeviceBusy:
      return ConsentResult::DeviceBusy;
    case ConsentAvailability::Available:
      break;
  }
  return ConsentResult::Verified;
}

// Holds the reader from a successful Claim to its Release, stopping a verification first.
class Claim {
 public:
  Claim(Session& session, std::string path) : session_(session), path_(std::move(path)) {}
  ~Claim() {
    if (verifying) session_.call(path_, kDevice, "VerifyStop", nullptr, "()");
    session_.call(path_, kDevice, "Release", nullptr, "()");
  }
  Claim(const Claim&) = delete;
  Claim& operator=(const Claim&) = delete;

  Answer start_verify() {
    Answer started = session_.call(path_, kDevice, "VerifyStart", g_variant_new("(s)", "any"), "()");
    // A failed start leaves this false, so no VerifyStop is sent for a verification that never
    // ran.
    verifying = static_cast<bool>(started);
    return started;
  }
  void stop_verify() {
    if (verifying) session_.call(path_, kDevice, "VerifyStop", nullptr, "()");
    verifying = false;
  }

 private:
  Session& session_;
  std::string path_;
  bool verifying = false;
};

class FprintConsentVerifier : public ConsentVerifier {
 public:
  explicit FprintConsentVerifier(FprintOptions options) : options_(options) {}

  // DeviceBusy is not reported from here; it comes to light only when a request tries to claim the
  // reader.
  fw::Result<ConsentAvailability> check_availability() override {
    Session session(options_.call_limit);
    auto reader = find_reader(session);
    if (!reader) return reader.error();
    return reader.value().unusable.value_or(ConsentAvailability::Available);
  }

  fw::Result<ConsentResult> request_verification_for_window(OwnerWindow owner,
                                                            const std::string& message) override {
    return verify(owner, message);
  }

  fw::Result<ConsentResult> request_verification(const std::string& message) override {
    return verify(nullptr, message);
  }

 private:
  // Failures up to the start of the verification return before any dialog is shown. Once it is up,
  // there is no time limit on the user.
  fw::Result<ConsentResult> verify(OwnerWindow owner, const std::string& message) {
    Session session(options_.call_limit);
    auto reader = find_reader(session);
    if (!reader) return reader.error();
    if (reader.value().unusable) return as_result(*reader.value().unusable);
    const std::string& path = reader.value().path;

    // find_reader's calls let the bus start the service on demand, so by now its name should have
    // an owner; GetNameOwner alone would not start it.
    Answer owner_name = session.call("/org/freedesktop/DBus", "org.freedesktop.DBus", "GetNameOwner",
                                     g_variant_new("(s)", kName), "(s)", "org.freedesktop.DBus");
    if (!owner_name) return ConsentResult::DeviceNotPresent;
    const gchar* unique = nullptr;
    g_variant_get(owner_name.reply.get(), "(&s)", &unique);
    auto heard = std::make_shared<Heard>(session.context());
    session.listen(unique, path, heard);

    Answer claimed = session.call(path, kDevice, "Claim", g_variant_new("(s)", ""), "()");
    if (!claimed) {
      if (claimed.is("AlreadyInUse")) return ConsentResult::DeviceBusy;
      if (claimed.is("PermissionDenied")) return ConsentResult::DisabledByPolicy;
      if (service_missing(claimed)) return ConsentResult::DeviceNotPresent;
      return fw::Error{"The fingerprint reader could not be claimed: " + claimed.message};
    }
    Claim claim(session, path);
    if (Answer started = claim.start_verify(); !started) {
      if (started.is("NoEnrolledPrints")) return ConsentResult::NotConfiguredForUser;
      return fw::Error{"The fingerprint reader did not start: " + started.message};
    }

    TouchDialog dialog(owner, message, [heard] {
      // The flag must be set before the wakeup. The other way round, the waiting thread could
      // wake, still see false and block again.
      heard->canceled = true;
      g_main_context_wakeup(heard->context);
    });
    int misses = 0;
    while (true) {
      session.iterate_until(
          [&] { return heard->canceled || heard->service_gone || !heard->statuses.empty(); }, -1);
      // Cancel is tested first, so it wins over a match that is already queued.
      if (heard->canceled) return ConsentResult::Canceled;
      if (heard->service_gone) return ConsentResult::DeviceNotPresent;
      // Copies the report, because pop_front destroys the original. Reports are handled one per
      // pass, in the order they arrived.
      auto [result, done] = heard->statuses.front();
      heard->statuses.pop_front();
      if (result == "verify-match") return ConsentResult::Verified;
      if (result == "verify-disconnected") return ConsentResult::DeviceNotPresent;
      if (result == "verify-unknown-error") return fw::Error{"The fingerprint reader failed."};
      // Only real mismatches count; a request to scan again does not. With `attempts` at 3, the
      // first two misses go on to the restart below and the third returns RetriesExhausted.
      if (result == "verify-no-match" && ++misses >= options_.attempts)
        return ConsentResult::RetriesExhausted;
      // A scan to repeat (or a miss with tries left): a finished verification is started again.
      if (done) {
        // The finished verification has to be stopped before the next VerifyStart. While `done` is
        // false the reader is still scanning, and the loop just waits for its next report.
        claim.stop_verify();
        if (Answer again = claim.start_verify(); !again)
          return fw::Error{"The fingerprint reader did not start again: " + again.message};
      }
    }
  }

  FprintOptions options_;
};

}  // namespace

// The verifier keeps nothing but the options; each check or request opens and closes a Session of
// its own.
std::shared_ptr<ConsentVerifier> make_fprint_consent_verifier(FprintOptions options) {
  return std::make_shared<FprintConsentVerifier>(options);
}

}  // namespace tembrio::platform
