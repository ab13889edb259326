#pragma once
// What one widget sync does to the open windows, decided without touching them: the stale widget windows
// go first, then each listed widget in list order is updated (open) or created (missing).
#include <string>
#include <string_view>
#include <vector>

#include "src/lib/commands/records.hpp"

namespace tembrio {

struct WidgetStep {
  enum class Kind { Destroy, Update, Create };
  Kind kind = Kind::Create;
  std::string label;
  WidgetWindow widget;  // unused for Destroy
};

std::string widget_label(std::uint32_t id);  // "widget-<id>"
std::vector<std::string> widget_labels(const std::vector<WidgetWindow>& widgets);
// Any window whose label begins with "widget-", "widget-" itself included.
bool is_widget_label(std::string_view label);

std::vector<WidgetStep> plan_widget_sync(const std::vector<std::string>& open_labels,
                                         const std::vector<WidgetWindow>& widgets);

}  // namespace tembrio
