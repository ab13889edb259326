/*
 * Turns GIO's launch call into a Result and supplies it to the opener plugin as the way to open an
 * address. In builds with FW_TEST_HOOKS, a non-empty record file variable takes the place of the
 * launch.
 */
#include "external_open.hpp"

#include <gio/gio.h>

#include <cstdlib>
#include <fstream>

#include "plugins/opener/opener.hpp"

namespace fw::gtk {

Result<void> open_external(const std::string& url) {
#ifdef FW_TEST_HOOKS
  // Tests: the address is recorded instead of opened.
  if (const char* record = std::getenv("FW_OPENER_RECORD_FILE"); record != nullptr && *record != '\0') {
    std::ofstream out(record, std::ios::app);
    out << url << '\n';
    if (!out) return Error{"cannot record the opened url"};
    return ok();
  }
#endif
  GError* error = nullptr;
  if (!g_app_info_launch_default_for_uri(url.c_str(), nullptr, &error)) {
    std::string text = error != nullptr ? error->message : "no handler for this address";
    // The message is copied into text first, because clearing the error frees it.
    g_clear_error(&error);
    return Error{text};
  }
  return ok();
}

}  // namespace fw::gtk

namespace fw::plugins {

std::unique_ptr<Plugin> opener(OpenerSettings settings) {
  return std::make_unique<OpenerPlugin>(&fw::gtk::open_external, settings);
}

}  // namespace fw::plugins
