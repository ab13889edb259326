/*
 * Provides the integer arithmetic under the calendar reads. The saturating operations clamp at the
 * 64-bit bounds, and the tick and date conversions are chained from them, so an extreme input ends
 * at a bound instead of wrapping. Only local_date_midnight_ms depends on the machine, through its
 * local time zone.
 */
#include "src/device_calendar/time_base.hpp"

#include <cmath>
#include <ctime>
#include <limits>

namespace tembrio::device_calendar {
namespace {

using Limits = std::numeric_limits<std::int64_t>;

// Days since 1970-01-01 of a proleptic Gregorian date.
std::int64_t days_from_civil(std::int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, which puts the leap day last. For 1970-01-01 y becomes 1969, era
  // 4, yoe 369, doy 306 and doe 135080; 4 * 146097 + 135080 - 719468 is 0.
  y -= m <= 2 ? 1 : 0;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

}  // namespace

std::int64_t saturating_add(std::int64_t a, std::int64_t b) {
  std::int64_t out = 0;
  // A sum overflows only when both operands have the same sign, so the sign of b alone tells which
  // bound was passed.
  if (__builtin_add_overflow(a, b, &out)) return b > 0 ? Limits::max() : Limits::min();
  return out;
}

std::int64_t saturating_sub(std::int64_t a, std::int64_t b) {
  std::int64_t out = 0;
  if (__builtin_sub_overflow(a, b, &out)) return b < 0 ? Limits::max() : Limits::min();
  return out;
}

std::int64_t saturating_mul(std::int64_t a, std::int64_t b) {
  std::int64_t out = 0;
  if (__builtin_mul_overflow(a, b, &out)) return (a < 0) == (b < 0) ? Limits::max() : Limits::min();
  return out;
}

std::int64_t ms_to_ticks(std::int64_t ms) {
  return saturating_add(saturating_mul(ms, kTicksPerMs), kEpochTicks);
}

std::int64_t ticks_to_ms(std::int64_t ticks) { return saturating_sub(ticks, kEpochTicks) / kTicksPerMs; }

std::int64_t timespan_to_ms(std::int64_t ticks) { return ticks / kTicksPerMs; }

std::int64_t whole_ms(double value) {
  if (std::isnan(value)) return 0;
  // 2^63 is exactly representable; every double below it converts without overflow.
  constexpr double kBound = 9223372036854775808.0;
  // The two tests differ because 2^63 is one past the largest value, while -2^63 itself still
  // fits.
  if (value >= kBound) return Limits::max();
  if (value < -kBound) return Limits::min();
  return static_cast<std::int64_t>(std::trunc(value));
}

std::int64_t local_date_midnight_ms(std::int64_t ms) {
  // Floor division, so an instant just before 1970 belongs to its own second.
  std::int64_t seconds = ms / 1000;
  if (ms % 1000 < 0) --seconds;
  if (seconds < std::numeric_limits<std::time_t>::min() || seconds > std::numeric_limits<std::time_t>::max())
    return ms;
  const auto instant = static_cast<std::time_t>(seconds);
  std::tm local{};
  if (localtime_r(&instant, &local) == nullptr) return ms;
  // The dates the store's own date type can hold.
  const std::int64_t year = std::int64_t{local.tm_year} + 1900;
  if (year < 1601 || year > 30827) return ms;
  const std::int64_t days =
      days_from_civil(year, static_cast<unsigned>(local.tm_mon + 1), static_cast<unsigned>(local.tm_mday));
  // The local date is read as if it were UTC: at UTC+2, 10 March 23:30 UTC is already the 11th, so
  // the result is 11 March 00:00 UTC.
  return saturating_mul(days, kDayMs);
}

}  // namespace tembrio::device_calendar
