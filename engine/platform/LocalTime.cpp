/*
 * Converts between calendar fields and 100 ns tick counts by way of a day number that is 0 on
 * 0001-01-01. DaysFromCivil and CivilFromDays undo each other; ToTicks and FromTicks add the time
 * of day, and the DateTimeData pair sets or strips the kind bits. Only Now involves the time zone;
 * the conversions treat the fields as plain calendar values.
 */
#include "engine/platform/LocalTime.h"

#include <chrono>
#include <ctime>

#include <fmt/format.h>

namespace tw::engine {
namespace {

constexpr int64_t kTicksPerMs = 10'000;
constexpr int64_t kTicksPerSecond = 10'000'000;
constexpr int64_t kTicksPerDay = kTicksPerSecond * 86'400;
constexpr uint64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFFull;
constexpr uint64_t kKindLocal = 2ull << 62;

// Days between 0001-01-01 and the date, proleptic Gregorian (after H. Hinnant's days_from_civil).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // January and February count as the end of the previous year, so a leap day comes last and
  // shifts no later month.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Days since 1 March. 153 days per five months reproduces the 31 and 30 day pattern: 1 January
  // gives (153 * 10 + 2) / 5 = 306.
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  constexpr int64_t kDaysFrom0000_03_01To0001_01_01 = 306;
  return era * 146097 + static_cast<int64_t>(doe) - kDaysFrom0000_03_01To0001_01_01;
}

void CivilFromDays(int64_t days, int& year, int& month, int& day) {
  int64_t z = days + 306;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Leap days are taken out before dividing by 365, so the last day of a leap year does not spill
  // into the next year.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  year = static_cast<int>(static_cast<int64_t>(yoe) + era * 400 + (m <= 2));
  month = static_cast<int>(m);
  day = static_cast<int>(d);
}

}  // namespace

LocalTime LocalTime::Now() {
  using namespace std::chrono;
  // Seconds and milliseconds both come from this one reading; two readings could straddle a second
  // boundary.
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  std::tm local{};
  ::localtime_r(&seconds, &local);
  LocalTime t;
  t.year = local.tm_year + 1900;
  t.month = local.tm_mon + 1;
  t.day = local.tm_mday;
  t.hour = local.tm_hour;
  t.minute = local.tm_min;
  t.second = local.tm_sec;
  t.millisecond = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
  return t;
}

int64_t LocalTime::ToTicks() const {
  const int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
  const int64_t seconds = int64_t{hour} * 3600 + int64_t{minute} * 60 + second;
  return days * kTicksPerDay + seconds * kTicksPerSecond + int64_t{millisecond} * kTicksPerMs;
}

LocalTime LocalTime::FromTicks(int64_t ticks) {
  LocalTime t;
  int64_t days = ticks / kTicksPerDay;
  int64_t rest = ticks % kTicksPerDay;
  // Division truncates toward zero, so -1 tick would give day 0 with a negative time. Borrowing a
  // day makes it day -1 at 23:59:59.999.
  if (rest < 0) {
    rest += kTicksPerDay;
    --days;
  }
  CivilFromDays(days, t.year, t.month, t.day);
  const int64_t seconds = rest / kTicksPerSecond;
  t.hour = static_cast<int>(seconds / 3600);
  t.minute = static_cast<int>(seconds / 60 % 60);
  t.second = static_cast<int>(seconds % 60);
  // Ticks below a millisecond are dropped, so only multiples of 10,000 survive a round trip.
  t.millisecond = static_cast<int>(rest % kTicksPerSecond / kTicksPerMs);
  return t;
}

uint64_t LocalTime::ToDateTimeData() const { return (static_cast<uint64_t>(ToTicks()) & kTicksMask) | kKindLocal; }

LocalTime LocalTime::FromDateTimeData(uint64_t data) { return FromTicks(static_cast<int64_t>(data & kTicksMask)); }

std::string LocalTime::ToString() const {
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", year, month, day, hour, minute, second);
}

}  // namespace tw::engine
