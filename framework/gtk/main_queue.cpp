/*
 * Hands work to GLib as a one-shot idle source, carried through the C callbacks as a
 * heap-allocated std::function.
 */
#include "main_queue.hpp"

#include <glib.h>

namespace fw::gtk {

void queue_on_main_context(std::function<void()> work) {
  auto* job = new std::function<void()>(std::move(work));  // NOLINT: owned by GLib until run
  g_idle_add_full(
      G_PRIORITY_DEFAULT,
      [](gpointer data) -> gboolean {
        (*static_cast<std::function<void()>*>(data))();
        return G_SOURCE_REMOVE;
      },
      job,
      [](gpointer data) {
        // GLib calls this when it drops the source, after the run.
        delete static_cast<std::function<void()>*>(data);  // NOLINT(cppcoreguidelines-owning-memory)
      });
}

}  // namespace fw::gtk
