#include "main_queue.hpp"

#include <glib.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

namespace {

// Queues from a worker thread and reports the thread the work ran on, once the main thread has iterated
// the default context; the work must not have run on the worker in the meantime.
std::optional<std::thread::id> run_from_worker() {
  std::atomic<bool> ran{false};
  std::thread::id ran_on;
  std::thread worker([&] {
    fw::gtk::queue_on_main_context([&] {
      ran_on = std::this_thread::get_id();
      ran = true;
    });
  });
  worker.join();
  if (ran) return ran_on;  // it ran on the worker, which is the fault
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!ran && std::chrono::steady_clock::now() < deadline) g_main_context_iteration(nullptr, FALSE);
  if (!ran) return std::nullopt;
  return ran_on;
}

TEST(MainQueue, WorkFromAWorkerRunsOnTheMainThreadBeforeAndAfterTheLoop) {
  const auto main_thread = std::this_thread::get_id();
  // No loop has run yet: nobody owns the main context, which is exactly when the work used to run at once.
  EXPECT_EQ(run_from_worker(), main_thread);

  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
  g_idle_add(
      [](gpointer l) -> gboolean {
        g_main_loop_quit(static_cast<GMainLoop*>(l));
        return G_SOURCE_REMOVE;
      },
      loop);
  g_main_loop_run(loop);
  g_main_loop_unref(loop);
  // The loop has ended.
  EXPECT_EQ(run_from_worker(), main_thread);
}

}  // namespace
