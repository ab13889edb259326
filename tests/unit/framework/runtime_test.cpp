#include "fw/runtime.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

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
