/*
 * Checks how the options of a lit shader map to an index: each combination tried gets its own
 * number below kCount, and At turns it back into the same options.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/render/GLShaders.h"

namespace tw::engine::glsl {
namespace {

TEST(LitVariant, EveryVariantHasItsOwnProgramSlot) {
  std::set<int> seen;
  for (bool cheap : {false, true})
    for (bool soft : {false, true})
      for (bool textured : {false, true})
        for (int lights : {0, 1, 2, 4, 8}) {
          const LitVariant v{cheap, soft, textured, lights};
          const int index = v.Index();
          ASSERT_GE(index, 0);
          ASSERT_LT(index, LitVariant::kCount);
          // insert reports false for an index already seen, so two of the 40 combinations sharing
          // a slot fail here.
          EXPECT_TRUE(seen.insert(index).second) << index;
          const LitVariant back = LitVariant::At(index);
          EXPECT_EQ(back.cheap, cheap);
          EXPECT_EQ(back.soft_shadows, soft);
          EXPECT_EQ(back.textured, textured);
          EXPECT_EQ(back.point_lights, lights);
        }
}

TEST(LitVariant, LightCountsRoundUpToTheSlotsCompiled) {
  const int expected[] = {0, 1, 2, 4, 4, 8, 8, 8, 8, 8};  // 0..8 lights, then past the most
  // Three lights take 4 slots; nine stay at 8.
  for (int count = 0; count <= 9; ++count) EXPECT_EQ(LitVariant::LightSlots(count), expected[count]) << count;
}

}  // namespace
}  // namespace tw::engine::glsl
