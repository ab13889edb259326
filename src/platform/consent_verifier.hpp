#pragma once
// Confirms that the person at the computer is its user, by the computer's own biometric check, with the
// answers the product's biometric sign-in was written against.
#include <string>

#include "fw/result.hpp"

namespace tembrio::platform {

enum class ConsentAvailability {
  Available,
  DeviceNotPresent,
  NotConfiguredForUser,
  DisabledByPolicy,
  DeviceBusy
};

enum class ConsentResult {
  Verified,
  DeviceNotPresent,
  NotConfiguredForUser,
  DisabledByPolicy,
  DeviceBusy,
  RetriesExhausted,
  Canceled,
};

// The toolkit's window object that owns the verification dialog (fw::Window::native_handle).
using OwnerWindow = void*;

class ConsentVerifier {
 public:
  virtual ~ConsentVerifier() = default;
  // Whether a verification could be asked for now. A failure carries a text for the log only.
  virtual fw::Result<ConsentAvailability> check_availability() = 0;
  // Shows `message` in a dialog owned by `owner` and waits, with no time limit, for the user's answer.
  virtual fw::Result<ConsentResult> request_verification_for_window(OwnerWindow owner,
                                                                    const std::string& message) = 0;
  // The same, in a dialog of its own.
  virtual fw::Result<ConsentResult> request_verification(const std::string& message) = 0;
};

}  // namespace tembrio::platform
