// Conversions between the store's ticks and epoch milliseconds, and local dates of instants.
#include "src/device_calendar/time_base.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>

#include "tests/support/zone_guard.hpp"

namespace tembrio::device_calendar {
namespace {

using Limits = std::numeric_limits<std::int64_t>;

// Division cuts toward zero on both sides of the epoch: 19'999 ticks after it are 1 ms and 19'999
// before it are -1, while 9'999 before it are still 0. Rounding down would give -2 and -1 there.
TEST(DeviceTimeBase, TicksAndMillisecondsTruncateTowardZeroAndSaturate) {
  struct Case {
    std::int64_t ticks;
    std::int64_t ms;
  };
  for (const auto& c : {Case{kEpochTicks, 0}, Case{kEpochTicks + 19'999, 1}, Case{kEpochTicks - 19'999, -1},
                        Case{kEpochTicks - 9'999, 0}, Case{0, -11'644'473'600'000},
                        Case{Limits::min(), (Limits::min() / kTicksPerMs)}}) {
    EXPECT_EQ(ticks_to_ms(c.ticks), c.ms) << c.ticks;
  }
  EXPECT_EQ(ms_to_ticks(0), kEpochTicks);
  EXPECT_EQ(ms_to_ticks(1'715'299'200'000), 1'715'299'200'000 * kTicksPerMs + kEpochTicks);
  // The product with kTicksPerMs overflows and stops at the maximum, and adding the epoch then has
  // to stay there.
  EXPECT_EQ(ms_to_ticks(Limits::max()), Limits::max());
  // The product stops at the minimum first and the positive epoch offset is added afterwards, so
  // the result lies kEpochTicks above the minimum.
  EXPECT_EQ(ms_to_ticks(Limits::min()), Limits::min() + kEpochTicks);
  EXPECT_EQ(timespan_to_ms(19'999), 1);
  EXPECT_EQ(timespan_to_ms(-19'999), -1);
  EXPECT_EQ(saturating_add(Limits::max(), 1), Limits::max());
  EXPECT_EQ(saturating_sub(Limits::min(), 1), Limits::min());
  // The true result is 2^63, one more than the type holds. Negating the minimum in the next line
  // meets the same edge.
  EXPECT_EQ(saturating_sub(0, Limits::min()), Limits::max());
  EXPECT_EQ(saturating_mul(Limits::min(), -1), Limits::max());
}

TEST(DeviceTimeBase, PageNumbersBecomeWholeMilliseconds) {
  struct Case {
    double in;
    std::int64_t out;
  };
  // 2^63 is the nearest double to the 64-bit maximum but lies one above it, so the range has to be
  // checked before the cast, which is undefined for values out of range and for NaN.
  for (const auto& c : {Case{1.9, 1}, Case{-1.9, -1}, Case{std::nan(""), 0}, Case{1e30, Limits::max()},
                        Case{-1e30, Limits::min()}, Case{9223372036854775808.0, Limits::max()},
                        Case{-9223372036854775808.0, Limits::min()}, Case{1715299200000.0, 1715299200000}}) {
    EXPECT_EQ(whole_ms(c.in), c.out) << c.in;
  }
}

class LocalZone : public ::testing::Test {
 protected:
  void use(const char* zone) { zone_.use(zone); }

 private:
  tembrio::testing::ZoneGuard zone_;
};

TEST_F(LocalZone, MidnightOfTheLocalDateInUtc) {
  use("Europe/Berlin");
  const std::int64_t may10 = 1'715'299'200'000;  // 2024-05-10 00:00 UTC
  // 22:00 UTC on 9 May is local midnight of 10 May at UTC+2.
  EXPECT_EQ(local_date_midnight_ms(may10 - 2 * 3'600'000), may10);
  // One millisecond earlier it is 23:59:59.999 on 9 May in Berlin, so the answer drops by a whole
  // day.
  EXPECT_EQ(local_date_midnight_ms(may10 - 2 * 3'600'000 - 1), may10 - kDayMs);
  use("America/Los_Angeles");
  // 03:00 UTC on 10 May is 20:00 on 9 May at UTC-7.
  EXPECT_EQ(local_date_midnight_ms(may10 + 3 * 3'600'000), may10 - kDayMs);
  use("UTC");
  EXPECT_EQ(local_date_midnight_ms(-1), -kDayMs);  // 1969-12-31 23:59:59.999
  EXPECT_EQ(local_date_midnight_ms(Limits::max()), Limits::max());
  EXPECT_EQ(local_date_midnight_ms(Limits::min()), Limits::min());
}

}  // namespace
}  // namespace tembrio::device_calendar
