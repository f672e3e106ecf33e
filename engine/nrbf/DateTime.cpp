/*
 * Converts civil times to ticks since 0001-01-01 and back, with day counts from 1970-01-01 as the
 * middle step. FromCivil expects fields already in range. Unpack splits a stored word into ticks
 * and kind, and leaves its output untouched when it fails.
 */
#include "engine/nrbf/DateTime.h"

namespace tw::engine::nrbf {
namespace {

constexpr int64_t kTicksPerDay = 86'400 * DateTime::kTicksPerSecond;
constexpr int64_t kEpochDays = 719'162;  // 0001-01-01 to 1970-01-01

// Howard Hinnant's civil-date algorithms (days since 1970-01-01, proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, int m, int d) {
  // Years start in March here, so January and February belong to the year before and a leap day
  // comes last.
  y -= m <= 2;
  // Subtracting 399 makes the truncating division round down: year -1 gives era -1 and yoe 399.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // Days since 1 March: 1 January has month index 10, so (1530 + 2) / 5 = 306.
  const int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, CivilTime& t) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  t.year = static_cast<int>(yoe + era * 400 + (t.month <= 2));
}

}  // namespace

DateTime DateTime::FromCivil(const CivilTime& t, DateTimeKind kind) {
  const int64_t days = DaysFromCivil(t.year, t.month, t.day) + kEpochDays;
  const int64_t seconds = t.hour * 3600 + t.minute * 60 + t.second;
  return DateTime{days * kTicksPerDay + seconds * kTicksPerSecond + t.ticks, kind};
}

CivilTime DateTime::ToCivil() const {
  CivilTime t;
  CivilFromDays(ticks / kTicksPerDay - kEpochDays, t);
  int64_t rest = ticks % kTicksPerDay;
  t.hour = static_cast<int>(rest / (3600 * kTicksPerSecond));
  rest %= 3600 * kTicksPerSecond;
  t.minute = static_cast<int>(rest / (60 * kTicksPerSecond));
  rest %= 60 * kTicksPerSecond;
  t.second = static_cast<int>(rest / kTicksPerSecond);
  t.ticks = static_cast<int>(rest % kTicksPerSecond);
  return t;
}

bool DateTime::Unpack(uint64_t word, DateTime& out) {
  const int64_t t = static_cast<int64_t>(word & ((uint64_t{1} << 62) - 1));
  if (t > kMaxTicks) return false;
  const unsigned k = static_cast<unsigned>(word >> 62);
  out.ticks = t;
  // The top two bits hold the kind, and 3 also reads as Local.
  out.kind = k == 3 ? DateTimeKind::Local : static_cast<DateTimeKind>(k);
  return true;
}

}  // namespace tw::engine::nrbf
