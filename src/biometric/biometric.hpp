#pragma once
// Biometric sign-in's secret on this computer: one credential-store entry, released only after the
// computer's biometric check has confirmed the user. The commands answer three short codes the page
// understands; the store's and the verifier's own texts never reach the page.
#include <optional>
#include <string>
#include <string_view>

#include "fw/app.hpp"
#include "src/lib/commands/records.hpp"
#include "src/platform/consent_verifier.hpp"

namespace tembrio::biometric {

inline constexpr std::string_view kService = "tembrio.biometric";
inline constexpr std::string_view kUser = "credential";

// The error codes of the commands.
inline constexpr const char* kUnavailable = "unavailable";  // no biometric check now, or the store failed
inline constexpr const char* kInvalidated = "invalidated";  // no usable stored credential
inline constexpr const char* kCanceled = "canceled";        // the user dismissed the dialog

// True only when the verifier answers Available.
bool consent_available(platform::ConsentVerifier& verifier);

// Asks for the check (owned by `owner` when there is one) and waits for the user. Fails with a code:
// kUnavailable without a dialog when the check is not available, kCanceled when the user dismissed it,
// kUnavailable for every other outcome.
fw::Result<void> request_consent(platform::ConsentVerifier& verifier, const std::string& reason,
                                 std::optional<platform::OwnerWindow> owner);

// The main window's toolkit window, fetched on the main thread; none without a main window.
std::optional<platform::OwnerWindow> main_window_handle(fw::AppHandle& app);

// request_consent on the blocking pool, owned by the main window; a lost task fails with kUnavailable.
fw::Result<void> verify_consent(fw::AppHandle& app, const std::string& reason);

}  // namespace tembrio::biometric

namespace tembrio::commands {

// true when the check is available for this user; every failure answers false.
fw::Result<fw::Json> biometric_available(fw::AppHandle& app);
// The stored credential in its written form, after the check.
fw::Result<fw::Json> biometric_read(fw::AppHandle& app, const std::string& reason);
// null once the credential is stored, after the check.
fw::Result<fw::Json> biometric_save(fw::AppHandle& app, const std::string& reason,
                                    const StoredCredential& credential);
// null once no credential is stored, also when there was none. Never asks for the check.
fw::Result<fw::Json> biometric_clear(fw::AppHandle& app);

}  // namespace tembrio::commands
