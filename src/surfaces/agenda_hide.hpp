#pragma once
// What the agenda pop-up does when it loses focus.
#include "fw/app.hpp"

namespace tembrio {

// Hides the "agenda" window when it is shown.
void hide_agenda_on_blur(fw::AppHandle& app);

}  // namespace tembrio
