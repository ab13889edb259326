/*
 * Keeps one stored credential behind the computer's consent check. Reading and saving go through
 * verify_consent, which fetches the main window's handle on the main thread and then runs the
 * dialog on the blocking pool while the caller waits; clearing goes straight to the store.
 * Failures of the store, the verifier or the task become short codes, or false for the
 * availability question. The credential's serialised text is wiped once it has been used.
 */
#include "src/biometric/biometric.hpp"

#include <chrono>
#include <future>
#include <memory>
#include <utility>

#include "src/platform/credential_store.hpp"
#include "src/platform/credential_text.hpp"
#include "src/platform/services.hpp"

namespace tembrio::biometric {
namespace {

using platform::ConsentAvailability;
using platform::ConsentResult;

// The main thread answers at once unless it is busy ending the process.
constexpr auto kMainThreadPatience = std::chrono::seconds(5);

fw::Error code(const char* text) { return fw::Error{text}; }

platform::Services* services_of(fw::AppHandle& app) { return app.state_of<platform::Services>(); }

// Returns shared ownership so that a pool task can keep the verifier alive while it runs; null
// without services or without a verifier.
std::shared_ptr<platform::ConsentVerifier> verifier_of(fw::AppHandle& app) {
  auto* services = services_of(app);
  return services == nullptr ? nullptr : services->consent_verifier;
}

// Borrowed from the services, which keep ownership; null when either is absent.
platform::CredentialStore* store_of(fw::AppHandle& app) {
  auto* services = services_of(app);
  return services == nullptr ? nullptr : services->credentials.get();
}

}  // namespace

bool consent_available(platform::ConsentVerifier& verifier) {
  auto availability = verifier.check_availability();
  return availability && availability.value() == ConsentAvailability::Available;
}

fw::Result<void> request_consent(platform::ConsentVerifier& verifier, const std::string& reason,
                                 std::optional<platform::OwnerWindow> owner) {
  if (!consent_available(verifier)) return code(kUnavailable);
  auto result = owner ? verifier.request_verification_for_window(*owner, reason)
                      : verifier.request_verification(reason);
  if (!result) return code(kUnavailable);
  switch (result.value()) {
    case ConsentResult::Verified:
      return fw::ok();
    case ConsentResult::Canceled:
      return code(kCanceled);
    default:
      return code(kUnavailable);
  }
}

std::optional<platform::OwnerWindow> main_window_handle(fw::AppHandle& app) {
  // Shared with the lambda, so the promise still exists if the wait below gives up and the main
  // thread runs the work later.
  auto answer = std::make_shared<std::promise<std::optional<platform::OwnerWindow>>>();
  auto handle = answer->get_future();
  app.run_on_main_thread([&app, answer] {
    fw::Window* main = app.get_window("main");
    void* native = main == nullptr ? nullptr : main->native_handle();
    answer->set_value(native == nullptr ? std::nullopt : std::optional<platform::OwnerWindow>(native));
  });
  // Running out of time counts as having no window: verify_consent then asks without an owner.
  if (handle.wait_for(kMainThreadPatience) != std::future_status::ready) return std::nullopt;
  return handle.get();
}

fw::Result<void> verify_consent(fw::AppHandle& app, const std::string& reason) {
  auto verifier = verifier_of(app);
  if (!verifier) return code(kUnavailable);
  auto owner = main_window_handle(app);
  // get() holds the calling thread until the user has answered. The task has its own copies of
  // verifier, reason and owner and borrows nothing from this frame.
  auto outcome =
      app.runtime()
          .spawn_blocking([verifier, reason, owner] { return request_consent(*verifier, reason, owner); })
          .get();
  // There are two layers here: outcome says whether the task finished, and the value inside it is
  // the consent result with its own code.
  if (!outcome) return code(kUnavailable);
  return std::move(outcome).value();
}

}  // namespace tembrio::biometric

namespace tembrio::commands {

using biometric::code;
using biometric::kInvalidated;
using biometric::kUnavailable;

fw::Result<fw::Json> biometric_available(fw::AppHandle& app) {
  auto verifier = biometric::verifier_of(app);
  if (!verifier) return fw::Json(false);
  auto outcome =
      app.runtime().spawn_blocking([verifier] { return biometric::consent_available(*verifier); }).get();
  return fw::Json(outcome && outcome.value());
}

fw::Result<fw::Json> biometric_read(fw::AppHandle& app, const std::string& reason) {
  auto* store = biometric::store_of(app);
  if (store == nullptr) return code(kUnavailable);
  // The entry is read first, so a missing or unreadable one is told before any dialog.
  auto found = store->read(biometric::kService, biometric::kUser);
  if (!found) return code(kUnavailable);
  // A read can succeed and still hold no entry. That is kInvalidated, while a read that failed is
  // kUnavailable.
  if (!found.value()) return code(kInvalidated);
  std::string stored = std::move(*found.value());
  if (auto verified = biometric::verify_consent(app, reason); !verified) {
    // The text was held in memory while the dialog was open, so a refusal has to wipe it as well.
    platform::wipe(stored);
    return verified.error();
  }
  auto credential = parse_stored_credential(stored);
  // Wiped before the parse result is tested, so an entry that cannot be parsed is cleared on its
  // way out too.
  platform::wipe(stored);
  if (!credential) return code(kInvalidated);
  // Must be built before the wipe below, or the reply would carry a cleared secret.
  fw::Json reply{{"id", credential.value().id}, {"secret", credential.value().secret}};
  platform::wipe(credential.value().secret);
  return reply;
}

fw::Result<fw::Json> biometric_save(fw::AppHandle& app, const std::string& reason,
                                    const StoredCredential& credential) {
  auto* store = biometric::store_of(app);
  if (auto verified = biometric::verify_consent(app, reason); !verified) return verified.error();
  if (store == nullptr) return code(kUnavailable);
  // Serialised only after consent, so this text does not exist while the dialog is open.
  std::string text = write_stored_credential(credential);
  auto written = store->write(biometric::kService, biometric::kUser, text);
  // Comes ahead of the check on written, so a failed write leaves no text behind either.
  platform::wipe(text);
  if (!written) return code(kUnavailable);
  return fw::Json(nullptr);
}

fw::Result<fw::Json> biometric_clear(fw::AppHandle& app) {
  auto* store = biometric::store_of(app);
  if (store == nullptr) return code(kUnavailable);
  if (!store->remove(biometric::kService, biometric::kUser)) return code(kUnavailable);
  return fw::Json(nullptr);
}

}  // namespace tembrio::commands
