// The helper thread that bounds how long a keyring call can hold up its caller.
#include "src/platform/bounded_worker.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>

namespace tembrio::platform {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A job that blocks until it is cancelled or released.
struct Gate {
  std::promise<void> opened;
  std::shared_future<void> wait = opened.get_future().share();
  std::atomic<bool> cancelled{false};
  std::atomic<bool> finished{false};
  void open() {
    if (!cancelled.exchange(true)) opened.set_value();
  }
  BoundedWorker::Job job() {
    return {[this] {
              wait.wait();
              finished = true;
            },
            [this] { open(); }};
  }
};

TEST(BoundedWorker, QuickJobFinishes) {
  BoundedWorker worker;
  auto ran = std::make_shared<std::atomic<int>>(0);
  EXPECT_TRUE(worker.run({[ran] { ++*ran; }, nullptr}, 2s));
  EXPECT_TRUE(worker.run({[ran] { ++*ran; }, nullptr}, 2s));
  EXPECT_EQ(*ran, 2);
}

TEST(BoundedWorker, OverrunIsCancelledWithinTheLimit) {
  BoundedWorker worker;
  // The thread is up and waiting first: a job it has not picked up by the limit is dropped, not
  // cancelled, which a loaded machine would otherwise make of this case.
  ASSERT_TRUE(worker.run({[] {}, nullptr}, 2s));
  auto gate = std::make_shared<Gate>();
  const auto start = Clock::now();
  EXPECT_FALSE(worker.run(gate->job(), 250ms));
  EXPECT_LT(Clock::now() - start, 1s);
  EXPECT_TRUE(gate->cancelled);
  // The cancelled job ends, and the worker takes new work again.
  EXPECT_TRUE(worker.run({[] {}, nullptr}, 2s));
  EXPECT_TRUE(gate->finished);
}

TEST(BoundedWorker, JobQueuedBehindAStuckOneIsDroppedNotRunLater) {
  BoundedWorker worker;
  // A stuck job that ignores cancellation until the test releases it.
  std::promise<void> release;
  auto released = release.get_future().share();
  auto stuck = std::async(std::launch::async, [&] {
    return worker.run({[released] { released.wait(); }, nullptr}, 50ms);
  });
  EXPECT_FALSE(stuck.get());

  auto late = std::make_shared<std::atomic<bool>>(false);
  const auto start = Clock::now();
  EXPECT_FALSE(worker.run({[late] { *late = true; }, nullptr}, 100ms));
  EXPECT_LT(Clock::now() - start, 1s);

  release.set_value();
  EXPECT_TRUE(worker.run({[] {}, nullptr}, 2s));
  EXPECT_FALSE(*late) << "a job whose caller gave up must never run";
}

}  // namespace
}  // namespace tembrio::platform
