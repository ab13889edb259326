/*
 * Works out the data folder, the user agent and the rendering mode from the arguments alone,
 * reading no environment or device itself, so the same input gives the same answer.
 */
#include "host_environment.hpp"

namespace fw {

std::optional<std::filesystem::path> app_data_dir_for(std::string_view identifier, const char* xdg_data_home,
                                                      const char* home) {
  std::filesystem::path base;
  if (xdg_data_home != nullptr && std::filesystem::path(xdg_data_home).is_absolute()) {
    base = xdg_data_home;
  } else if (home != nullptr && std::filesystem::path(home).is_absolute()) {
    base = std::filesystem::path(home) / ".local" / "share";
  } else {
    return std::nullopt;
  }
  return base / std::string(identifier);
}

std::string with_platform(std::string_view user_agent, std::string_view platform) {
  if (platform.empty()) return std::string(user_agent);
  const std::string token = "(" + std::string(platform) + ")";
  auto open = user_agent.find('(');
  // With platform "Foo", "A/1 (X11; Linux) B/2" becomes "A/1 (Foo) B/2". An opening bracket that
  // is never closed counts as no platform part, so the token is appended.
  auto close = open == std::string_view::npos ? open : user_agent.find(')', open);
  if (close == std::string_view::npos) {
    std::string out(user_agent);
    if (!out.empty()) out += ' ';
    return out + token;
  }
  return std::string(user_agent.substr(0, open)) + token + std::string(user_agent.substr(close + 1));
}

// The order of the tests matters: forced software wins over any device, and a vendor device counts
// as a GPU even without a render node.
bool software_rendering_only(const GraphicsFacts& facts) {
  if (facts.software_forced) return true;
  if (facts.vendor_device) return false;
  if (!facts.render_node) return true;
  // An X server without direct rendering hands every client an indirect, software context.
  return facts.x11 && !facts.x11_direct_rendering;
}

}  // namespace fw
