// The game's rounding: halves to the even neighbour, whatever rounding mode the floating-point
// environment is left in, and no overflow on values an int cannot hold.
#include <gtest/gtest.h>

#include <cfenv>
#include <climits>
#include <limits>

#include "game/core/RoundHalfEven.h"

namespace tw {
namespace {

struct Case {
  double value;
  int rounded;
};
constexpr Case kCases[] = {
    {0.5, 0},      {1.5, 2},         {2.5, 2},          {3.5, 4},   {-0.5, 0},   {-1.5, -2}, {-2.5, -2},
    {2.4999, 2},   {2.5001, 3},      {-2.5001, -3},     {0.0, 0},   {-0.3, 0},   {7.0, 7},   {-7.0, -7},
    {99.5, 100},   {100.5, 100},     {0.49999997, 0},   {1e9 + 0.5, 1000000000},
};

// Switches the environment to another rounding mode for one scope.
struct RoundingMode {
  explicit RoundingMode(int mode) : saved(std::fegetround()) { std::fesetround(mode); }
  ~RoundingMode() { std::fesetround(saved); }
  int saved;
};

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbourInEveryRoundingMode) {
  for (int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
    RoundingMode scope(mode);
    for (const Case& c : kCases) {
      SCOPED_TRACE(testing::Message() << "mode " << mode << ", " << c.value);
      EXPECT_EQ(RoundToInt(c.value), c.rounded);
      EXPECT_EQ(RoundHalfEven(c.value), static_cast<double>(c.rounded));
    }
    EXPECT_EQ(RoundHalfEven(2.5f), 2.0f);
    EXPECT_EQ(RoundHalfEven(-3.5f), -4.0f);
    EXPECT_EQ(RoundToInt(0.5f), 0);
    EXPECT_EQ(RoundToInt(-0.49999997f), 0);
  }
}

TEST(RoundHalfEven, WhatAnIntCannotHoldGoesToItsEnds) {
  EXPECT_EQ(RoundToInt(1e12), INT_MAX);
  EXPECT_EQ(RoundToInt(-1e12), INT_MIN);
  EXPECT_EQ(RoundToInt(std::numeric_limits<double>::infinity()), INT_MAX);
  EXPECT_EQ(RoundToInt(-std::numeric_limits<float>::infinity()), INT_MIN);
  EXPECT_EQ(RoundToInt(std::numeric_limits<double>::quiet_NaN()), 0);
}

}  // namespace
}  // namespace tw
