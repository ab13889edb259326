#pragma once
// The notification plugin: desktop notifications with action buttons. Permission is always granted. A
// click on a button, or on the notification itself (action id "default"), reaches the window that sent it
// as the event "notification://action-performed" with {"id": the page's id, "actionId": the button's id}.
#include <memory>

#include "fw/app.hpp"

namespace fw::plugins {

// The plugin on the desktop's notification service; defined by the platform backend.
std::unique_ptr<Plugin> notification();

}  // namespace fw::plugins
