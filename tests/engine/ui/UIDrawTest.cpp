// What the canvases draw: group opacity, sliced and filled images, texts on whole pixels at the
// size they are shown, and one overlay list for the whole interface.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "UIFixture.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderService.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/UIText.h"

namespace tw::engine {
namespace {

using test::UIFixture;

// Adds to the fixture a plain white sprite of a chosen size and ways to measure where a draw list
// reaches.
class UIDraw : public UIFixture {
 protected:
  static std::shared_ptr<Texture> Sprite(int w, int h) {
    std::vector<uint8_t> px(static_cast<size_t>(w * h * 4), 255);
    return Texture::FromPixels(w, h, TextureFormat::RGBA8, px.data(), "sprite");
  }
  // Allows each axis to be off by less than 0.001, and prints both points on failure, which a
  // plain bool could not.
  static ::testing::AssertionResult Near(glm::vec2 got, glm::vec2 want) {
    if (glm::all(glm::lessThan(glm::abs(got - want), glm::vec2(1e-3f)))) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << got.x << ", " << got.y << "; want " << want.x << ", " << want.y;
  }
  static Rect2 Bounds(const DrawList2D& list) {
    // Starts inside out, so that the first vertex sets both corners. An empty list gives this
    // reversed box back.
    Rect2 b{glm::vec2(1e9f), glm::vec2(-1e9f)};
    for (const Vertex2D& v : list.vertices) {
      b.min = glm::min(b.min, v.position);
      b.max = glm::max(b.max, v.position);
    }
    return b;
  }
};

TEST_F(UIDraw, GroupOpacityMultipliesDownTheTree) {
  Object& panel = Widget("Panel", nullptr, {});
  auto& outer = panel.AddComponent<UIGroup>();
  outer.alpha = 0.5f;
  Object& inner_obj = Widget("Inner", &panel, {});
  auto& inner = inner_obj.AddComponent<UIGroup>();
  inner.alpha = 0.5f;
  UIImage& img = inner_obj.AddComponent<UIImage>();
  img.color = {1, 1, 1, 0.8f};

  DrawList2D list = Draw();
  ASSERT_EQ(list.vertices.size(), 4u);
  // The image's own 0.8 times both groups' 0.5, which makes 0.2.
  EXPECT_FLOAT_EQ(list.vertices[0].color.a, 0.8f * 0.25f);

  // The inner group now leaves out the outer one, and 0.8 times 0.5 gives 0.4.
  inner.ignore_parent_groups = true;
  list = Draw();
  EXPECT_FLOAT_EQ(list.vertices[0].color.a, 0.8f * 0.5f);

  // Has to be undone first, or the inner group would stay visible under a panel with zero alpha.
  inner.ignore_parent_groups = false;
  outer.alpha = 0.0f;
  EXPECT_TRUE(Draw().vertices.empty()) << "a faded-out panel draws nothing";
  // Opaque again, so that only the inactive panel can explain the empty list.
  outer.alpha = 1.0f;
  panel.SetActive(false);
  EXPECT_TRUE(Draw().vertices.empty());
}

TEST_F(UIDraw, SlicedImageKeepsItsCorners) {
  // Anchors and pivot at the top left: the image covers (100, 100) to (400, 300) in canvas units.
  UIImage& img = Image("Panel", nullptr, {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {300, 200}});
  img.SetSprite(Sprite(64, 64));
  img.image_type = ImageType::Sliced;
  img.border = {16, 16, 16, 16};
  for (const int h : {720, 1080}) {
    Screen(h * 16 / 9, h);
    // The fixture's canvas scales by height, so 1080 lines give 1.5 and a 16-unit border is 24
    // pixels wide on screen.
    const float s = static_cast<float>(h) / 720.0f;
    const DrawList2D list = Draw();
    ASSERT_EQ(list.vertices.size(), 9u * 4u) << "nine pieces";
    // The top-left corner: 16 canvas units on screen, the sprite's 16 pixels of texture.
    EXPECT_EQ(list.vertices[0].position, glm::vec2(100, 100) * s);
    EXPECT_EQ(list.vertices[2].position, glm::vec2(100 + 16, 100 + 16) * s);
    // 16 of the sprite's 64 pixels. The texture share stays the same when the screen grows.
    EXPECT_FLOAT_EQ(list.vertices[2].uv.x, 0.25f);
    EXPECT_EQ(Bounds(list).max, glm::vec2(400, 300) * s);
  }
  // Smaller than its two corners: both shrink alike and nothing folds over.
  img.GetComponent<UIRect>()->size_delta = {20, 200};
  // Back to a scale of 1, as the loop ended on the larger screen.
  Screen(1280, 720);
  const DrawList2D list = Draw();
  // Vertices 0 and 2 of each quad are its top-left and bottom-right corners. Two 16-unit borders
  // do not fit into 20, so each gets 10. At full size the pieces would overlap and the middle one
  // would turn inside out.
  for (size_t i = 0; i < list.vertices.size(); i += 4) EXPECT_LE(list.vertices[i].position.x, list.vertices[i + 2].position.x);
  EXPECT_EQ(Bounds(list).max.x, 120.0f);
}

TEST_F(UIDraw, FilledImagesDrawTheirShare) {
  UIImage& img = Image("Ring", nullptr, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100}});
  img.image_type = ImageType::Filled;

  img.fill_method = FillMethod::Horizontal;
  img.fill_amount = 0.3f;
  EXPECT_TRUE(Near(Bounds(Draw()).max, glm::vec2(30, 100)));
  // y grows downwards, so 30 units filled from the bottom start at 100 - 30 = 70.
  img.fill_method = FillMethod::Vertical;
  EXPECT_TRUE(Near(Bounds(Draw()).min, glm::vec2(0, 70))) << "from the bottom up";

  // A quarter sweep from the top, clockwise: the top-right quarter.
  img.fill_method = FillMethod::Radial360;
  img.fill_amount = 0.25f;
  DrawList2D list = Draw();
  EXPECT_TRUE(Near(Bounds(list).min, glm::vec2(50, 0)));
  EXPECT_TRUE(Near(Bounds(list).max, glm::vec2(100, 50)));
  // The same sweep the other way round covers the top-left quarter.
  img.fill_clockwise = false;
  list = Draw();
  EXPECT_TRUE(Near(Bounds(list).min, glm::vec2(0, 0)));
  EXPECT_TRUE(Near(Bounds(list).max, glm::vec2(50, 50)));
  // Full and empty.
  img.fill_amount = 1.0f;
  EXPECT_TRUE(Near(Bounds(Draw()).max, glm::vec2(100, 100)));
  // Nothing to fill must give no vertices at all, not quads without area.
  img.fill_amount = 0.0f;
  EXPECT_TRUE(Draw().vertices.empty());
}

TEST_F(UIDraw, PreservedAspectFitsTheSpriteInside) {
  UIImage& img = Image("Icon", nullptr, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 50}});
  img.SetSprite(Sprite(32, 32));
  img.preserve_aspect = true;
  // The height is the tighter side: the square sprite becomes 50 by 50, and the 50 units left over
  // in width are split into 25 on each side.
  const Rect2 b = Bounds(Draw());
  EXPECT_EQ(b.min, glm::vec2(25, 0));
  EXPECT_EQ(b.max, glm::vec2(75, 50));
}

TEST_F(UIDraw, TextIsMadeAtItsScreenSizeOnWholePixels) {
  // Placed off the pixel grid on purpose: the corner falls on 10.3 at scale 1 and on 15.45 at
  // scale 1.5, so whole positions can only come from rounding.
  Object& o = Widget("Label", nullptr, {{0, 0}, {0, 0}, {0, 0}, {10.3f, 20.6f}, {400, 40}});
  UIText& text = o.AddComponent<UIText>();
  ASSERT_NE(text.GetFont(), nullptr) << "DejaVu Sans comes with fonts-dejavu-core";
  // Eight different visible characters and a space. Two sizes therefore need at least 16 glyphs in
  // the font, which the last check counts on.
  text.text = "Wheat x12";
  text.font_size = 20.0f;
  for (const int h : {720, 1080}) {
    SCOPED_TRACE(h);
    Screen(h * 16 / 9, h);
    const DrawList2D list = Draw();
    ASSERT_EQ(list.vertices.size(), 8u * 4u) << "a quad per visible glyph";
    for (const Vertex2D& v : list.vertices) {
      EXPECT_EQ(v.position, glm::round(v.position));
      EXPECT_EQ(v.color, glm::vec4(1.0f));
    }
    // Glyphs are made for the size on screen, 20 * 1.5 = 30, instead of being stretched from 20.
    EXPECT_EQ(text.PixelSize(static_cast<float>(h) / 720.0f), h == 720 ? 20 : 30);
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].texture, text.GetFont()->Atlas());
  }
  // The two sizes are two sets of glyphs, both kept.
  EXPECT_GE(text.GetFont()->GlyphCount(), 16u);
}

TEST_F(UIDraw, TextAlignsAndShadows) {
  Object& o = Widget("Label", nullptr, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {300, 100}});
  UIText& text = o.AddComponent<UIText>();
  text.text = "Hi";
  text.font_size = 30.0f;
  text.h_align = HorizontalAlign::Right;
  text.v_align = VerticalAlign::Bottom;
  Rect2 b = Bounds(Draw());
  // The ink of the last letter need not reach the end of the space set aside for it, hence the
  // wide tolerance.
  EXPECT_NEAR(b.max.x, 300.0f, 4.0f);
  EXPECT_GT(b.min.x, 250.0f);
  // Neither letter goes below the baseline, so the ink ends about 7.2 units above the bottom edge.
  EXPECT_NEAR(b.max.y, 100.0f - 30.0f * 0.24f, 4.0f) << "the descent stays inside the rectangle";

  text.h_align = HorizontalAlign::Center;
  text.v_align = VerticalAlign::Middle;
  b = Bounds(Draw());
  EXPECT_NEAR(b.Center().x, 150.0f, 2.0f);

  text.shadow_color = {0, 0, 0, 0.5f};
  const DrawList2D list = Draw();
  // Two letters of four vertices, once for the shadow and once for the text. Vertices 0 and 8 are
  // thus the same corner of the same letter, and their difference is the shadow's offset.
  ASSERT_EQ(list.vertices.size(), 16u);
  EXPECT_FLOAT_EQ(list.vertices[0].color.a, 0.5f) << "the shadow first, under the text";
  EXPECT_EQ(list.vertices[0].position - list.vertices[8].position, glm::vec2(1, 2));
}

TEST_F(UIDraw, EveryCanvasGoesIntoOneOverlayInSortOrder) {
  auto renderer = std::make_unique<NullRenderer>();
  // Taken before the renderer is moved into the service.
  NullRenderer* null = renderer.get();
  rt.AddService<RenderService>(rt, std::move(renderer), glm::ivec2(1920, 1080));
  UIImage& back = Image("Back", nullptr, {});
  back.color = {1, 0, 0, 1};
  auto& top_canvas = rt.CreateObject("Top").AddComponent<UICanvas>();
  Object& front_obj = rt.CreateObject("Front", &top_canvas.object());
  front_obj.AddComponent<UIRect>();
  front_obj.AddComponent<UIImage>().color = {0, 0, 1, 1};
  // Made later, but its lower sort order puts it under the first canvas.
  top_canvas.sort_order = -5;

  Frame();
  // Two canvases, yet one overlay, whose vertices run from the lowest canvas to the highest.
  ASSERT_EQ(null->LastOverlays().size(), 1u);
  const DrawList2D& list = null->LastOverlays()[0];
  ASSERT_EQ(list.vertices.size(), 8u);
  EXPECT_EQ(list.vertices[0].color, glm::vec4(0, 0, 1, 1));
  EXPECT_EQ(list.vertices[4].color, glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(list.commands.size(), 1u) << "plain colours batch into one draw";
  // The last corner of the centred 100-unit image: half its size, 50, times the scale of 1.5 for
  // 1080 lines is 75 pixels from the middle.
  EXPECT_EQ(list.vertices[6].position, glm::vec2(960 + 75, 540 + 75)) << "laid out for the render viewport";
}

}  // namespace
}  // namespace tw::engine
