#pragma once
// The framework's "window" plugin: commands a page runs on its own window. The grants decide which window
// may run which of them.
#include <memory>

#include "fw/app.hpp"

namespace fw::plugins {

inline constexpr const char* kWindowCommandsName = "window";

class WindowCommandsPlugin : public Plugin {
 public:
  std::string name() const override { return kWindowCommandsName; }
  bool handle(AppHandle& app, Invoke& call, std::string_view command, const Admission& admission) override;
};

std::unique_ptr<Plugin> window_commands();

}  // namespace fw::plugins
