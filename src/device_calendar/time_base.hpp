#pragma once
// Conversions between the store's time base (100-nanosecond ticks since 1601-01-01 UTC, lengths in
// ticks) and epoch milliseconds. Every step saturates at the 64-bit bounds instead of overflowing.
#include <cstdint>

namespace tembrio::device_calendar {

inline constexpr std::int64_t kTicksPerMs = 10'000;
inline constexpr std::int64_t kEpochTicks = 116'444'736'000'000'000;  // 1970-01-01 in ticks since 1601
inline constexpr std::int64_t kDayMs = 86'400'000;

std::int64_t saturating_add(std::int64_t a, std::int64_t b);
std::int64_t saturating_sub(std::int64_t a, std::int64_t b);
std::int64_t saturating_mul(std::int64_t a, std::int64_t b);

std::int64_t ms_to_ticks(std::int64_t ms);
// Truncated toward zero.
std::int64_t ticks_to_ms(std::int64_t ticks);
std::int64_t timespan_to_ms(std::int64_t ticks);

// A number from the page as whole milliseconds: truncated toward zero, beyond the 64-bit range the
// nearest bound, NaN 0.
std::int64_t whole_ms(double value);

// 00:00 UTC of the calendar date that the instant has in the computer's local time zone; an instant
// whose date cannot be represented is returned unchanged.
std::int64_t local_date_midnight_ms(std::int64_t ms);

}  // namespace tembrio::device_calendar
