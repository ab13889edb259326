#pragma once
// The media players of the user's session as pausing them needs: their list, and asking one to pause.
#include <chrono>
#include <string>
#include <vector>

#include "fw/result.hpp"

namespace tembrio::platform {

class MediaSessions {
 public:
  virtual ~MediaSessions() = default;
  // Every player in the order the session lists them; an error only when the list cannot be had.
  virtual fw::Result<std::vector<std::string>> players() = 0;
  // Asks one player to pause, waiting at most `limit` for its answer.
  virtual fw::Result<void> pause(const std::string& player, std::chrono::milliseconds limit) = 0;
};

}  // namespace tembrio::platform
