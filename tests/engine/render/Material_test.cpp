/*
 * Checks that a material's render queue comes from its blend mode until one is set, and that its
 * keywords behave as a set.
 */
#include "engine/render/Material.h"

#include <gtest/gtest.h>

namespace tw::engine {
namespace {

TEST(Material, QueueFollowsTheBlendModeUnlessSet) {
  struct Case {
    BlendMode blend;
    int queue;
    bool transparent;
  };
  const Case cases[] = {
      {BlendMode::Opaque, 2000, false},
      {BlendMode::Cutout, 2450, false},
      {BlendMode::Fade, 3000, true},
      {BlendMode::Transparent, 3000, true},
  };
  for (const Case& c : cases) {
    Material m;
    m.blend = c.blend;
    EXPECT_EQ(m.RenderQueue(), c.queue);
    EXPECT_EQ(m.IsTransparentQueue(), c.transparent);
  }
  Material m;
  m.render_queue = 3100;
  // The set number comes back as it stands, and it makes the material transparent without a blend
  // mode being chosen.
  EXPECT_EQ(m.RenderQueue(), 3100);
  EXPECT_TRUE(m.IsTransparentQueue());
}

TEST(Material, KeywordsAreASet) {
  Material m;
  m.EnableKeyword("_ALPHABLEND_ON");
  m.EnableKeyword("_ALPHABLEND_ON");
  EXPECT_EQ(m.keywords.size(), 1u);
  EXPECT_TRUE(m.IsKeywordEnabled("_ALPHABLEND_ON"));
  m.DisableKeyword("_ALPHABLEND_ON");
  // Disabling a keyword that was never enabled must be harmless.
  m.DisableKeyword("_NEVER_SET");
  EXPECT_FALSE(m.IsKeywordEnabled("_ALPHABLEND_ON"));
}

}  // namespace
}  // namespace tw::engine
