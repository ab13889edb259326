#pragma once
// The operating-system side of the single-instance rule: a per-user lock file that the running instance
// holds (the kernel drops it when the process ends) and a Unix socket on which it takes launches.
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <thread>

#include "fw/result.hpp"
#include "platform/posix/unique_fd.hpp"
#include "plugins/single_instance/launch_message.hpp"

namespace fw::single_instance {

struct InstancePaths {
  std::filesystem::path lock;
  std::filesystem::path socket;
};

// "$XDG_RUNTIME_DIR/<identifier>-sim.lock" and "...-sim.sock" when that folder is ours and closed to
// others; otherwise the private folder "<cache>/<identifier>" (XDG_CACHE_HOME or ~/.cache; mode 0700,
// ours, not a link) holds them.
Result<InstancePaths> instance_paths(std::string_view identifier);

// The lock's descriptor when this process now holds the lock; nothing when another process holds it.
Result<std::optional<UniqueFd>> try_lock(const std::filesystem::path& lock_file);

// A listening socket at `path`. Only the lock holder calls this, so a file left there is stale.
Result<UniqueFd> listen_at(const std::filesystem::path& path);

struct HandOverLimits {
  int connect_attempts = 40;
  std::chrono::milliseconds connect_interval{25};
  std::chrono::milliseconds answer_timeout{10000};
};

// Sends `message` to the running instance and waits until it reports the launch handled.
Result<void> hand_over(const std::filesystem::path& socket, const Bytes& message,
                       const HandOverLimits& limits);

// One accepted peer, answered once its launch has been handled. Dropped unanswered, the peer sees the
// connection close and knows the hand-over failed.
class Peer {
 public:
  explicit Peer(UniqueFd fd) : fd_(std::move(fd)) {}
  void answer_handled();

 private:
  UniqueFd fd_;
};

// Accepts launches on a listening socket on its own thread. Peers of another user and malformed, truncated,
// oversized or slow messages are dropped without an answer.
class LaunchListener {
 public:
  using OnLaunch = std::function<void(Launch, std::shared_ptr<Peer>)>;

  LaunchListener(UniqueFd listening, OnLaunch on_launch);
  ~LaunchListener();  // stops and joins
  LaunchListener(const LaunchListener&) = delete;
  LaunchListener& operator=(const LaunchListener&) = delete;

 private:
  void loop();
  std::optional<Launch> read_launch(int peer);

  UniqueFd listening_;
  UniqueFd wake_;  // eventfd that ends the loop
  OnLaunch on_launch_;
  std::thread thread_;
};

}  // namespace fw::single_instance
