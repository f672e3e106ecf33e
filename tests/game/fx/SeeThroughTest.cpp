// Obstacles between the camera and the player turn see-through, with the blend modes of
// MaterialTool; materials without a colour of their own stay as they are.
#include "game/fx/TransparentBehindFX.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/fx/MaterialTool.h"
#include "tests/game/fx/FxFixture.h"

namespace tw {
namespace {

using engine::BlendMode;
using engine::Material;
using test::FxFixture;

TEST(MaterialTool, EachBlendModeSetsItsKeywordsAndQueueOnStandardMaterialsOnly) {
  struct Case {
    BlendMode mode;
    bool test, blend, premultiply;
    int queue;
  };
  const Case cases[] = {{BlendMode::Fade, false, true, false, 3000},
                        {BlendMode::Cutout, true, false, false, 2450},
                        {BlendMode::Transparent, false, false, true, 3000},
                        {BlendMode::Opaque, false, false, false, 2000}};
  // One material goes through all the cases, so each change must also clear what the last one set:
  // going from Fade to Cutout has to switch the blend keyword off as well as the test keyword on.
  Material m;
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::EnumName(c.mode));
    MaterialTool::ChangeRenderMode(&m, c.mode);
    EXPECT_EQ(m.blend, c.mode);
    EXPECT_EQ(m.IsKeywordEnabled(MaterialTool::kAlphaTest), c.test);
    EXPECT_EQ(m.IsKeywordEnabled(MaterialTool::kAlphaBlend), c.blend);
    EXPECT_EQ(m.IsKeywordEnabled(MaterialTool::kAlphaPremultiply), c.premultiply);
    EXPECT_EQ(m.RenderQueue(), c.queue);
  }
  // Two ways of not being a standard material: another shader, or unlit. Both must come out of the
  // call untouched, yet only the grass lacks a colour.
  Material grass;
  grass.shader = engine::MaterialShader::Grass;
  Material glow;
  glow.unlit = true;
  for (Material* other : {&grass, &glow}) {
    MaterialTool::ChangeRenderMode(other, BlendMode::Fade);
    EXPECT_EQ(other->blend, BlendMode::Opaque);
    EXPECT_TRUE(other->keywords.empty());
  }
  EXPECT_FALSE(MaterialTool::HasColor(&grass));
  EXPECT_TRUE(MaterialTool::HasColor(&glow));
  EXPECT_FALSE(MaterialTool::HasColor(nullptr));
  // There is no result to compare; the check is that a null material is accepted and the call
  // returns.
  MaterialTool::ChangeRenderMode(nullptr, BlendMode::Fade);
}

// Both materials are shared by the trunks, so tests compare pointers: a slot that holds `bark`
// itself is untouched, and a different pointer means a copy.
struct SeeThroughTest : FxFixture {
  std::shared_ptr<engine::Mesh> cube = std::make_shared<engine::Mesh>(engine::Primitives::Cube());
  std::shared_ptr<Material> bark = std::make_shared<Material>();
  std::shared_ptr<Material> grass = std::make_shared<Material>();

  SeeThroughTest() {
    bark->color = {0.5f, 0.3f, 0.2f, 1.0f};
    grass->shader = engine::MaterialShader::Grass;
    // The base constructor has already built the camera rig, and this frame runs it once before a
    // test reads its target.
    Frames(1);
  }
  // A trunk with a bark slot and a grass slot, sharing both with every other trunk.
  TransparentBehindFX& Trunk(const char* name, glm::vec3 pos) {
    // The batch outlives the return expression, so the model child has its mesh and both
    // materials, and the effect has been added, before the batch ends.
    engine::Runtime::CreationBatch batch(rt);
    engine::Object& o = rt.CreateObject(name);
    o.transform.SetPosition(pos);
    auto& r = rt.CreateObject("Model", &o).AddComponent<engine::MeshRenderer>();
    r.SetMesh(cube);
    r.SetMaterial(bark, 0);
    r.SetMaterial(grass, 1);
    return o.AddComponent<TransparentBehindFX>();
  }
  // Needs the effect to have gathered its renderers already; a trunk has just one, on its "Model"
  // child.
  static const Material* Slot(const TransparentBehindFX& fx, size_t slot) {
    return fx.renders[0]->GetMaterial(slot);
  }
};

TEST_F(SeeThroughTest, TwoObstaclesBetweenTheCameraAndThePlayerFadeAndTheOthersStay) {
  // The camera stands 5 units from the target towards -Z. Front and side, at -2 and -3, are
  // between the two; behind, at +2, is past the player; far, at -8, is 3 units behind the camera.
  const glm::vec3 target = camera->GetTargetPos();
  TransparentBehindFX& front = Trunk("front", target + glm::vec3(0, 0, -2));
  TransparentBehindFX& side = Trunk("side", target + glm::vec3(1.5f, 0, -3));
  TransparentBehindFX& behind = Trunk("behind", target + glm::vec3(0, 0, 2));
  TransparentBehindFX& far = Trunk("far", target + glm::vec3(0, 0, -8));
  EXPECT_EQ(TransparentBehindFX::GetAll().size(), 4u);
  Seconds(0.3f);
  for (TransparentBehindFX* fx : {&front, &side}) {
    EXPECT_TRUE(fx->is_transparent) << fx->object().name;
    const Material* faded = Slot(*fx, 0);
    EXPECT_EQ(faded->blend, BlendMode::Fade);
    // Half of the bark's alpha of 1. The red below is also 0.5, but that one is the bark's own
    // value and must not change.
    EXPECT_FLOAT_EQ(faded->color.a, 0.5f);
    EXPECT_FLOAT_EQ(faded->color.r, 0.5f) << "its own colour, see-through";
    EXPECT_EQ(Slot(*fx, 1), grass.get()) << "grass keeps its material";
  }
  // With one copy for both trunks, fading or restoring one would change the other.
  EXPECT_NE(Slot(front, 0), Slot(side, 0)) << "each has copies of its own";
  for (TransparentBehindFX* fx : {&behind, &far}) {
    EXPECT_FALSE(fx->is_transparent) << fx->object().name;
    // The same pointer, not just an equal look: an obstacle that has not faded is given no copy.
    EXPECT_EQ(Slot(*fx, 0), bark.get()) << "still shares the bark, so trunks draw together";
  }
  EXPECT_EQ(bark->blend, BlendMode::Opaque) << "the shared material is never changed";

  // The player walks on: the first trunk is behind the target now and turns solid again.
  camera->transform().SetPosition(camera->transform().GetPosition() + glm::vec3(0, 0, -4));
  Seconds(0.3f);
  EXPECT_FALSE(front.is_transparent);
  // The shared material itself is put back. A copy returned to full alpha would look the same but
  // fail here.
  EXPECT_EQ(Slot(front, 0), bark.get());
  EXPECT_TRUE(far.is_transparent);
}

}  // namespace
}  // namespace tw
