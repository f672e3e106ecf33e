/*
 * Checks DateTime's conversion between civil times, tick counts and the packed 64-bit form. The
 * first test turns known dates into ticks and back; the second checks that packing puts the kind
 * above the ticks and that unpacking refuses a count past the maximum.
 */
#include <gtest/gtest.h>

#include "engine/nrbf/DateTime.h"

namespace tw::engine::nrbf {
namespace {

TEST(DateTime, CivilTimesMatchDotNetTicks) {
  struct Case {
    CivilTime civil;
    int64_t ticks;  // as .NET counts them
  };
  // A tick is 100 nanoseconds, so 9999999 is the last one in a second. The case in February 2000
  // also tests a leap day in a century year.
  const Case cases[] = {
      {{1, 1, 1, 0, 0, 0, 0}, 0},
      {{1970, 1, 1, 0, 0, 0, 0}, 621355968000000000},
      {{2024, 5, 6, 7, 8, 9, 0}, 638505760890000000},  // read from a file Mono wrote
      {{2000, 2, 29, 23, 59, 59, 9999999}, 630874655999999999},
      {{9999, 12, 31, 23, 59, 59, 9999999}, DateTime::kMaxTicks},
  };
  for (const Case& c : cases) {
    const DateTime t = DateTime::FromCivil(c.civil, DateTimeKind::Local);
    EXPECT_EQ(t.ticks, c.ticks) << c.civil.year;
    const CivilTime back = t.ToCivil();
    EXPECT_EQ(back.year, c.civil.year);
    EXPECT_EQ(back.month, c.civil.month);
    EXPECT_EQ(back.day, c.civil.day);
    EXPECT_EQ(back.hour, c.civil.hour);
    EXPECT_EQ(back.second, c.civil.second);
    EXPECT_EQ(back.ticks, c.civil.ticks);
  }
}

TEST(DateTime, KindLivesInTheTopBits) {
  const DateTime local{638505760890000000, DateTimeKind::Local};
  EXPECT_EQ(local.Pack() >> 62, 2u);
  DateTime back;
  ASSERT_TRUE(DateTime::Unpack(local.Pack(), back));
  EXPECT_EQ(back, local);
  // The kind of a local time inside a repeated hour still reads as local.
  ASSERT_TRUE(DateTime::Unpack(local.Pack() | uint64_t{3} << 62, back));
  EXPECT_EQ(back.kind, DateTimeKind::Local);
  // One past the maximum still fits under the kind bits, so the range check must refuse it.
  EXPECT_FALSE(DateTime::Unpack(static_cast<uint64_t>(DateTime::kMaxTicks) + 1, back));
}

}  // namespace
}  // namespace tw::engine::nrbf
