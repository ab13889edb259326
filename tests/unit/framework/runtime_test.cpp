#include "fw/runtime.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>

#include "fw/invoke.hpp"
#include "fw/state.hpp"

TEST(Runtime, BlockingWorkReturnsValueOrDescribesItsFailure) {
  fw::Runtime rt(2, 2);
  auto good = rt.spawn_blocking([] { return 42; }).get();
  ASSERT_TRUE(good.ok());
  EXPECT_EQ(good.value(), 42);
  auto bad = rt.spawn_blocking([]() -> int { throw std::runtime_error("boom"); }).get();
  ASSERT_FALSE(bad.ok());
  EXPECT_EQ(bad.error().message, "task panicked with message \"boom\"");
}

// What the host relies on before it exits or starts again: once shutdown returns no task runs and none
// will, work that never started is answered as cancelled, and later work is refused the same way.
TEST(Runtime, ShutdownWaitsForRunningWorkAndCancelsTheRest) {
  fw::Runtime rt(1, 1);
  std::promise<void> started;
  std::atomic<bool> finished{false};
  // The running task holds its thread until shutdown has cancelled the queued one, so the order is
  // certain however busy the machine is.
  std::promise<void> queued_answered;
  auto running = rt.spawn_blocking([&] {
    started.set_value();
    queued_answered.get_future().wait_for(std::chrono::seconds(30));
    finished = true;
  });
  started.get_future().wait();
  auto queued_work = rt.spawn_blocking([] { return 1; });
  std::shared_future<fw::Result<int>> queued = queued_work.share();
  std::thread watcher([&] {
    queued.wait();
    queued_answered.set_value();
  });
  std::atomic<bool> spawned_ran{false};
  std::promise<void> worker_busy;
  rt.spawn([&] {
    worker_busy.set_value();
    // Long enough that the main thread reaches shutdown first, even on a loaded machine.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
  });
  worker_busy.get_future().wait();
  rt.spawn([&] { spawned_ran = true; });

  rt.shutdown();
  watcher.join();
  EXPECT_TRUE(finished);
  EXPECT_TRUE(running.get().ok());
  const auto& cancelled = queued.get();
  ASSERT_FALSE(cancelled.ok());
  EXPECT_EQ(cancelled.error().message, "task was cancelled");
  EXPECT_EQ(rt.spawn_blocking([] { return 2; }).get().error().message, "task was cancelled");
  rt.spawn([&] { spawned_ran = true; });
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(spawned_ran);
  rt.shutdown();  // a second call is harmless, and so is the destructor's
}

TEST(Resolver, AnswersOnceAndRejectsWhenDroppedUnanswered) {
  int answers = 0;
  bool last_ok = true;
  {
    fw::Resolver r([&](bool ok, const fw::Json&) { ++answers, last_ok = ok; });
    fw::Resolver copy = r;  // NOLINT(performance-unnecessary-copy-initialization): copies share one call
    copy.resolve(1);
    r.reject("late");
  }
  EXPECT_EQ(answers, 1);
  EXPECT_TRUE(last_ok);
  {
    fw::Resolver dropped([&](bool ok, const fw::Json&) { ++answers, last_ok = ok; });
  }
  EXPECT_EQ(answers, 2);
  EXPECT_FALSE(last_ok);
}

TEST(StateManager, RefusesASecondValueOfOneType) {
  fw::StateManager s;
  EXPECT_TRUE(s.manage<int>(1));
  EXPECT_FALSE(s.manage<int>(2));
  EXPECT_EQ(*s.try_get<int>(), 1);
  EXPECT_EQ(s.try_get<double>(), nullptr);
}
