#pragma once
// Work for the main thread, from any thread, at any time.
#include <functional>

namespace fw::gtk {

// Queues `work` as an idle source of the default main context, so it runs on the thread that iterates that
// context (the event loop's) and never on the caller's, even while no loop is running. Work queued after
// the loop has ended never runs.
void queue_on_main_context(std::function<void()> work);

}  // namespace fw::gtk
