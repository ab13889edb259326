#pragma once
// The framework's "event" commands: listen, unlisten, emit and emit_to from pages.
#include <memory>

#include "events/listeners.hpp"
#include "fw/app.hpp"

namespace fw::events {

class EventPlugin : public Plugin {
 public:
  explicit EventPlugin(std::shared_ptr<ListenerRegistry> registry) : registry_(std::move(registry)) {}
  std::string name() const override { return "event"; }
  bool handle(AppHandle& app, Invoke& call, std::string_view command, const Admission& admission) override;

 private:
  std::shared_ptr<ListenerRegistry> registry_;
};

}  // namespace fw::events
