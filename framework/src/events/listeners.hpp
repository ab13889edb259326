#pragma once
// Which page listens to which event. The handler functions live in the page; the host keeps only
// (window, event, id) so an emit reaches just the web views that listen.
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fw/invoke.hpp"

namespace fw::events {

struct Listener {
  std::string window;
  std::string event;
  std::int64_t id = 0;
};

class ListenerRegistry {
 public:
  void add(std::string window, std::string event, std::int64_t id);
  bool remove(std::string_view window, std::string_view event, std::int64_t id);
  // A closed window, or a page that was replaced by a new document.
  void drop_window(std::string_view window);
  // Listeners of `event`; only those of `window` when given.
  std::vector<Listener> targets(std::string_view event, std::optional<std::string_view> window) const;

 private:
  mutable std::mutex mutex_;
  std::vector<Listener> listeners_;
};

// Script run in a listening page: hands {event, id, payload} to its handler.
std::string delivery_script(const Listener& listener, const Json& payload);

}  // namespace fw::events
