#pragma once
// The asynchronous runtime: a worker pool for command tasks and a pool of blocking threads for slow
// platform work that a task hands off and awaits.
#include <cstddef>
#include <functional>
#include <future>
#include <memory>
#include <type_traits>

#include "fw/result.hpp"

namespace fw {

class Runtime {
 public:
  Runtime(std::size_t workers, std::size_t blocking_threads);
  ~Runtime();  // shutdown()
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // Stops taking work, cancels what has not started and waits for what is running, workers first (a worker
  // may still await blocking work). Later work is cancelled at once. Idempotent.
  void shutdown();

  // Runs `task` on a worker thread. Nothing waits for it.
  void spawn(std::function<void()> task);

  // Runs `work` on a blocking thread. The future holds its value, or an Error with the runtime's
  // description when the work ended abnormally (threw, or was cancelled at shutdown).
  template <class F, class R = std::invoke_result_t<F>>
  std::future<Result<R>> spawn_blocking(F work) {
    auto promise = std::make_shared<std::promise<Result<R>>>();
    auto future = promise->get_future();
    post_blocking(
        [promise, work = std::move(work)]() mutable {
          try {
            if constexpr (std::is_void_v<R>) {
              work();
              promise->set_value(Result<void>{});
            } else {
              promise->set_value(Result<R>(work()));
            }
          } catch (const std::exception& e) {
            promise->set_value(Result<R>(Error{panic_text(e.what())}));
          } catch (...) {
            promise->set_value(Result<R>(Error{panic_text(nullptr)}));
          }
        },
        [promise] { promise->set_value(Result<R>(Error{cancelled_text()})); });
    return future;
  }

  // The runtime's description of blocking work that failed or was cancelled.
  static std::string panic_text(const char* what);
  static std::string cancelled_text();

 private:
  void post_blocking(std::function<void()> work, std::function<void()> on_cancel);
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace fw
