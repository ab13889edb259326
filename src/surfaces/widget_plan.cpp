/*
 * Turns the open window labels and the wanted widget list into an ordered list of steps, with the
 * label as the key that joins the two. It touches no window itself; the steps are meant to be
 * carried out in order.
 */
#include "src/surfaces/widget_plan.hpp"

#include <algorithm>
#include <set>

#include "src/context/window_labels.hpp"

namespace tembrio {

std::string widget_label(std::uint32_t id) { return std::string(kWidgetWindowPrefix) + std::to_string(id); }

std::vector<std::string> widget_labels(const std::vector<WidgetWindow>& widgets) {
  std::vector<std::string> labels;
  labels.reserve(widgets.size());
  for (const auto& widget : widgets) labels.push_back(widget_label(widget.id));
  return labels;
}

bool is_widget_label(std::string_view label) { return label.starts_with(kWidgetWindowPrefix); }

std::vector<WidgetStep> plan_widget_sync(const std::vector<std::string>& open_labels,
                                         const std::vector<WidgetWindow>& widgets) {
  const std::vector<std::string> listed = widget_labels(widgets);
  std::vector<WidgetStep> steps;
  std::set<std::string, std::less<>> open;
  for (const auto& label : open_labels) {
    // Labels without the widget prefix get no step, so other windows are left alone.
    if (!is_widget_label(label)) continue;
    if (std::find(listed.begin(), listed.end(), label) == listed.end())
      steps.push_back({WidgetStep::Kind::Destroy, label, {}});
    else
      open.insert(label);
  }
  // With widget-1 and widget-2 open and 2, 3, 3 listed, the steps are destroy 1, update 2, create
  // 3, update 3. listed[i] belongs to widgets[i], as widget_labels keeps the order and adds one
  // label per entry.
  for (std::size_t i = 0; i < widgets.size(); ++i) {
    // A widget listed twice is created once and then updated like any open one.
    const bool exists = !open.insert(listed[i]).second;
    steps.push_back({exists ? WidgetStep::Kind::Update : WidgetStep::Kind::Create, listed[i], widgets[i]});
  }
  return steps;
}

}  // namespace tembrio
