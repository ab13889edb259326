/*
 * Gathers its facts from an environment variable, device nodes and X extensions. A check that
 * cannot be made, such as listing a missing /dev/dri, counts as false instead of failing the
 * probe.
 */
#include "graphics_probe.hpp"

#include <X11/Xlib.h>
#include <gdk/gdkx.h>

#include <filesystem>
#include <string_view>
#include <system_error>

namespace fw::gtk {

namespace {

bool has_render_node() {
  std::error_code error;
  for (std::filesystem::directory_iterator it("/dev/dri", error), end; !error && it != end;
       it.increment(error))
    if (it->path().filename().string().rfind("renderD", 0) == 0) return true;
  return false;
}

bool x_extension(Display* display, const char* name) {
  int opcode = 0, event = 0, error = 0;
  return XQueryExtension(display, name, &opcode, &event, &error) != False;
}

}  // namespace

GraphicsFacts probe_graphics() {
  GraphicsFacts facts;
  const char* forced = g_getenv("LIBGL_ALWAYS_SOFTWARE");
  const std::string_view value = forced != nullptr ? forced : "";
  // Unset, empty, "0" and "false" mean not forced; "1" or other text, even "FALSE", means forced.
  facts.software_forced = !value.empty() && value != "0" && value != "false";
  facts.render_node = has_render_node();
  std::error_code error;
  facts.vendor_device = std::filesystem::exists("/dev/nvidia0", error);
  GdkDisplay* display = gdk_display_get_default();
  // The X11 calls below are valid only on an X11 display; elsewhere both facts stay as
  // GraphicsFacts initializes them.
  if (display != nullptr && GDK_IS_X11_DISPLAY(display)) {
    facts.x11 = true;
    Display* x = gdk_x11_display_get_xdisplay(display);
    facts.x11_direct_rendering = x_extension(x, "DRI3") || x_extension(x, "DRI2");
  }
  return facts;
}

}  // namespace fw::gtk
