#pragma once
// The framework's "app" queries: who the program is (from the context) and what this framework offers.
//
// "bundle_type" answers null: the host runs as built, not from an installer package, so it has no
// package kind to report. Listeners for the application's own life-cycle events are not offered here;
// "register_listener" and "remove_listener" answer as not supported.
#include <memory>
#include <string_view>

#include "fw/app.hpp"

namespace fw::plugins {

inline constexpr std::string_view kFrameworkVersion = "0.1.0";

class AppPlugin : public Plugin {
 public:
  std::string name() const override { return "app"; }
  bool handle(AppHandle& app, Invoke& call, std::string_view command, const Admission& admission) override;
};

}  // namespace fw::plugins
