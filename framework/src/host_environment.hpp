#pragma once
// Pure decisions about the host's surroundings: where the app keeps its data, what the web views say
// they run on.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace fw {

// $XDG_DATA_HOME/<identifier>, or <home>/.local/share/<identifier>; a relative XDG_DATA_HOME is ignored,
// as the XDG base-directory rules say. Null arguments are unset variables. Nothing without an absolute
// home: the web view's cookies and storage never go to a shared folder.
std::optional<std::filesystem::path> app_data_dir_for(std::string_view identifier, const char* xdg_data_home,
                                                      const char* home);

// The engine's user agent with its platform part ("(X11; Linux x86_64)") replaced by `(<platform>)`, or
// added when it has none; unchanged when `platform` is empty.
std::string with_platform(std::string_view user_agent, std::string_view platform);

// What the system offers for drawing web pages with a graphics processor.
struct GraphicsFacts {
  bool software_forced = false;       // LIBGL_ALWAYS_SOFTWARE asks for software GL
  bool render_node = false;           // a DRM render node (/dev/dri/renderD*)
  bool vendor_device = false;         // a GPU driven without DRM (/dev/nvidia0)
  bool x11 = false;                   // the display is an X server
  bool x11_direct_rendering = false;  // that server offers DRI3 or DRI2
};

// True when GL could only be drawn in software (Xvfb, VNC servers, no GPU device). Accelerated
// compositing then loads a software GL into the web process and costs more memory and CPU than the
// engine's own non-GL drawing, so the web views are made without it.
bool software_rendering_only(const GraphicsFacts& facts);

}  // namespace fw
