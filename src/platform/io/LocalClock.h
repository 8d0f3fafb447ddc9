#pragma once
// Dates as tick counts: 100-nanosecond ticks since 00:00 of 1 January of
// year 1 (proleptic Gregorian calendar). One second is 10,000,000 ticks.
#include <cstdint>
#include <ctime>

namespace cs {

constexpr int64_t kTicksPerSecond = 10'000'000;
// Ticks of 1970-01-01 00:00, where Unix time starts.
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

// The tick count of a calendar date and time (month 1 ... 12, day 1 ... 31).
int64_t TicksFromDateTime(int year, int month, int day, int hour = 0, int minute = 0,
                          int second = 0);

// Local date and time at a moment given as Unix time (seconds and 100-ns
// ticks within the second), using the local UTC offset at that moment.
int64_t LocalTicksAt(std::time_t unixSeconds, int64_t subSecondTicks = 0);

}  // namespace cs
