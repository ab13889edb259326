#pragma once
// Asks the calendar consent question in a dialog on the desktop (allow / don't allow).
//
// Test builds only (TEMBRIO_TEST_HOOKS): TEMBRIO_TEST_CALENDAR_CONSENT=allow or =deny answers at once
// without a dialog.
#include <chrono>
#include <memory>

#include "src/platform/store_consent.hpp"

namespace tembrio::platform {

// A question left unanswered for `patience` counts as no answer (nothing is remembered).
std::shared_ptr<ConsentPrompt> make_gtk_consent_prompt(
    std::chrono::milliseconds patience = std::chrono::minutes(10));

}  // namespace tembrio::platform
