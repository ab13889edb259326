#pragma once
// Media players for unit tests: the list (or its failure), which players fail to pause, and the calls.
#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "src/platform/media_sessions.hpp"

namespace tembrio::platform {

class FakeMediaSessions : public MediaSessions {
 public:
  struct Call {
    std::string player;
    std::chrono::milliseconds limit;
  };

  std::vector<std::string> listed;
  std::optional<std::string> list_error;
  std::map<std::string, std::string> pause_errors;  // player -> its error

  fw::Result<std::vector<std::string>> players() override {
    if (list_error) return fw::Error{*list_error};
    return listed;
  }
  fw::Result<void> pause(const std::string& player, std::chrono::milliseconds limit) override {
    std::lock_guard lock(mutex_);
    calls_.push_back({player, limit});
    if (auto failed = pause_errors.find(player); failed != pause_errors.end())
      return fw::Error{failed->second};
    return fw::ok();
  }
  std::vector<Call> calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<Call> calls_;
};

}  // namespace tembrio::platform
