/*
 * Checks conversion between calendar time and .NET ticks, the packed form that adds a kind, the
 * system clock and the text form. Ticks count 100 ns units from the start of year 1, so a
 * millisecond is 10,000 ticks.
 */
#include "engine/platform/LocalTime.h"

#include <gtest/gtest.h>

namespace tw::engine {
namespace {

TEST(LocalTime, TicksMatchDotNetDateTime) {
  struct Case {
    LocalTime time;
    int64_t ticks;  // new DateTime(...).Ticks
  };
  // The cases cover both ends of the range and the leap years 1600 and 2000, which are divisible
  // by 400. Both directions are checked.
  const Case cases[] = {
      {{1, 1, 1, 0, 0, 0, 0}, 0},
      {{1970, 1, 1, 0, 0, 0, 0}, 621355968000000000},
      {{1600, 3, 1, 0, 0, 0, 0}, 504646848000000000},
      {{2000, 2, 29, 12, 34, 56, 789}, 630874244967890000},
      {{2024, 12, 31, 23, 59, 59, 999}, 638712863999990000},
      {{9999, 12, 31, 23, 59, 59, 999}, 3155378975999990000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time.ToString());
    EXPECT_EQ(c.time.ToTicks(), c.ticks);
    EXPECT_EQ(LocalTime::FromTicks(c.ticks), c.time);
  }
}

TEST(LocalTime, DateTimeDataCarriesLocalKind) {
  const LocalTime t{2023, 7, 14, 8, 5, 3, 120};
  const uint64_t data = t.ToDateTimeData();
  // The top two bits hold the kind, with 2 for local, and the lower 62 hold the ticks.
  EXPECT_EQ(data >> 62, 2u);
  EXPECT_EQ(static_cast<int64_t>(data & ~(3ull << 62)), t.ToTicks());
  EXPECT_EQ(LocalTime::FromDateTimeData(data), t);
  // A value marked as UTC keeps its clock fields and is not shifted to the local zone.
  EXPECT_EQ(LocalTime::FromDateTimeData(static_cast<uint64_t>(t.ToTicks()) | (1ull << 62)), t);  // UTC kind
}

TEST(LocalTime, NowIsAPlausibleCalendarMoment) {
  const LocalTime now = LocalTime::Now();
  EXPECT_GE(now.year, 2020);
  EXPECT_TRUE(now.month >= 1 && now.month <= 12);
  EXPECT_TRUE(now.day >= 1 && now.day <= 31);
  EXPECT_TRUE(now.hour >= 0 && now.hour < 24 && now.minute >= 0 && now.minute < 60);
  // A system clock may report second 60 for a leap second.
  EXPECT_TRUE(now.second >= 0 && now.second <= 60 && now.millisecond >= 0 && now.millisecond < 1000);
  EXPECT_EQ(LocalTime::FromTicks(now.ToTicks()), now);
}

TEST(LocalTime, ToStringIsSortable) {
  // Year first and zero-padded fields make text order match time order.
  EXPECT_EQ((LocalTime{2024, 5, 1, 18, 30, 5, 0}).ToString(), "2024-05-01 18:30:05");
}

}  // namespace
}  // namespace tw::engine
