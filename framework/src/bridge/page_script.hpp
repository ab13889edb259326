#pragma once
// The page side of the bridge, added to every web view before the page's own scripts.
#include <string>
#include <string_view>

namespace fw::bridge {

// `token` is the web view's secret: only our own top-level page gets it, so a message without it did not
// come from our page. `window_label` becomes `window.__FW_IPC__.windowLabel`.
std::string bridge_script(std::string_view token, std::string_view window_label);

}  // namespace fw::bridge
