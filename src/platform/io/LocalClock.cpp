/*
 * Turns calendar dates and Unix times into ticks by counting seconds from 1970 and adding the
 * epoch's tick count.
 */
#include "platform/io/LocalClock.h"

namespace cs {
namespace {

// Days from 1970-01-01 to a civil date (H. Hinnant's algorithm; any year).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day last; January and February belong to
    // the year before.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // For 1970-01-01: y 1969, era 4, yoe 369, doy 306, doe 135080, and 4 * 146097 + 135080 -
    // 719468 = 0.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

}  // namespace

int64_t TicksFromDateTime(int year, int month, int day, int hour, int minute, int second) {
    int64_t seconds =
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 +
        hour * 3600 + minute * 60 + second;
    return kUnixEpochTicks + seconds * kTicksPerSecond;
}

int64_t LocalTicksAt(std::time_t unixSeconds, int64_t subSecondTicks) {
    std::tm local{};
    localtime_r(&unixSeconds, &local);
    return kUnixEpochTicks +
           (static_cast<int64_t>(unixSeconds) + local.tm_gmtoff) * kTicksPerSecond + subSecondTicks;
}

}  // namespace cs
