// The whole path a player's screen takes: a window, a farm of primitives in sunlight with
// shadows, a screenshot written as PNG and read back.
#include <set>

#include <gtest/gtest.h>

#include "GLTestWindow.h"
#include "engine/render/Material.h"
#include "engine/render/Primitives.h"

namespace tw::engine {
namespace {

using test::GLTest;

// A small scene built from a few meshes and flat colours. Draw submits the same mesh and material
// pairs many times over, which gives the renderer repeated parts to join into instanced batches.
struct Farm {
  Mesh cube = Primitives::Cube(), sphere = Primitives::Sphere(), cylinder = Primitives::Cylinder();
  Mesh cone = Primitives::Cone(), roof = Primitives::Cone(4), plane = Primitives::Plane(), capsule = Primitives::Capsule();
  Material grass, soil, crop, wall, roof_tiles, door, wood, bark, leaves, dark_leaves, stone, path, person;

  Farm() {
    grass.color = {0.45f, 0.68f, 0.30f, 1};
    soil.color = {0.45f, 0.31f, 0.20f, 1};
    crop.color = {0.40f, 0.75f, 0.25f, 1};
    wall.color = {0.93f, 0.87f, 0.74f, 1};
    roof_tiles.color = {0.70f, 0.28f, 0.20f, 1};
    door.color = {0.42f, 0.27f, 0.16f, 1};
    wood.color = {0.62f, 0.46f, 0.30f, 1};
    bark.color = {0.40f, 0.29f, 0.20f, 1};
    leaves.color = {0.30f, 0.55f, 0.22f, 1};
    dark_leaves.color = {0.20f, 0.42f, 0.20f, 1};
    stone.color = {0.60f, 0.60f, 0.58f, 1};
    path.color = {0.80f, 0.72f, 0.55f, 1};
    person.color = {0.25f, 0.45f, 0.80f, 1};
  }

  static glm::mat4 Place(glm::vec3 p, glm::vec3 scale = glm::vec3(1), float yaw = 0, float pitch = 0) {
    // glm multiplies each step on the right, so a point is scaled first, then pitched, turned and
    // moved. Scaling first keeps uneven scales along the mesh's own axes; after the rotation they
    // would skew it.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), p);
    m = glm::rotate(m, glm::radians(yaw), glm::vec3(0, 1, 0));
    m = glm::rotate(m, glm::radians(pitch), glm::vec3(1, 0, 0));
    return glm::scale(m, scale);
  }

  void Draw(Renderer& r) {
    r.Draw(plane, grass, Place({0, 0, 0}, {120, 1, 120}));
    // Raised by 0.01 so the path does not share a plane with the grass and flicker against it.
    r.Draw(plane, path, Place({-1.5f, 0.01f, -4}, {2.2f, 1, 14}));

    // House.
    r.Draw(cube, wall, Place({-6, 1.5f, 4}, {6, 3, 5}));
    // A cone with four sides is a pyramid, and the 45 degree turn lines its edges up with the
    // walls.
    r.Draw(roof, roof_tiles, Place({-6, 4.0f, 4}, {9.2f, 2.2f, 7.6f}, 45));
    // The front wall is at z = 4 - 2.5 = 1.5. The door spans 1.43 to 1.53, so it stands slightly
    // proud of the wall instead of being hidden in it.
    r.Draw(cube, door, Place({-4.6f, 1.0f, 1.48f}, {1.1f, 2.0f, 0.1f}));
    r.Draw(cube, wood, Place({-7.3f, 1.7f, 1.48f}, {1.2f, 1.0f, 0.1f}));
    r.Draw(cube, stone, Place({-8, 4.6f, 5}, {0.7f, 1.6f, 0.7f}));

    // Field: soil rows with crops.
    for (int row = 0; row < 5; ++row) {
      const float x = 3.0f + static_cast<float>(row) * 1.4f;
      r.Draw(cube, soil, Place({x, 0.1f, 4}, {1.0f, 0.2f, 7}));
      for (int k = 0; k < 6; ++k)
        r.Draw(sphere, crop, Place({x, 0.35f, 1.2f + static_cast<float>(k) * 1.1f}, glm::vec3(0.45f, 0.4f, 0.45f)));
    }

    // Fence around the field.
    for (int i = 0; i <= 8; ++i) {
      // Nine posts run from z = -0.2 to 8.2, the same span as the 8.4 long side rails centred on z
      // = 4.
      const float z = -0.2f + static_cast<float>(i) * 1.05f;
      r.Draw(cube, wood, Place({1.6f, 0.5f, z}, {0.15f, 1.0f, 0.15f}));
      r.Draw(cube, wood, Place({10.6f, 0.5f, z}, {0.15f, 1.0f, 0.15f}));
    }
    for (float h : {0.4f, 0.8f}) {
      r.Draw(cube, wood, Place({1.6f, h, 4}, {0.08f, 0.1f, 8.4f}));
      r.Draw(cube, wood, Place({10.6f, h, 4}, {0.08f, 0.1f, 8.4f}));
      // The back rail joins the sides from x = 1.6 to 10.6. The side facing the camera has none,
      // so the crops stay visible.
      r.Draw(cube, wood, Place({6.1f, h, 8.2f}, {9.0f, 0.1f, 0.08f}));
    }

    // Trees and rocks.
    const glm::vec3 trees[] = {{-14, 0, 10}, {-11, 0, 14}, {14, 0, 13}, {16, 0, 6}, {-16, 0, 2}, {4, 0, 16}, {-3, 0, 18}};
    for (size_t i = 0; i < std::size(trees); ++i) {
      const glm::vec3 t = trees[i];
      // Sizes repeat in threes: 1.0, 1.15 and 1.3. The heights below are multiplied by s as well,
      // so trunk and crown stay together.
      const float s = 1.0f + 0.15f * static_cast<float>(i % 3);
      r.Draw(cylinder, bark, Place(t + glm::vec3(0, 1.0f * s, 0), {0.5f * s, 2.0f * s, 0.5f * s}));
      if (i % 2 == 0) {
        r.Draw(sphere, leaves, Place(t + glm::vec3(0, 3.0f * s, 0), glm::vec3(3.0f * s)));
      } else {
        r.Draw(cone, dark_leaves, Place(t + glm::vec3(0, 3.5f * s, 0), {3.0f * s, 4.0f * s, 3.0f * s}));
      }
    }
    const glm::vec4 rocks[] = {{-3, 0, -6, 1.2f}, {8, 0, -5, 0.8f}, {12, 0, -2, 1.5f}, {-10, 0, -4, 1.0f}};
    // w carries the size of the rock, and its x doubles as a source of variety for the yaw: x = -3
    // turns it by -60 degrees.
    for (const glm::vec4& rock : rocks)
      r.Draw(sphere, stone, Place(glm::vec3(rock) + glm::vec3(0, 0.25f * rock.w, 0), {1.4f * rock.w, 0.8f * rock.w, 1.1f * rock.w}, rock.x * 20));

    r.Draw(capsule, person, Place({-1.5f, 0.9f, -1.5f}, {0.6f, 0.9f, 0.6f}));
  }
};

class FarmScreenshotTest : public GLTest {};

TEST_F(FarmScreenshotTest, RendersA1280x720PngThatShowsAPlace) {
  // The image size and sample positions below depend on this size, so a different window ends the
  // test here.
  ASSERT_EQ(window().Size(), glm::ivec2(1280, 720));
  Farm farm;
  FrameDesc frame = Frame({2, 11, -17}, {0, 1, 5});
  frame.sky = SkyDesc{};  // with the default fog
  frame.sun.direction = {0.55f, -0.7f, 0.45f};

  for (int i = 0; i < 3; ++i) {
    window().PumpEvents();
    renderer().BeginFrame(frame);
    farm.Draw(renderer());
    renderer().EndFrame();
    window().Swap();
  }
  EXPECT_GT(renderer().Stats().shadow_instances, 10u);
  // Fewer batches than instances means at least one batch drew several things.
  EXPECT_LT(renderer().Stats().batches, renderer().Stats().instances);  // repeated parts were instanced

  const auto path = OutputPath("farm.png");
  ASSERT_TRUE(renderer().Screenshot(path));
  std::string error;
  const std::optional<Image> png = Image::Load(path, &error);
  // Removed before the assertion, so a failed load leaves no file behind unless the output is
  // meant to be kept.
  if (!KeepOutput()) std::filesystem::remove(path);
  ASSERT_TRUE(png.has_value()) << error;
  EXPECT_EQ(png->width, 1280);
  EXPECT_EQ(png->height, 720);

  std::set<uint32_t> colours;
  // Every fourth pixel in both directions is enough: 320 * 180 = 57600 samples.
  for (int y = 0; y < png->height; y += 4)
    for (int x = 0; x < png->width; x += 4) {
      const glm::u8vec4 c = png->At(x, y);
      // Packs red, green and blue into one number so the set counts distinct colours; alpha is
      // left out.
      colours.insert(uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b);
    }
  EXPECT_GT(colours.size(), 500u) << "the frame is nearly uniform";
  // Row 0 is the top of the image, so row 2 lies just below the upper edge.
  const glm::u8vec4 sky = png->At(640, 2);
  EXPECT_GT(sky.b, sky.r) << "the top of the frame should be sky";
}

}  // namespace
}  // namespace tw::engine
