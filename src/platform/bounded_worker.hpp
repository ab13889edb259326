#pragma once
// Runs slow platform calls one at a time on a helper thread and waits for each at most a time limit, so a
// caller on the main thread never freezes the windows. A job that overruns is told to cancel; a job still
// queued behind it when its own wait ends is dropped without running, so no late write lands after the
// caller was told it failed.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "fw/result.hpp"

namespace tembrio::platform {

class BoundedWorker {
 public:
  // `cancel` is called (from the waiting thread) when the job overran its limit while running. A job may
  // end after `run` has returned, so it must own everything it touches.
  struct Job {
    std::function<void()> run;
    std::function<void()> cancel;
  };

  BoundedWorker();
  ~BoundedWorker();  // cancels what runs, drops what waits, joins
  BoundedWorker(const BoundedWorker&) = delete;
  BoundedWorker& operator=(const BoundedWorker&) = delete;

  // True when the job ran to its end within `limit`; false when the wait ended first (the job was then
  // cancelled, or dropped if it had not started).
  bool run(Job job, std::chrono::milliseconds limit);

 private:
  struct Pending;
  void loop();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::shared_ptr<Pending>> queue_;
  std::shared_ptr<Pending> running_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace tembrio::platform
