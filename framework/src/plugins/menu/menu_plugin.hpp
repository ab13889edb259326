#pragma once
// The framework's "menu" commands: "new", "append" and "set_as_app_menu" build a window's menu from the
// page; the toolkit shows it through a MenuPresenter. Every other menu command is refused as not
// supported.
//
// A chosen item is told to the window that shows the menu (the one that called "set_as_app_menu"), as
// the event "menu://item-chosen" with {id}. "set_as_app_menu" shows the menu as built at that moment;
// entries appended later appear when it is set again. Setting a window's menu again replaces its bar and
// forgets whatever else that window's page had made.
#include <memory>
#include <string>

#include "fw/app.hpp"
#include "plugins/menu/menu_model.hpp"

namespace fw::plugins::menu {

inline constexpr const char* kItemChosenEvent = "menu://item-chosen";

class MenuPresenter {
 public:
  virtual ~MenuPresenter() = default;
  // Main thread. Shows `menu` (its children are the bar's entries) at the top of `window`.
  virtual Result<void> show_app_menu(AppHandle& app, const std::string& window, const MenuNode& menu) = 0;
};

// What the toolkit calls when the user chooses an item, by click or accelerator.
void item_chosen(AppHandle& app, const std::string& window, const std::string& id);

class MenuPlugin : public Plugin {
 public:
  explicit MenuPlugin(std::unique_ptr<MenuPresenter> presenter) : presenter_(std::move(presenter)) {}
  std::string name() const override { return "menu"; }
  bool handle(AppHandle& app, Invoke& call, std::string_view command, const Admission& admission) override;

  // Main thread only.
  const MenuModel& model() const { return model_; }

 private:
  Result<Json> run(AppHandle& app, const Invoke& call, std::string_view command);

  std::unique_ptr<MenuPresenter> presenter_;
  MenuModel model_;
};

}  // namespace fw::plugins::menu
