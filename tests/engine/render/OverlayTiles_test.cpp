/*
 * Checks which parts of the screen a 2D overlay needs drawn again. Each Update is compared with
 * the frame before it, so the order of the calls matters. Dirty then gives the areas that changed
 * and Covered those that hold something, both in 64-pixel tiles cut off at the screen edge.
 */
#include "engine/render/OverlayTiles.h"

#include <gtest/gtest.h>

#include "engine/render/Texture.h"

namespace tw::engine {
namespace {

constexpr glm::ivec2 kScreen{640, 360};  // 10 x 6 tiles, the last row cut to 40 pixels

// Two panels: one in the top-left tile, one across the bottom-right corner's tiles.
std::vector<DrawList2D> Panels(const glm::vec4& first_color, const Texture* icon = nullptr) {
  DrawList2D list;
  list.AddRect({4, 4}, {60, 60}, first_color);
  list.AddRect({520, 300}, {640, 360}, glm::vec4(1), icon);
  return {list};
}

TEST(OverlayTiles, OnlyTilesWhoseTrianglesChangedAreDrawnAgain) {
  OverlayTiles tiles;
  const glm::vec4 red{1, 0, 0, 1};
  tiles.Update(Panels(red), kScreen);
  // The first frame has no past: the whole screen, one rectangle.
  ASSERT_EQ(tiles.Dirty().size(), 1u);
  EXPECT_EQ(tiles.Dirty()[0], (PixelRect{{0, 0}, kScreen}));
  // The second panel touches tile columns 8 and 9 in rows 4 and 5. Covered joins neighbours within
  // a row but not across rows, hence one rectangle for each row.
  EXPECT_EQ(tiles.Covered(), (std::vector<PixelRect>{{{0, 0}, {64, 64}}, {{512, 256}, {640, 320}}, {{512, 320}, {640, 360}}}));

  tiles.Update(Panels(red), kScreen);
  EXPECT_TRUE(tiles.Dirty().empty());

  tiles.Update(Panels({1, 0, 0, 0.5f}), kScreen);
  EXPECT_EQ(tiles.Dirty(), (std::vector<PixelRect>{{{0, 0}, {64, 64}}}));

  // Gone: its tile is cleared once, then is neither dirty nor covered.
  DrawList2D only_corner;
  only_corner.AddRect({520, 300}, {640, 360}, glm::vec4(1));
  tiles.Update({only_corner}, kScreen);
  EXPECT_EQ(tiles.Dirty(), (std::vector<PixelRect>{{{0, 0}, {64, 64}}}));
  EXPECT_EQ(tiles.Covered().size(), 2u);
  tiles.Update({only_corner}, kScreen);
  EXPECT_TRUE(tiles.Dirty().empty());
}

TEST(OverlayTiles, ANewTexturePixelsClipOrScreenSizeIsAChange) {
  OverlayTiles tiles;
  auto icon = Texture::FromPixels(1, 1, TextureFormat::RGBA8, nullptr);
  const glm::vec4 white{1};
  tiles.Update(Panels(white, icon.get()), kScreen);
  icon->MarkChanged();  // a font atlas that grew a glyph
  tiles.Update(Panels(white, icon.get()), kScreen);
  // The draw lists are identical, so only the texture's change can mark these tiles. Dirty joins
  // both rows into one rectangle.
  EXPECT_EQ(tiles.Dirty(), (std::vector<PixelRect>{{{512, 256}, {640, 360}}}));

  std::vector<DrawList2D> clipped(1);
  clipped[0].PushClip({0, 0}, {30, 30});
  clipped[0].AddRect({4, 4}, {60, 60}, white);
  clipped[0].PopClip();
  clipped[0].AddRect({520, 300}, {640, 360}, white, icon.get());
  tiles.Update(clipped, kScreen);
  // The first panel keeps its corners and colour; the clip alone makes its tile dirty.
  EXPECT_EQ(tiles.Dirty(), (std::vector<PixelRect>{{{0, 0}, {64, 64}}}));

  tiles.Update(clipped, {800, 600});
  ASSERT_EQ(tiles.Dirty().size(), 1u);
  EXPECT_EQ(tiles.Dirty()[0], (PixelRect{{0, 0}, {800, 600}}));
  tiles.Invalidate();
  tiles.Update(clipped, {800, 600});
  // Nothing differs from the last frame, so without Invalidate this would be empty.
  EXPECT_EQ(tiles.Dirty().size(), 1u);
}

TEST(OverlayTiles, ManyScatteredChangesBecomeOneBox) {
  OverlayTiles tiles;
  const auto dots = [](float alpha) {
    DrawList2D list;
    for (int row = 0; row < 6; ++row)
      for (const float x : {2.0f, 300.0f}) {
        const float y = static_cast<float>(row) * 64.0f + 2.0f;
        list.AddRect({x, y}, {x + 4, y + 4}, {1, 1, 1, alpha});
      }
    return std::vector<DrawList2D>{list};
  };
  tiles.Update(dots(1.0f), kScreen);
  tiles.Update(dots(0.5f), kScreen);
  ASSERT_EQ(tiles.Dirty().size(), 1u);
  // The dots sit in tile columns 0 and 4, so the box ends at 5 * 64 = 320 and takes in the
  // untouched columns between them.
  EXPECT_EQ(tiles.Dirty()[0], (PixelRect{{0, 0}, {320, 360}}));
  EXPECT_EQ(tiles.Covered().size(), 12u);
}

}  // namespace
}  // namespace tw::engine
