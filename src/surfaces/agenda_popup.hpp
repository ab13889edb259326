#pragma once
// The agenda pop-up: a borderless window beside the tray icon, created hidden at start and never
// destroyed, hidden again when it loses focus.
#include <optional>

#include "fw/app.hpp"
#include "fw/tray.hpp"

namespace tembrio {

// Creates the pop-up hidden unless it exists, so the first click shows a page that has already loaded;
// a failure is silent (the click tries again).
void make_agenda_window(fw::AppHandle& app);

// A click on the icon or on the tray menu's agenda item: hides a shown pop-up; otherwise, unless it was
// hidden by a focus loss less than 350 ms ago, creates or reuses it, places it at the anchor (the icon's
// rectangle; none: the pointer), shows and focuses it. Every failure on the way is silent.
void toggle_agenda(fw::AppHandle& app, std::optional<fw::TrayRect> anchor);

// Hides the pop-up when it exists; failures ignored.
void hide_agenda(fw::AppHandle& app);

// The pop-up lost focus: hides it when it is shown and records when, so the click that took the focus
// away does not open it again.
void hide_agenda_on_blur(fw::AppHandle& app);

// How the pop-up is built.
fw::WindowConfig agenda_window_config(const fw::AppHandle& app);

}  // namespace tembrio
