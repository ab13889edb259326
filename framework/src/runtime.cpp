#include "fw/runtime.hpp"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace fw {

namespace {

// A fixed set of threads draining one queue. On shutdown, queued work that never started gets its
// cancel callback instead, so every awaited future is answered.
class Pool {
 public:
  struct Job {
    std::function<void()> run;
    std::function<void()> cancel;
  };

  explicit Pool(std::size_t threads) {
    for (std::size_t i = 0; i < threads; ++i) threads_.emplace_back([this] { loop(); });
  }
  ~Pool() { stop(); }
  // Idempotent; returns once every thread has finished its current job.
  void stop() {
    std::deque<Job> left;
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
      left.swap(queue_);
    }
    ready_.notify_all();
    for (auto& job : left)
      if (job.cancel) job.cancel();
    for (auto& t : threads_)
      if (t.joinable()) t.join();
  }
  Pool(const Pool&) = delete;
  Pool& operator=(const Pool&) = delete;

  void post(Job job) {
    {
      std::lock_guard lock(mutex_);
      if (!stopping_) {
        queue_.push_back(std::move(job));
        ready_.notify_one();
        return;
      }
    }
    if (job.cancel) job.cancel();
  }

 private:
  void loop() {
    for (;;) {
      Job job;
      {
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;
        job = std::move(queue_.front());
        queue_.pop_front();
      }
      try {
        job.run();
      } catch (...) {
        // A task's own failure is its business; the pool keeps serving.
      }
    }
  }

  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<Job> queue_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace

struct Runtime::Impl {
  Impl(std::size_t workers, std::size_t blocking) : blocking_pool(blocking), worker_pool(workers) {}
  // Workers go first on shutdown: a worker may still hand work to the blocking pool.
  Pool blocking_pool;
  Pool worker_pool;
};

Runtime::Runtime(std::size_t workers, std::size_t blocking_threads)
    : impl_(
          std::make_unique<Impl>(workers == 0 ? 1 : workers, blocking_threads == 0 ? 1 : blocking_threads)) {}

Runtime::~Runtime() { shutdown(); }

void Runtime::shutdown() {
  impl_->worker_pool.stop();
  impl_->blocking_pool.stop();
}

void Runtime::spawn(std::function<void()> task) { impl_->worker_pool.post({std::move(task), nullptr}); }

void Runtime::post_blocking(std::function<void()> work, std::function<void()> on_cancel) {
  impl_->blocking_pool.post({std::move(work), std::move(on_cancel)});
}

std::string Runtime::panic_text(const char* what) {
  std::string text = "task panicked";
  if (what != nullptr && *what != '\0') text += std::string(" with message \"") + what + "\"";
  return text;
}

std::string Runtime::cancelled_text() { return "task was cancelled"; }

}  // namespace fw
