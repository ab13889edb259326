#pragma once
// A tray that shows nothing and records every change, for display-free tests. Menu items built into it
// are watched, so item changes land in the same call list, in order.
#include <optional>
#include <string>
#include <vector>

#include "fw/tray.hpp"

namespace fw::testing {

class RecordingTray : public Tray {
 public:
  explicit RecordingTray(TrayConfig config) : config_(std::move(config)), icon_(config_.icon) {
    for (const auto& item : config_.menu)
      if (item)
        item->observe([this](const MenuItem& changed) {
          return record("item:" + changed.id() + (changed.enabled() ? ":on:" : ":off:") + changed.text());
        });
  }
  ~RecordingTray() override {
    for (const auto& item : config_.menu)
      if (item) item->observe(nullptr);
  }
  RecordingTray(const RecordingTray&) = delete;
  RecordingTray& operator=(const RecordingTray&) = delete;

  const std::string& id() const override { return config_.id; }
  Result<void> set_icon(std::optional<Icon> icon) override {
    auto r = record(icon ? "set_icon" : "set_icon:none");
    if (r) icon_ = std::move(icon);
    return r;
  }
  Result<void> set_tooltip(const std::string& text) override {
    auto r = record("set_tooltip:" + text);
    if (r) tooltip_ = text;
    return r;
  }

  bool shown() const override { return shown_on_desktop; }

  // What a user's click would deliver.
  void choose(AppHandle& app, const std::string& item_id) {
    if (config_.on_menu_item) config_.on_menu_item(app, item_id);
  }
  void icon_event(AppHandle& app, const TrayIconEvent& event) {
    if (config_.on_icon_event) config_.on_icon_event(app, event);
  }

  const TrayConfig& config() const { return config_; }
  const std::optional<Icon>& icon() const { return icon_; }
  const std::string& tooltip() const { return tooltip_; }

  std::vector<std::string> calls;
  // Prefix of the next call that fails ("set_tooltip", "item:quit"), with an error naming the call.
  std::string fail_next;
  // What shown() answers: off stands for a desktop with no tray.
  bool shown_on_desktop = true;

 private:
  Result<void> record(const std::string& call) {
    calls.push_back(call);
    if (!fail_next.empty() && call.rfind(fail_next, 0) == 0) {
      fail_next.clear();
      return Error{"injected failure of " + call};
    }
    return ok();
  }

  TrayConfig config_;
  std::optional<Icon> icon_;
  std::string tooltip_;
};

}  // namespace fw::testing
