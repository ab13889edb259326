#pragma once
// The labels of the program's windows. Pages, grants and window events all key on these.
#include <string_view>

namespace tembrio {

inline constexpr std::string_view kMainWindow = "main";
inline constexpr std::string_view kAgendaWindow = "agenda";
// Widget windows are "widget-<id>".
inline constexpr std::string_view kWidgetWindowPrefix = "widget-";

}  // namespace tembrio
