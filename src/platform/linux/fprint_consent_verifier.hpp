#pragma once
// The computer's biometric check on the desktop's fingerprint service (fprintd, on the system bus): its
// default reader, the user's enrolled fingers, and one verification at a time while our dialog waits.
// Every call to the service is time-limited; the verification itself waits for the user, who can always
// cancel it, and the reader is released whatever the outcome.
#include <chrono>
#include <memory>

#include "src/platform/consent_verifier.hpp"

namespace tembrio::platform {

struct FprintOptions {
  std::chrono::milliseconds call_limit = std::chrono::seconds(5);
  int attempts = 3;  // scans that may fail to match before the verification gives up
};

std::shared_ptr<ConsentVerifier> make_fprint_consent_verifier(FprintOptions options = {});

}  // namespace tembrio::platform
