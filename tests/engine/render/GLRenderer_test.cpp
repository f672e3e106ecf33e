/*
 * Draws small scenes in a real window and judges them by the pixels read back. A typical test
 * begins a frame, submits draws, ends the frame and then calls ReadLastFrame; the same camera
 * description projects world points to the pixels to inspect. Unlit colours allow exact
 * comparison, while lit scenes are compared by luminance against a darker or unshadowed spot.
 * Draws take effect together at the end of the frame, so the submission order does not decide what
 * is visible. The fixtures share the window and renderer of GLTest.
 */
#include "engine/render/GLRenderer.h"

#include <set>

#include <gtest/gtest.h>

#include "GLTestWindow.h"
#include "engine/render/GraphicsQuality.h"
#include "engine/render/Material.h"
#include "engine/render/Primitives.h"

namespace tw::engine {
namespace {

using test::GLTest;
using test::Luminance;

// Leaves lighting out, so the material's colour reaches the screen unchanged and can be compared
// exactly.
Material Unlit(glm::vec4 color) {
  Material m;
  m.unlit = true;
  m.color = color;
  return m;
}

// Accepts the result of WorldToScreenPoint directly: the depth is dropped and the fractions are
// cut off. The point has to lie inside the image.
glm::u8vec4 PixelAt(const Image& image, glm::vec2 p) {
  return image.At(static_cast<int>(p.x), static_cast<int>(p.y));
}

class GLRendererTest : public GLTest {
 protected:
  // Looking down from above with the sun out and a dim sky: only point lights show.
  static FrameDesc NightFromAbove() {
    // The eye is 0.01 off the vertical because a view exactly along Y has no defined roll when Y
    // is also the up direction.
    FrameDesc f = Frame({0, 12, -0.01f}, {0, 0, 0});
    f.sun.intensity = 0.0f;
    f.sky.ambient_intensity = 0.1f;
    return f;
  }
};

TEST_F(GLRendererTest, FrontFacesShowAndBackFacesAreCulled) {
  const Mesh quad = Primitives::Quad();  // faces -Z, towards a camera behind it on -Z
  const Material red = Unlit({1, 0, 0, 1});
  const glm::vec2 centre = glm::vec2(window().Size()) * 0.5f;

  renderer().BeginFrame(Frame({0, 0, -3}, {0, 0, 0}));
  renderer().Draw(quad, red, At({0, 0, 0}));
  renderer().EndFrame();
  EXPECT_EQ(PixelAt(*renderer().ReadLastFrame(), centre), glm::u8vec4(255, 0, 0, 255));

  renderer().BeginFrame(Frame({0, 0, 3}, {0, 0, 0}));  // from behind
  renderer().Draw(quad, red, At({0, 0, 0}));
  renderer().EndFrame();
  // The culled quad leaves the background showing, so any colour but pure red passes.
  EXPECT_NE(PixelAt(*renderer().ReadLastFrame(), centre), glm::u8vec4(255, 0, 0, 255));

  Material both = red;
  both.double_sided = true;
  renderer().BeginFrame(Frame({0, 0, 3}, {0, 0, 0}));
  renderer().Draw(quad, both, At({0, 0, 0}));
  renderer().EndFrame();
  EXPECT_EQ(PixelAt(*renderer().ReadLastFrame(), centre), glm::u8vec4(255, 0, 0, 255));
}

TEST_F(GLRendererTest, EveryInstanceOfABatchIsDrawnWhereItBelongs) {
  const Mesh cube = Primitives::Cube();
  const Material green = Unlit({0, 1, 0, 1});
  const FrameDesc f = Frame({0, 0, -10}, {0, 0, 0});
  // The spots differ in x, y and depth, so instances that ignored their own matrix would leave
  // some of them without green.
  const std::vector<glm::vec3> spots = {{-4, 0, 0}, {0, 2, 0}, {4, -2, 0}, {2, 0, 3}};
  renderer().BeginFrame(f);
  for (const glm::vec3& p : spots) renderer().Draw(cube, green, At(p));
  renderer().EndFrame();
  EXPECT_EQ(renderer().Stats().batches, 1u);
  const Image image = *renderer().ReadLastFrame();
  for (const glm::vec3& p : spots) {
    const glm::vec3 s = f.camera.WorldToScreenPoint(p, f.viewport);
    EXPECT_EQ(PixelAt(image, s), glm::u8vec4(0, 255, 0, 255)) << p.x << "," << p.y << "," << p.z;
  }
  // Between them is sky.
  EXPECT_NE(PixelAt(image, f.camera.WorldToScreenPoint({-2, 1, 0}, f.viewport)), glm::u8vec4(0, 255, 0, 255));
}

TEST_F(GLRendererTest, FadeBlendsOverWhatIsBehindAndDepthHides) {
  const Mesh quad = Primitives::Quad();
  const Material blue = Unlit({0, 0, 1, 1});
  Material ghost = Unlit({1, 0, 0, 0.5f});
  ghost.blend = BlendMode::Fade;
  const glm::vec2 centre = glm::vec2(window().Size()) * 0.5f;

  renderer().BeginFrame(Frame({0, 0, -3}, {0, 0, 0}));
  renderer().Draw(quad, ghost, At({0, 0, -0.5f}));  // submitted first, still drawn after
  renderer().Draw(quad, blue, At({0, 0, 0}, glm::vec3(4)));
  renderer().EndFrame();
  // Half of red over blue gives 255 * 0.5 = 127.5 in both channels; the tolerance of 3 allows for
  // rounding.
  const glm::u8vec4 mixed = PixelAt(*renderer().ReadLastFrame(), centre);
  EXPECT_NEAR(mixed.r, 128, 3);
  EXPECT_NEAR(mixed.b, 127, 3);

  // An opaque surface in front hides a faded one behind it.
  renderer().BeginFrame(Frame({0, 0, -3}, {0, 0, 0}));
  // At z = 0.5 the faded quad is farther from the camera at -3 than the blue one at 0. It is drawn
  // later, but the depth left by the blue quad hides it.
  renderer().Draw(quad, ghost, At({0, 0, 0.5f}));
  renderer().Draw(quad, blue, At({0, 0, 0}, glm::vec3(4)));
  renderer().EndFrame();
  EXPECT_EQ(PixelAt(*renderer().ReadLastFrame(), centre), glm::u8vec4(0, 0, 255, 255));
}

TEST_F(GLRendererTest, TexturesMapWithVUpAndTile) {
  // 2x2: top row red, green; bottom row blue, white. uv (0, 0) is the image's bottom-left.
  const uint8_t pixels[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  auto tex = Texture::FromPixels(2, 2, TextureFormat::RGBA8, pixels, "checker");
  // Without filtering or mipmaps a sample returns one texel unmixed, which the exact comparisons
  // need.
  tex->linear_filter = false;
  tex->mipmaps = false;
  Material m = Unlit({1, 1, 1, 1});
  m.texture = tex;
  const Mesh quad = Primitives::Quad();
  const FrameDesc f = Frame({0, 0, -2}, {0, 0, 0});
  renderer().BeginFrame(f);
  renderer().Draw(quad, m, At({0, 0, 0}));
  renderer().EndFrame();
  const Image image = *renderer().ReadLastFrame();
  // The quad reaches 0.5 each way, so an offset of 0.25 hits the middle of a texel. The camera
  // looks along +Z, which puts -X on the left.
  auto at = [&](float x, float y) { return PixelAt(image, f.camera.WorldToScreenPoint({x, y, 0}, f.viewport)); };
  EXPECT_EQ(at(-0.25f, 0.25f), glm::u8vec4(255, 0, 0, 255));
  EXPECT_EQ(at(0.25f, 0.25f), glm::u8vec4(0, 255, 0, 255));
  EXPECT_EQ(at(-0.25f, -0.25f), glm::u8vec4(0, 0, 255, 255));
  EXPECT_EQ(at(0.25f, -0.25f), glm::u8vec4(255, 255, 255, 255));

  m.uv_scale = {2, 2};  // tiles twice: the top-left quarter now holds the whole image
  renderer().BeginFrame(f);
  renderer().Draw(quad, m, At({0, 0, 0}));
  renderer().EndFrame();
  const Image tiled = *renderer().ReadLastFrame();
  // With the scale of 2, this point has u = 0.125 * 2 = 0.25 and v = 0.875 * 2 = 1.75, which wraps
  // to 0.75: the red upper-left texel. The next point wraps to (0.75, 0.25), the white lower-right
  // one.
  EXPECT_EQ(PixelAt(tiled, f.camera.WorldToScreenPoint({-0.375f, 0.375f, 0}, f.viewport)), glm::u8vec4(255, 0, 0, 255));
  EXPECT_EQ(PixelAt(tiled, f.camera.WorldToScreenPoint({-0.125f, 0.125f, 0}, f.viewport)),
            glm::u8vec4(255, 255, 255, 255));
}

TEST_F(GLRendererTest, OverlayDrawsExactColoursInsideItsClip) {
  renderer().BeginFrame(Frame({0, 0, -3}, {0, 0, 0}));
  DrawList2D ui;
  ui.AddRect({10, 10}, {110, 60}, {0.2f, 0.4f, 0.6f, 1.0f});
  ui.PushClip({200, 0}, {250, 720});
  // Reaches from x = 150 to 300, but the clip keeps only 200 to 250: the pixel at 225 shows it and
  // the one at 170 does not.
  ui.AddRect({150, 10}, {300, 60}, {1, 1, 0, 1});
  ui.PopClip();
  const uint8_t a[] = {0, 255};
  auto mask = Texture::FromPixels(2, 1, TextureFormat::Alpha8, a);
  mask->linear_filter = false;
  mask->mipmaps = false;
  // Two mask texels stretched over 40 pixels: x from 400 to 420 has alpha 0, and from 420 to 440
  // alpha 255.
  ui.AddRect({400, 10}, {440, 30}, {1, 0, 1, 1}, mask.get());
  renderer().DrawOverlay(ui);
  renderer().EndFrame();
  const Image image = *renderer().ReadLastFrame();
  // 0.2, 0.4 and 0.6 times 255 are 51, 102 and 153, so overlay colours arrive without any tone
  // change.
  EXPECT_EQ(image.At(50, 30), glm::u8vec4(51, 102, 153, 255));
  EXPECT_EQ(image.At(225, 30), glm::u8vec4(255, 255, 0, 255));
  EXPECT_NE(image.At(170, 30), glm::u8vec4(255, 255, 0, 255));  // clipped away
  EXPECT_NE(image.At(410, 20), glm::u8vec4(255, 0, 255, 255));  // mask alpha 0
  EXPECT_EQ(image.At(430, 20), glm::u8vec4(255, 0, 255, 255));  // mask alpha 1
}

// A block 2 up over a wide floor, seen straight down: the luminance of the ground 2 along +X
// (where the sun of direction (1, -1, 0) throws the block's shadow) and 2 along -X (open).
class GLShadowTest : public GLTest {
 protected:
  // Renders a whole frame from the current state of frame, so a test changes the sun there and
  // calls this again.
  std::pair<int, int> ShadowedAndOpen() {
    renderer().BeginFrame(frame);
    renderer().Draw(plane, ground, At({0, 0, 0}, glm::vec3(20, 1, 20)));
    renderer().Draw(cube, ground, At({0, 2, 0}));
    renderer().EndFrame();
    const Image image = *renderer().ReadLastFrame();
    return {Luminance(PixelAt(image, frame.camera.WorldToScreenPoint({2, 0, 0}, frame.viewport))),
            Luminance(PixelAt(image, frame.camera.WorldToScreenPoint({-2, 0, 0}, frame.viewport)))};
  }
  void SetUp() override {
    // An override replaces the base fixture's setup, so that has to be called explicitly, and
    // first.
    GLTest::SetUp();
    ground.color = {0.8f, 0.8f, 0.8f, 1};
    frame = Frame({0, 12, -0.01f}, {0, 0, 0});
    frame.sun.direction = {1, -1, 0};
  }

  const Mesh plane = Primitives::Plane();
  const Mesh cube = Primitives::Cube();
  Material ground;
  FrameDesc frame;
};

TEST_F(GLShadowTest, SunCastsShadowsOntoTheGround) {
  const auto [shadowed, open] = ShadowedAndOpen();
  // The shadow must take away more than a quarter: with 200 in the open, the shadowed spot has to
  // stay below 150.
  EXPECT_LT(shadowed, open * 3 / 4) << "shadowed " << shadowed << ", open " << open;
  frame.sun.shadow_strength = 0.0f;
  const auto [no_shadow, open_again] = ShadowedAndOpen();
  // With the strength at 0 both spots match, which shows that the difference above came from the
  // shadow and not from the angle of view.
  EXPECT_NEAR(no_shadow, open_again, 2);
}

TEST_F(GLShadowTest, ALowShadowMapServesTwoFramesWhileTheSunHoldsStill) {
  RendererSettings& settings = renderer().Settings();
  // Settings returns a reference into the renderer, so changes outlast this frame. The copy is put
  // back at the end, which is reached even after a failed EXPECT.
  const RendererSettings before = settings;
  GraphicsQualities::Apply(GraphicsQuality::Low, settings);
  std::vector<bool> kept;
  for (int i = 0; i < 4; ++i) {
    if (i == 3) frame.sun.direction = {1, -1, 0.2f};  // the sun moved: drawn again at once
    const auto [shadowed, open] = ShadowedAndOpen();
    EXPECT_LT(shadowed, open * 3 / 4) << "frame " << i << ": shadowed " << shadowed << ", open " << open;
    kept.push_back(renderer().Stats().shadow_map_kept);
  }
  // Frame 0 draws the map, 1 reuses it and 2 draws it again. Frame 3 would be due to reuse it, but
  // the moved sun forces a new one.
  EXPECT_EQ(kept, (std::vector<bool>{false, true, false, false}));
  settings = before;
}

TEST_F(GLRendererTest, OutlineShowsARimAroundTheSilhouetteOnly) {
  const Mesh sphere = Primitives::Sphere();
  const Material body = Unlit({0, 0, 1, 1});
  Material outline = Unlit({1, 1, 0, 1});
  outline.outline = true;
  outline.outline_width = 0.1f;
  const FrameDesc f = Frame({0, 0, -4}, {0, 0, 0});
  renderer().BeginFrame(f);
  renderer().Draw(sphere, body, At({0, 0, 0}));
  renderer().Draw(sphere, outline, At({0, 0, 0}));
  renderer().EndFrame();
  const Image image = *renderer().ReadLastFrame();
  EXPECT_EQ(PixelAt(image, f.camera.WorldToScreenPoint({0, 0, 0}, f.viewport)), glm::u8vec4(0, 0, 255, 255));
  // The sphere's radius is 0.5 and the outline adds 0.1, so 0.55 falls on the rim and 0.75 well
  // outside it.
  EXPECT_EQ(PixelAt(image, f.camera.WorldToScreenPoint({0.55f, 0, 0}, f.viewport)), glm::u8vec4(255, 255, 0, 255));
  EXPECT_NE(PixelAt(image, f.camera.WorldToScreenPoint({0.75f, 0, 0}, f.viewport)), glm::u8vec4(255, 255, 0, 255));
}

TEST_F(GLRendererTest, ReadbackFollowsTheViewport) {
  FrameDesc f = Frame({0, 0, -3}, {0, 0, 0});
  // Smaller than the window, so the size of the image shows which of the two the readback follows.
  f.viewport = {320, 200};
  renderer().BeginFrame(f);
  renderer().EndFrame();
  const Image small = *renderer().ReadLastFrame();
  EXPECT_EQ(small.width, 320);
  EXPECT_EQ(small.height, 200);
  // The sky is lighter at the horizon than overhead.
  EXPECT_GT(Luminance(small.At(160, 100)), Luminance(small.At(160, 0)) - 1);
}

TEST_F(GLRendererTest, MalformedMeshIsSkippedAndTheRestDrawn) {
  Mesh broken("broken");
  broken.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  // Index 7 points past the three vertices, so the mesh cannot be drawn. It is submitted before
  // the cube, which must appear all the same.
  broken.indices = {0, 1, 7};
  broken.RecalculateBounds();
  const Mesh cube = Primitives::Cube();
  const Material red = Unlit({1, 0, 0, 1});
  renderer().BeginFrame(Frame({0, 0, -3}, {0, 0, 0}));
  renderer().Draw(broken, red, At({0, 0, 0}));
  renderer().Draw(cube, red, At({0, 0, 0}));
  renderer().EndFrame();
  EXPECT_EQ(PixelAt(*renderer().ReadLastFrame(), glm::vec2(window().Size()) * 0.5f), glm::u8vec4(255, 0, 0, 255));
}

}  // namespace
}  // namespace tw::engine

namespace tw::engine {
namespace {

// Lit, unlike the materials from Unlit, and only mid-bright, which leaves room for a lamp to raise
// the luminance.
Material Grey() {
  Material m;
  m.color = {0.6f, 0.6f, 0.6f, 1};
  return m;
}

TEST_F(GLRendererTest, APointLightBrightensWhatIsWithinItsRangeOnly) {
  const Mesh plane = Primitives::Plane();
  const Material ground = Grey();
  FrameDesc f = NightFromAbove();
  auto render = [&](int lights) {
    f.point_lights.count = lights;
    // The slot is filled even when the count is 0, so the dark run also shows that the count
    // decides which lights are used.
    f.point_lights.lights[0] = PointLightDesc{{-3, 1, 0}, {1, 0.7f, 0.4f}, 2.0f, 3.0f};
    renderer().BeginFrame(f);
    renderer().Draw(plane, ground, At({0, 0, 0}, glm::vec3(20, 1, 20)));
    renderer().EndFrame();
    const Image image = *renderer().ReadLastFrame();
    return std::pair{Luminance(PixelAt(image, f.camera.WorldToScreenPoint({-3, 0, 0}, f.viewport))),
                     Luminance(PixelAt(image, f.camera.WorldToScreenPoint({3, 0, 0}, f.viewport)))};
  };
  const auto [dark_near, dark_far] = render(0);
  const auto [lit_near, lit_far] = render(1);
  EXPECT_GT(lit_near, dark_near + 60) << "under the torch";
  // The far spot is about 6.1 units from the light, beyond its reach, so it may differ by no more
  // than 1 from the dark run.
  EXPECT_NEAR(lit_far, dark_far, 1) << "past its range";
}

TEST_F(GLRendererTest, PointLightsReachTheInstancesOfABatchInTheirRangeWhateverTheirCount) {
  // Three cubes of one mesh and material (one batch) in the dark; the lights sit by one
  // cube or another, the first few slots empty or far, so a batch is lit only through the
  // instance the light reaches and by lights past the first slot.
  const Mesh cube = Primitives::Cube();
  const Material grey = Grey();
  FrameDesc f = NightFromAbove();
  const glm::vec3 cubes[3] = {{-4, 0.5f, 0}, {0, 0.5f, 0}, {4, 0.5f, 0}};
  const PointLightDesc far_away{{0, 1, 60}, {1, 1, 1}, 2.0f, 2.0f};
  auto render = [&](std::vector<glm::vec3> lit_at) {
    f.point_lights.count = static_cast<int>(lit_at.size());
    // A z above 50 marks a slot meant to reach none of the cubes; nowhere uses 60. Other positions
    // get a real light.
    for (size_t i = 0; i < lit_at.size(); ++i)
      f.point_lights.lights[i] = lit_at[i].z > 50 ? far_away : PointLightDesc{lit_at[i], {1, 0.7f, 0.4f}, 2.0f, 2.0f};
    renderer().BeginFrame(f);
    for (const glm::vec3& c : cubes) renderer().Draw(cube, grey, At(c));
    renderer().EndFrame();
    const Image image = *renderer().ReadLastFrame();
    std::vector<int> tops;
    // Cube centres are at y = 0.5, so another half unit up is the middle of the top face, the side
    // the camera sees.
    for (const glm::vec3& c : cubes)
      tops.push_back(Luminance(PixelAt(image, f.camera.WorldToScreenPoint(c + glm::vec3(0, 0.5f, 0), f.viewport))));
    return tops;
  };
  // The run without lights gives each cube its own baseline to compare with.
  const std::vector<int> dark = render({});
  const glm::vec3 above_last = cubes[2] + glm::vec3(0, 1.5f, 0), above_first = cubes[0] + glm::vec3(0, 1.5f, 0);
  const glm::vec3 nowhere{0, 1, 60};
  // The one light in reach is last in each list, so it sits in slot 0, 1, 2 or 4 in turn.
  const std::vector<std::vector<glm::vec3>> cases = {
      {above_last}, {nowhere, above_last}, {nowhere, nowhere, above_first}, {nowhere, nowhere, nowhere, nowhere, above_last}};
  for (const auto& lights : cases) {
    const std::vector<int> lit = render(lights);
    // Picks the cube that should brighten: the first when the last light is above it, otherwise
    // the third. The middle cube has to stay dark in each case.
    const size_t by = glm::length(lights.back() - above_first) < 0.1f ? 0 : 2;
    for (size_t c = 0; c < 3; ++c) {
      if (c == by)
        EXPECT_GT(lit[c], dark[c] + 40) << lights.size() << " lights, cube " << c;
      else
        EXPECT_NEAR(lit[c], dark[c], 1) << lights.size() << " lights, cube " << c;
    }
  }
}

TEST_F(GLRendererTest, AGrassMaterialGrowsBladesOnTheMeshVerticesInOneCall) {
  // Twenty-five vertices on a flat square, seen from the side a little above.
  Mesh patch("GrassMesh");
  for (int z = 0; z < 5; ++z)
    for (int x = 0; x < 5; ++x) patch.positions.emplace_back(x * 0.5f - 1.0f, 0.0f, z * 0.5f - 1.0f);
  // One triangle uses just three of the 25 vertices; the blades grow from the vertices, not from
  // the triangles.
  patch.indices = {0, 6, 1};
  patch.RecalculateBounds();
  // The mesh itself is flat, and blades 0.8 high exist only while drawing. The bounds are raised
  // to 1 so that culling takes their height into account.
  patch.bounds.max.y = 1.0f;
  Material grass;
  grass.shader = MaterialShader::Grass;
  grass.grass.height = 0.8f;
  grass.grass.width = 0.2f;
  // Root and tip are both pure green, so blades can be told from the background by colour alone.
  grass.grass.root_color = Color(0, 1, 0);
  grass.grass.tip_color = Color(0, 1, 0);
  FrameDesc f = Frame({0, 0.4f, -4}, {0, 0.4f, 0});
  renderer().BeginFrame(f);
  renderer().Draw(patch, grass, At({0, 0, 0}));
  renderer().EndFrame();
  EXPECT_EQ(renderer().Stats().batches, 1u);
  const Image image = *renderer().ReadLastFrame();
  int green = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const glm::u8vec4 p = image.At(x, y);
      // Counts a pixel as a blade when green is above 60 and more than twice both red and blue,
      // which still accepts shaded blades.
      if (p.g > 60 && p.g > p.r * 2 && p.g > p.b * 2) ++green;
    }
  EXPECT_GT(green, 2000) << "blades stand where the flat mesh would show nothing from the side";
  // Nothing grows above the tallest blades.
  const glm::vec3 above = f.camera.WorldToScreenPoint({0, 1.3f, 0}, f.viewport);
  const glm::u8vec4 sky = PixelAt(image, above);
  EXPECT_FALSE(sky.g > 60 && sky.g > sky.r * 2 && sky.g > sky.b * 2);
}

}  // namespace
}  // namespace tw::engine
