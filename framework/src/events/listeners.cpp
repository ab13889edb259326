/*
 * Keeps the list of page listeners and builds the script that delivers an event to one of them.
 * One mutex guards the list, and each registry method holds it for its whole run, so calls may
 * come from several threads.
 */
#include "events/listeners.hpp"

#include <algorithm>
#include <cctype>

namespace fw::events {

void ListenerRegistry::add(std::string window, std::string event, std::int64_t id) {
  std::lock_guard lock(mutex_);
  // Duplicates are not merged: adding the same triple twice yields two deliveries and needs two
  // removals.
  listeners_.push_back({std::move(window), std::move(event), id});
}

bool ListenerRegistry::remove(std::string_view window, std::string_view event, std::int64_t id) {
  std::lock_guard lock(mutex_);
  auto it = std::find_if(listeners_.begin(), listeners_.end(), [&](const Listener& l) {
    // All three fields must match, so a window cannot remove another window's listener by its id.
    return l.id == id && l.window == window && l.event == event;
  });
  if (it == listeners_.end()) return false;
  listeners_.erase(it);
  return true;
}

void ListenerRegistry::drop_window(std::string_view window) {
  std::lock_guard lock(mutex_);
  std::erase_if(listeners_, [&](const Listener& l) { return l.window == window; });
}

std::vector<Listener> ListenerRegistry::targets(std::string_view event,
                                                std::optional<std::string_view> window) const {
  std::lock_guard lock(mutex_);
  std::vector<Listener> out;
  for (const auto& l : listeners_)
    if (l.event == event && (!window || l.window == *window)) out.push_back(l);
  // Hands out copies, so the caller can run scripts after the lock is released while listeners
  // come and go.
  return out;
}

std::string delivery_script(const Listener& listener, const Json& payload) {
  Json message{{"event", listener.event}, {"id", listener.id}, {"payload", payload}};
  // ASCII-only JSON is also a valid script literal, whatever the payload holds.
  return "window.__FW_IPC__&&window.__FW_IPC__.__deliver(" + std::to_string(listener.id) + "," +
         message.dump(-1, ' ', true, Json::error_handler_t::replace) + ");";
}

}  // namespace fw::events
