/*
 * Checks how submitted draws become instanced batches, and how a renderer without pixels counts
 * them. Items are added with a mesh, a material and a matrix; Build then culls them against the
 * camera, picks a level of detail, sorts and groups them. Each batch names a range in one shared
 * list of instance matrices, so the tests read positions back through first_instance. Shadow
 * casters go through a separate selection with batches of their own, which is why a draw can be
 * missing from the view and still cast. Clear must come before reusing a queue for another case.
 */
#include "engine/render/DrawQueue.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Material.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Primitives.h"

namespace tw::engine {
namespace {

// A camera at the origin looking along +Z; things at positive z are in view.
class DrawQueueTest : public ::testing::Test {
 protected:
  // The translation sits in column 3 of the matrix, which is where the tests read positions back
  // with [3].x and [3].z.
  glm::mat4 At(float x, float y, float z) { return glm::translate(glm::mat4(1.0f), {x, y, z}); }

  void Build(bool shadows = true) {
    CameraDesc cam;
    cam.position = {0, 0, 0};
    const glm::mat4 vp = cam.ViewProjection({1280, 720});
    // A wide box around the view stands in for the sun's volume.
    const glm::mat4 shadow_vp = glm::orthoLH_NO(-200.0f, 200.0f, -200.0f, 200.0f, -200.0f, 200.0f);
    // A null shadow matrix asks for a build without shadow batches.
    queue.Build(vp, cam.position, shadows ? &shadow_vp : nullptr);
  }

  DrawQueue queue;
  // Items hold the addresses of these meshes and materials, so they live in the fixture beside the
  // queue and outlast each Build.
  Mesh cube = Primitives::Cube();
  Mesh sphere = Primitives::Sphere();
  Material stone, wood, glass;
  void SetUp() override {
    glass.blend = BlendMode::Fade;
  }
};

TEST_F(DrawQueueTest, RepeatedMeshAndMaterialBecomeOneInstancedBatch) {
  // Ten columns by ten rows, x from 0 to 9 and z from 10 to 19, all within view.
  for (int i = 0; i < 100; ++i) queue.Add({&cube, &stone, At(static_cast<float>(i % 10), 0, 10.0f + static_cast<float>(i / 10))});
  Build();
  ASSERT_EQ(queue.Batches().size(), 1u);
  EXPECT_EQ(queue.Batches()[0].instance_count, 100u);
  EXPECT_EQ(queue.Instances().size(), 100u);
}

TEST_F(DrawQueueTest, InterleavedSubmissionsRegroupByMeshAndMaterial) {
  for (int i = 0; i < 6; ++i) {
    // x encodes the kind of draw: 0 for a stone cube, 1 for a sphere, 2 for a wooden cube. The
    // check below uses it to find a matrix that landed in the wrong batch.
    queue.Add({&cube, &stone, At(0, 0, 10.0f + static_cast<float>(i))});
    queue.Add({&sphere, &stone, At(1, 0, 10.0f + static_cast<float>(i))});
    queue.Add({&cube, &wood, At(2, 0, 10.0f + static_cast<float>(i))});
  }
  Build();
  ASSERT_EQ(queue.Batches().size(), 3u);
  size_t total = 0;
  for (const DrawBatch& b : queue.Batches()) {
    EXPECT_EQ(b.instance_count, 6u);
    for (uint32_t i = 0; i < b.instance_count; ++i) {
      // Every matrix of a batch belongs to a draw of that batch's kind.
      const float x = queue.Instances()[b.first_instance + i][3].x;
      const float expected_x = b.mesh == &sphere ? 1.0f : (b.material == &wood ? 2.0f : 0.0f);
      EXPECT_EQ(x, expected_x);
    }
    total += b.instance_count;
  }
  EXPECT_EQ(total, 18u);
}

TEST_F(DrawQueueTest, OpaqueBatchesGoNearestFirstAndTheGroundLast) {
  // Hidden pixels cost little when what hides them is drawn first.
  Material ground, clay;
  // Scaled by 200 around z = 30, the ground spans z from -70 to 130 and so passes beneath the
  // camera. It is still expected last, although its nearest point is closer than that of the other
  // cubes.
  const glm::mat4 wide = glm::scale(At(0, -1, 30), {200, 1, 200});
  queue.Add({&cube, &ground, wide});
  queue.Add({&cube, &stone, At(0, 0, 40)});
  queue.Add({&cube, &wood, At(0, 0, 8)});
  queue.Add({&cube, &clay, At(0, 0, 20)});
  queue.Add({&cube, &stone, At(1, 0, 12)});  // brings the stone batch nearer than the clay one
  Build();
  std::vector<const Material*> order;
  for (const DrawBatch& b : queue.Batches()) order.push_back(b.material);
  // A batch ranks by its nearest draw: stone has cubes at 40 and 12, and 12 puts it after wood at
  // 8 but before clay at 20.
  EXPECT_EQ(order, (std::vector<const Material*>{&wood, &stone, &clay, &ground}));
}

TEST_F(DrawQueueTest, TransparentDrawsComeLastFarthestFirst) {
  queue.Add({&cube, &glass, At(0, 0, 5)});
  queue.Add({&cube, &glass, At(0, 0, 30)});
  queue.Add({&cube, &stone, At(0, 0, 20)});
  queue.Add({&cube, &glass, At(0, 0, 15)});
  Build();
  ASSERT_GE(queue.Batches().size(), 2u);
  EXPECT_EQ(queue.Batches()[0].material, &stone);
  // Neighbours in the sorted order may share an instanced call; instances draw in order.
  std::vector<float> z;
  // Batch 0 is the opaque stone, so collecting starts at 1.
  for (size_t i = 1; i < queue.Batches().size(); ++i) {
    const DrawBatch& b = queue.Batches()[i];
    for (uint32_t k = 0; k < b.instance_count; ++k) z.push_back(queue.Instances()[b.first_instance + k][3].z);
  }
  EXPECT_EQ(z, (std::vector<float>{30, 15, 5}));
}

TEST_F(DrawQueueTest, RenderQueueOrdersBeforeAnythingElse) {
  Material sky_dome, overlay_marker;
  sky_dome.render_queue = kQueueBackground;
  overlay_marker.render_queue = kQueueOverlay;
  overlay_marker.blend = BlendMode::Fade;
  // Added in the reverse of the expected order, and the overlay is also the nearest, so neither
  // submission order nor distance could give the result below.
  queue.Add({&cube, &overlay_marker, At(0, 0, 5)});
  queue.Add({&cube, &stone, At(0, 0, 6)});
  queue.Add({&cube, &sky_dome, At(0, 0, 7)});
  Build();
  ASSERT_EQ(queue.Batches().size(), 3u);
  EXPECT_EQ(queue.Batches()[0].material, &sky_dome);
  EXPECT_EQ(queue.Batches()[1].material, &stone);
  EXPECT_EQ(queue.Batches()[2].material, &overlay_marker);
}

TEST_F(DrawQueueTest, OutOfViewIsCulledButStillCastsShadows) {
  queue.Add({&cube, &stone, At(0, 0, 10)});
  queue.Add({&cube, &stone, At(0, 0, -10)});  // behind the camera
  Build();
  EXPECT_EQ(queue.CulledCount(), 1u);
  EXPECT_EQ(queue.Instances().size(), 1u);
  // Both cubes lie inside the shadow box of 200 units each way, so the one behind the camera still
  // casts.
  EXPECT_EQ(queue.ShadowInstances().size(), 2u);
}

TEST_F(DrawQueueTest, CastersWhoseShadowCannotReachTheViewAreLeftOut) {
  CameraDesc cam;
  cam.position = {0, 0, 0};
  const glm::mat4 vp = cam.ViewProjection({1280, 720});
  const glm::mat4 shadow_vp = glm::orthoLH_NO(-200.0f, 200.0f, -200.0f, 200.0f, -200.0f, 200.0f);
  struct Case {
    glm::vec3 sweep;
    size_t casters;
  };
  // One cube in view, one behind the camera: the one behind casts only while the sun throws its
  // shadow forward into view, far enough.
  const Case cases[] = {{{0, 0, 30}, 2}, {{0, 0, -30}, 1}, {{0, 0, 5}, 1}, {{0, 0, 0}, 2}};
  for (const Case& c : cases) {
    // Without this the cubes of the previous case would still be queued and counted again.
    queue.Clear();
    queue.Add({&cube, &stone, At(0, 0, 10)});
    queue.Add({&cube, &stone, At(0, 0, -10)});
    // The sweep is how far a shadow is carried. From z = -10, a sweep of 30 reaches 20 and passes
    // through the view, while 5 stops at -5, still behind. A zero sweep switches the test off, so
    // both cubes cast.
    queue.Build(vp, cam.position, &shadow_vp, {.shadow_sweep = c.sweep});
    EXPECT_EQ(queue.ShadowInstances().size(), c.casters) << c.sweep.z;
  }
}

TEST_F(DrawQueueTest, ShadowCastersGroupByMeshAloneAndSkipNonCasters) {
  Material outline, unlit;
  outline.outline = true;
  unlit.unlit = true;
  queue.Add({&cube, &stone, At(0, 0, 10)});
  queue.Add({&cube, &wood, At(1, 0, 10)});
  queue.Add({&cube, &glass, At(2, 0, 10)});    // fades: no shadow
  queue.Add({&cube, &outline, At(3, 0, 10)});  // outline hull: no shadow
  queue.Add({&cube, &unlit, At(4, 0, 10)});    // effect: no shadow
  DrawItem no_cast{&cube, &stone, At(5, 0, 10)};
  no_cast.cast_shadows = false;
  queue.Add(no_cast);
  Build();
  ASSERT_EQ(queue.ShadowBatches().size(), 1u);
  // Stone and wood share one shadow batch, because the material does not split casters that use
  // the same mesh.
  EXPECT_EQ(queue.ShadowBatches()[0].instance_count, 2u);
  Build(/*shadows=*/false);
  // The second Build must also clear the shadow batches left by the first.
  EXPECT_TRUE(queue.ShadowBatches().empty());
}

TEST_F(DrawQueueTest, DrawsWithoutSomethingToDrawAreDropped) {
  Mesh empty;
  queue.Add({nullptr, &stone, At(0, 0, 10)});
  queue.Add({&cube, nullptr, At(0, 0, 10)});
  queue.Add({&empty, &stone, At(0, 0, 10)});
  Build();
  EXPECT_TRUE(queue.Items().empty());
  EXPECT_TRUE(queue.Batches().empty());
}

TEST_F(DrawQueueTest, MeshWithoutBoundsIsDrawnUnculled) {
  Mesh unbounded = Primitives::Cube();
  unbounded.bounds = Bounds{};  // built in code, RecalculateBounds forgotten
  // A cube with bounds would be culled at this spot behind the camera, so an instance here shows
  // that the test was skipped.
  queue.Add({&unbounded, &stone, At(0, 0, -10)});
  Build();
  EXPECT_EQ(queue.Instances().size(), 1u);
}

TEST(NullRenderer, CountsWhatEachFrameSubmitted) {
  NullRenderer r;
  Mesh cube = Primitives::Cube();
  Material m;
  FrameDesc frame;
  frame.camera.position = {0, 0, 0};
  r.Draw(cube, m, glm::mat4(1.0f));  // outside a frame: ignored
  r.BeginFrame(frame);
  for (int i = 0; i < 3; ++i) r.Draw(cube, m, glm::translate(glm::mat4(1.0f), {0.0f, 0.0f, 5.0f + static_cast<float>(i)}));
  DrawList2D ui;
  ui.AddRect({0, 0}, {10, 10}, glm::vec4(1));
  r.DrawOverlay(ui);
  r.EndFrame();
  EXPECT_EQ(r.Stats().frame, 1u);
  EXPECT_EQ(r.Stats().items, 3u);
  EXPECT_EQ(r.Stats().batches, 1u);
  EXPECT_EQ(r.Stats().instances, 3u);
  // Three cubes of 12 triangles each.
  EXPECT_EQ(r.Stats().triangles, 36u);
  EXPECT_EQ(r.Stats().overlay_commands, 1u);
  EXPECT_EQ(r.LastItems().size(), 3u);

  r.BeginFrame(frame);
  r.EndFrame();
  EXPECT_EQ(r.Stats().frame, 2u);
  EXPECT_EQ(r.Stats().items, 0u);
  // Stats start over with each frame, while TotalItems keeps counting: 3 from the first frame and
  // 0 from the second.
  EXPECT_EQ(r.TotalItems(), 3u);
  EXPECT_FALSE(r.ReadLastFrame().has_value());
  EXPECT_FALSE(r.Screenshot("/tmp/tw_null_screenshot.png"));
}

}  // namespace

// A shape with levels draws its coarser stand-ins as it gets small on screen, and its shadow
// by its size in shadow-map texels; small things past the draw distance go entirely.
class DrawQueueDetailTest : public DrawQueueTest {
 protected:
  void BuildWith(const DrawCulling& culling) {
    CameraDesc cam;
    cam.position = {0, 0, 0};
    const glm::mat4 shadow_vp = glm::orthoLH_NO(-200.0f, 200.0f, -200.0f, 200.0f, -200.0f, 200.0f);
    queue.Build(cam.ViewProjection({1280, 720}), cam.position, &shadow_vp, culling);
  }
  const Mesh* Drawn(size_t batch) const { return queue.Batches()[batch].mesh; }
  Mesh leaf = Primitives::MakeWithLevels(PrimitiveType::Sphere);
};

TEST_F(DrawQueueDetailTest, LevelsFollowTheSizeOnScreen) {
  ASSERT_TRUE(leaf.coarser && leaf.coarser->coarser);
  const Mesh* half = leaf.coarser.get();
  const Mesh* quarter = half->coarser.get();
  EXPECT_LT(quarter->TriangleCount() * 4, leaf.TriangleCount());
  struct Case {
    float distance, bias;
    const Mesh* expected;
  };
  // 600 pixels per unit at distance 1; the unit sphere has a radius of about 0.87 by its box.
  const Case cases[] = {
      {5.0f, 1.0f, &leaf},     // ~104 px
      {20.0f, 1.0f, half},     // ~26 px
      {100.0f, 1.0f, quarter}, // ~5 px
      {200.0f, 1.0f, quarter->coarser.get()},  // ~2.6 px: a speck
      {5.0f, 4.0f, half},      // the bias swaps sooner
      {100.0f, 0.0f, &leaf},   // no bias: full detail always
  };
  for (const Case& c : cases) {
    queue.Clear();
    queue.Add({&leaf, &stone, At(0, 0, c.distance)});
    // The size on screen is about 0.87 * 600 / distance, so 5 units gives 104 px. A bias of 4
    // there picks the same level as 26 px at 20 units, since 104 / 4 = 26.
    BuildWith({.pixels_per_unit = 600.0f, .detail_bias = c.bias});
    ASSERT_EQ(queue.Batches().size(), 1u);
    EXPECT_EQ(Drawn(0), c.expected) << "at " << c.distance << ", bias " << c.bias;
    // What was submitted stays as it was.
    EXPECT_EQ(queue.Items()[0].mesh, &leaf);
  }
}

TEST_F(DrawQueueDetailTest, ShadowsUseTheirOwnLevelAndSameLevelsShareABatch) {
  for (int i = 0; i < 4; ++i) queue.Add({&leaf, &stone, At(static_cast<float>(i), 0, 5.0f)});
  // Big on screen, a couple of texels in the shadow map.
  BuildWith({.pixels_per_unit = 600.0f, .detail_bias = 1.0f, .shadow_texel = 0.5f});
  ASSERT_EQ(queue.Batches().size(), 1u);
  EXPECT_EQ(queue.Batches()[0].instance_count, 4u);
  EXPECT_EQ(Drawn(0), &leaf);
  ASSERT_EQ(queue.ShadowBatches().size(), 1u);
  EXPECT_EQ(queue.ShadowBatches()[0].mesh, leaf.coarser->coarser->coarser.get());
}

TEST_F(DrawQueueDetailTest, DrawDistanceDropsOnlySmallThings) {
  Mesh big = Primitives::Cube();
  queue.Add({&leaf, &stone, At(0, 0, 10.0f)});
  queue.Add({&leaf, &stone, At(0, 0, 80.0f)});
  // Four times as large at the same 80 units, so it survives the draw distance of 50 that drops
  // the leaf beside it.
  queue.Add({&big, &stone, glm::scale(At(0, 0, 80.0f), glm::vec3(4.0f))});
  BuildWith({.draw_distance = 50.0f});
  EXPECT_EQ(queue.CulledCount(), 1u);
  EXPECT_EQ(queue.Instances().size(), 2u);
  EXPECT_EQ(queue.ShadowInstances().size(), 2u) << "a dropped thing casts no shadow either";
}

TEST_F(DrawQueueDetailTest, SmallThingsCastOnlyNearTheCamera) {
  Mesh cube = Primitives::Cube();
  const glm::vec3 sack(0.3f), post(0.16f, 1.1f, 0.16f), shed(4.0f);
  // Each thing has its own x from 0 to 3, so the casters can be identified by their sum.
  queue.Add({&leaf, &stone, glm::scale(At(0, 0, 10.0f), sack)});
  queue.Add({&leaf, &stone, glm::scale(At(1, 0, 30.0f), sack)});
  queue.Add({&cube, &stone, glm::scale(At(2, 0, 30.0f), post)});
  queue.Add({&cube, &stone, glm::scale(At(3, 0, 30.0f), shed)});
  BuildWith({.small_shadow_distance = 20.0f});
  EXPECT_EQ(queue.Instances().size(), 4u) << "all still drawn";
  float xs = 0.0f;
  for (const glm::mat4& m : queue.ShadowInstances()) xs += m[3].x;
  EXPECT_EQ(queue.ShadowInstances().size(), 3u);
  // 0 + 2 + 3 = 5; no other three of the four positions give this sum, so the missing caster must
  // be the far sack at x = 1.
  EXPECT_EQ(xs, 5.0f) << "the near sack, the post (thin but tall) and the shed";
}

TEST(MeshLevels, AMoveKeepsThemAndACopyDropsThem) {
  Mesh moved = Primitives::MakeWithLevels(PrimitiveType::Capsule);
  ASSERT_TRUE(moved.coarser);
  const Mesh copy = moved;
  EXPECT_FALSE(copy.coarser) << "a copy may be edited, its stand-ins would not follow";
  // The copy has to be made first, since this move takes the levels out of moved.
  const Mesh again = std::move(moved);
  EXPECT_TRUE(again.coarser);
  EXPECT_FALSE(Primitives::MakeWithLevels(PrimitiveType::Cube).coarser);
  EXPECT_TRUE(Primitives::Shared(PrimitiveType::Sphere)->coarser);
}

}  // namespace tw::engine
