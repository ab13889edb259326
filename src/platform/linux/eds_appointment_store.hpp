#pragma once
// The appointment store on the desktop's own calendar store (evolution-data-server): the calendars that
// the desktop's calendar, mail client and online accounts keep. Read only. A repeating event gives its
// occurrences in the range; a calendar switched off in the desktop's calendar counts as hidden. The
// user's answer to an invitation is read from the attendee line that carries one of the user's own
// addresses (the mail identities and the calendar's own address).
#include <chrono>
#include <memory>

#include "src/platform/appointment_store.hpp"

namespace tembrio::platform {

// Every call waits at most `time_limit` for the store and then fails with a clear error, so a hung
// store never freezes the caller.
std::shared_ptr<AppointmentManager> make_eds_appointment_manager(
    std::chrono::milliseconds time_limit = std::chrono::seconds(20));

}  // namespace tembrio::platform
