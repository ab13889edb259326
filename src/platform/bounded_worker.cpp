/*
 * Hands each job to one thread through a queue while the caller waits on that job's own condition
 * variable. One mutex guards the queue, the running job and the job states; it is released while a
 * job or a cancel callback runs, so neither blocks other callers from queueing.
 */
#include "src/platform/bounded_worker.hpp"

namespace tembrio::platform {

struct BoundedWorker::Pending {
  Job job;
  enum class State { Queued, Running, Done, Abandoned } state = State::Queued;
  std::condition_variable finished;
};

BoundedWorker::BoundedWorker() : thread_([this] { loop(); }) {}

BoundedWorker::~BoundedWorker() {
  std::shared_ptr<Pending> running;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    queue_.clear();
    // The copy keeps the job alive for the cancel call below, even if the loop finishes it
    // meanwhile.
    running = running_;
  }
  wake_.notify_all();
  if (running && running->job.cancel) running->job.cancel();
  thread_.join();
}

bool BoundedWorker::run(Job job, std::chrono::milliseconds limit) {
  auto pending = std::make_shared<Pending>();
  pending->job = std::move(job);
  std::unique_lock lock(mutex_);
  if (stopping_) return false;
  queue_.push_back(pending);
  wake_.notify_all();
  const bool done =
      pending->finished.wait_for(lock, limit, [&] { return pending->state == Pending::State::Done; });
  if (done) return true;
  // Read before the state is overwritten, since it decides between cancelling and dropping.
  const bool started = pending->state == Pending::State::Running;
  if (!started) std::erase(queue_, pending);
  pending->state = Pending::State::Abandoned;
  lock.unlock();
  if (started && pending->job.cancel) pending->job.cancel();
  return false;
}

void BoundedWorker::loop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
    if (stopping_) return;
    auto pending = queue_.front();
    queue_.pop_front();
    pending->state = Pending::State::Running;
    running_ = pending;
    lock.unlock();
    pending->job.run();
    lock.lock();
    running_.reset();
    // An abandoned job keeps its state: its caller has stopped waiting.
    if (pending->state == Pending::State::Running) pending->state = Pending::State::Done;
    pending->finished.notify_all();
  }
}

}  // namespace tembrio::platform
