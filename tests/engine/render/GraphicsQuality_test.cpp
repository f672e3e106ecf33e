/*
 * Checks the quality levels from three sides: their text names, the level picked for a GL renderer
 * string, and the settings each level writes. Many expectations compare the levels with each other
 * or with a default-constructed RendererSettings instead of fixed numbers, so a level can be
 * retuned as long as the order holds.
 */
#include "engine/render/GraphicsQuality.h"

#include <gtest/gtest.h>

namespace tw::engine {
namespace {

TEST(GraphicsQuality, NamesReadBackAndNothingElseReads) {
  for (GraphicsQuality q : {GraphicsQuality::Low, GraphicsQuality::Medium, GraphicsQuality::High})
    EXPECT_EQ(GraphicsQualities::FromName(GraphicsQualities::Name(q)), q);
  // Matching is exact: a capital letter, an unknown word or a trailing space gives an empty
  // result, not the nearest level.
  for (const char* bad : {"", "Low", "ultra", "high "}) EXPECT_FALSE(GraphicsQualities::FromName(bad)) << bad;
}

TEST(GraphicsQuality, SoftwareRenderersStartLow) {
  EXPECT_EQ(GraphicsQualities::ForRenderer("llvmpipe (LLVM 15.0.6, 256 bits)"), GraphicsQuality::Low);
  EXPECT_EQ(GraphicsQualities::ForRenderer("softpipe"), GraphicsQuality::Low);
  // The software name need not come first in the string.
  EXPECT_EQ(GraphicsQualities::ForRenderer("Google SwiftShader"), GraphicsQuality::Low);
  EXPECT_EQ(GraphicsQualities::ForRenderer("Mesa Intel(R) UHD Graphics 620 (KBL GT2)"), GraphicsQuality::High);
  EXPECT_EQ(GraphicsQualities::ForRenderer("NVIDIA GeForce RTX 3060/PCIe/SSE2"), GraphicsQuality::High);
}

TEST(GraphicsQuality, LevelsSpendLessAsTheyGoDown) {
  RendererSettings low, medium, high;
  GraphicsQualities::Apply(GraphicsQuality::Low, low);
  GraphicsQualities::Apply(GraphicsQuality::Medium, medium);
  GraphicsQualities::Apply(GraphicsQuality::High, high);
  EXPECT_EQ(high.msaa_samples, RendererSettings{}.msaa_samples) << "high is the renderer's default";
  EXPECT_EQ(high.shadow_map_size, RendererSettings{}.shadow_map_size);
  // High's 0 breaks the rising order of low and medium, which are both positive, so it gets its
  // own check.
  EXPECT_EQ(high.draw_distance, 0.0f);
  EXPECT_EQ(low.msaa_samples, 0);
  EXPECT_FALSE(low.soft_shadows);
  EXPECT_LT(low.shadow_map_size, medium.shadow_map_size);
  EXPECT_LT(medium.shadow_map_size, high.shadow_map_size);
  EXPECT_GT(low.draw_distance, 0.0f);
  EXPECT_LT(low.draw_distance, medium.draw_distance);
  // This one runs the other way: the bias is larger on the lower level.
  EXPECT_GT(low.detail_bias, medium.detail_bias);
  EXPECT_TRUE(low.cheap_lighting);
  EXPECT_FALSE(medium.cheap_lighting);
  EXPECT_GT(low.shadow_refresh, 1);
  EXPECT_EQ(high.shadow_refresh, RendererSettings{}.shadow_refresh);
  EXPECT_EQ(high.cheap_lighting, RendererSettings{}.cheap_lighting);
  EXPECT_LT(low.grass_density, 1.0f);
  EXPECT_EQ(medium.grass_density, 1.0f);
  EXPECT_EQ(high.grass_density, RendererSettings{}.grass_density);
  EXPECT_GT(low.small_shadow_distance, 0.0f);
  EXPECT_LT(low.small_shadow_distance, low.shadow_distance);
  EXPECT_EQ(high.small_shadow_distance, RendererSettings{}.small_shadow_distance);
  // Going back up restores everything.
  GraphicsQualities::Apply(GraphicsQuality::High, low);
  // These settings were filled by Apply(Low) first, so a field that High failed to write would
  // still hold Low's value here.
  EXPECT_EQ(low.msaa_samples, high.msaa_samples);
  EXPECT_EQ(low.draw_distance, high.draw_distance);
  EXPECT_EQ(low.soft_shadows, high.soft_shadows);
  EXPECT_EQ(low.cheap_lighting, high.cheap_lighting);
  EXPECT_EQ(low.shadow_refresh, high.shadow_refresh);
  EXPECT_EQ(low.grass_density, high.grass_density);
  EXPECT_EQ(low.small_shadow_distance, high.small_shadow_distance);
}

}  // namespace
}  // namespace tw::engine
