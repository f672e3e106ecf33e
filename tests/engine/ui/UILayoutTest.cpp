// Rectangles from anchors, pivots and scales, on the reference screen and on a bigger one.
#include <gtest/gtest.h>

#include "UIFixture.h"
#include "engine/ui/UIGridLayout.h"
#include "engine/ui/UITree.h"

namespace tw::engine {
namespace {

using test::RectNear;
using test::UIFixture;

class UILayout : public UIFixture {};

TEST_F(UILayout, CanvasScaleFollowsTheScreen) {
  struct Case {
    glm::ivec2 screen;
    float match;
    float scale;
  };
  // At 2560x720 the width asks for 2 and the height for 1. Halfway between them is the square root
  // of 2, not 1.5, so the two are blended as powers. An empty screen counts as one pixel, which
  // keeps the scale above zero.
  const Case cases[] = {
      {{1280, 720}, 1.0f, 1.0f},  {{1920, 1080}, 1.0f, 1.5f}, {{1920, 1080}, 0.0f, 1.5f},
      {{2560, 720}, 1.0f, 1.0f},  {{2560, 720}, 0.0f, 2.0f},  {{2560, 720}, 0.5f, 1.41421f},
      {{640, 720}, 1.0f, 1.0f},   {{0, 0}, 1.0f, 1.0f / 720.0f},
  };
  for (const Case& c : cases) {
    canvas->match_width_or_height = c.match;
    EXPECT_NEAR(canvas->ScaleFactor(c.screen), c.scale, 1e-4f) << c.screen.x << "x" << c.screen.y << " match " << c.match;
  }
}

// The same layout on two screens: canvas rectangles stay put, screen rectangles scale by 1.5.
TEST_F(UILayout, AnchorsAndPivotsAtTwoResolutions) {
  struct Case {
    const char* what;
    Box box;
    Rect2 canvas_rect;  // on a 1280x720 canvas
  };
  // For the first case the anchor is (640, 720), moved up to y = 710. The pivot at the bottom
  // centre puts x from 640 - 300 to 640 + 300 and y from 710 - 80 to 710. Where the anchors are
  // apart, the size is added to the stretch: 1280 - 40 leaves 1240 units.
  const Case cases[] = {
      {"bar pinned to the bottom centre, pivot at its bottom",
       {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -10}, {600, 80}}, {{340, 630}, {940, 710}}},
      {"stretched with margins", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}}, {{20, 10}, {1260, 710}}},
      {"top-right corner, pivot at its own top-right", {{1, 0}, {1, 0}, {1, 0}, {-16, 16}, {64, 64}},
       {{1200, 16}, {1264, 80}}},
      {"stretched across the top, 50 tall", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 50}}, {{0, 0}, {1280, 50}}},
      {"pivot outside the box", {{0.5f, 0.5f}, {0.5f, 0.5f}, {2.0f, 0.0f}, {0, 0}, {10, 10}}, {{620, 360}, {630, 370}}},
  };
  for (const glm::ivec2 screen : {glm::ivec2(1280, 720), glm::ivec2(1920, 1080)}) {
    Screen(screen.x, screen.y);
    const float s = static_cast<float>(screen.y) / 720.0f;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(screen.x) + "x" + std::to_string(screen.y));
      Object& o = Widget(c.what, nullptr, c.box);
      const UIRect& r = *o.GetComponent<UIRect>();
      EXPECT_TRUE(RectNear(r.GetCanvasRect(), c.canvas_rect));
      EXPECT_TRUE(RectNear(r.GetScreenRect(), {c.canvas_rect.min * s, c.canvas_rect.max * s}));
      // Removed at once, so that widgets do not pile up on the canvas from case to case. Both o
      // and r are dead after this line.
      rt.DestroyImmediate(o);
    }
  }
}

TEST_F(UILayout, ChildrenLayOutInTheirParentAndFollowItsScale) {
  Object& panel = Widget("Panel", nullptr, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200}});
  Object& slot = Widget("Slot", &panel, {{0, 0}, {0, 0}, {0, 0}, {10, 10}, {50, 50}});
  Object& fill = rt.CreateObject("Fill", &slot);  // no rectangle: fills the slot
  fill.AddComponent<UIImage>();
  // The panel's corner is (640 - 200, 360 - 100) = (440, 260), and the slot sits 10 further in.
  EXPECT_TRUE(RectNear(slot.GetComponent<UIRect>()->GetCanvasRect(), {{450, 270}, {500, 320}}));

  // The panel grows about its pivot, the centre of the screen; the slot goes with it.
  panel.transform.SetLocalScale({2, 2, 1});
  EXPECT_TRUE(RectNear(panel.GetComponent<UIRect>()->GetCanvasRect(), {{240, 160}, {1040, 560}}));
  // Offset and size both double: 20 in from the panel's new corner, and 100 units wide.
  EXPECT_TRUE(RectNear(slot.GetComponent<UIRect>()->GetCanvasRect(), {{260, 180}, {360, 280}}));
  UINode node;
  // Fill has no UIRect to ask, so the tree works out its place, here taking over the slot's
  // rectangle and the panel's scale.
  ASSERT_TRUE(UITree::Resolve(fill, {1280, 720}, node));
  EXPECT_TRUE(RectNear(node.CanvasRect(), {{260, 180}, {360, 280}}));
  EXPECT_FLOAT_EQ(node.scale.x, 2.0f);
}

TEST_F(UILayout, ScreenPointsToCanvasAndLocalPoints) {
  Screen(1920, 1080);
  // At a scale of 1.5, 960 / 1.5 = 640 and 540 / 1.5 = 360.
  EXPECT_EQ(canvas->ScreenToCanvas({960, 540}), glm::vec2(640, 360));
  EXPECT_EQ(canvas->CanvasToScreen({100, 20}), glm::vec2(150, 30));
  EXPECT_EQ(canvas->CanvasSize(), glm::vec2(1280, 720));
  Object& o = Widget("Box", nullptr, {{0, 0}, {0, 0}, {0.5f, 0.5f}, {200, 100}, {100, 50}});
  const UIRect& r = *o.GetComponent<UIRect>();
  EXPECT_EQ(r.ScreenToLocal({300, 150}), glm::vec2(0, 0)) << "the pivot";
  // 75 pixels right of the pivot are 50 canvas units. Local points are counted from the pivot, not
  // from a corner.
  EXPECT_EQ(r.ScreenToLocal({375, 150}), glm::vec2(50, 0));
  EXPECT_TRUE(r.ContainsScreenPoint({260, 120}));
  // On screen the box covers x from 225 to 375 and y from 112.5 to 187.5. The point (200, 100)
  // would be its middle if pixels were mistaken for canvas units.
  EXPECT_FALSE(r.ContainsScreenPoint({200, 100}));
}

TEST_F(UILayout, GridsPlaceActiveChildrenInCells) {
  Object& panel = Widget("Bag", nullptr, {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {230, 300}});
  auto& grid = panel.AddComponent<UIGridLayout>();
  grid.cell_size = {64, 64};
  grid.spacing = {6, 6};
  // Left, top, right, bottom: the first cell starts at 100 + 10 and 100 + 20.
  grid.padding = {10, 20, 10, 10};
  std::vector<Object*> cells;
  for (int i = 0; i < 5; ++i) {
    // Absurd positions and sizes, so that a child placed by its own rectangle instead of its cell
    // stands out.
    Object& c = Widget("Cell" + std::to_string(i), &panel, {{0, 0}, {0, 0}, {0.5f, 0.5f}, {999, 999}, {1, 1}});
    cells.push_back(&c);
  }
  // Works out the rectangle anew on each call, so changes to the grid show without running a
  // frame.
  auto rect = [&](int i) { return cells[static_cast<size_t>(i)]->GetComponent<UIRect>()->GetCanvasRect(); };
  // 216 / 70 is a little over 3. The added 6 stands for the gap that the last column does not
  // need.
  EXPECT_EQ(grid.ColumnCount({{0, 0}, {230, 300}}), 3) << "as many as fit: (230 - 20 + 6) / 70";
  EXPECT_TRUE(RectNear(rect(0), {{110, 120}, {174, 184}})) << "the cell, not the child's own rectangle";
  EXPECT_TRUE(RectNear(rect(2), {{250, 120}, {314, 184}}));
  // The fourth child starts the second row, one cell and one gap lower: 120 + 70 = 190.
  EXPECT_TRUE(RectNear(rect(3), {{110, 190}, {174, 254}}));
  cells[1]->SetActive(false);
  EXPECT_TRUE(RectNear(rect(2), {{180, 120}, {244, 184}})) << "an inactive child takes no cell";
  grid.columns = 1;
  // With one column, and the second child inactive, the third child takes the second row.
  EXPECT_TRUE(RectNear(rect(2), {{110, 190}, {174, 254}}));
  cells[4]->transform.SetLocalScale({1.5f, 1.5f, 1.0f});
  // It is the fourth active child, so its row starts at 120 + 3 * 70 = 330. Growing 64 by half
  // adds 32, or 16 on each side.
  EXPECT_TRUE(RectNear(rect(4), {{110 - 16, 330 - 16}, {174 + 16, 394 + 16}})) << "scaled about its centre";
  // Five cells in three columns need two rows, with one gap fewer than cells each way: 224 by 164.
  EXPECT_EQ(grid.SizeFor(5, 3), glm::vec2(10 + 64 * 3 + 12 + 10, 20 + 64 * 2 + 6 + 10));
  // With no cells only the padding is left, and no gap is subtracted.
  EXPECT_EQ(grid.SizeFor(0, 3), glm::vec2(20, 30));
}

TEST_F(UILayout, ObjectsOffTheCanvasHaveNoRectangle) {
  Object& loose = rt.CreateObject("Loose");
  auto& r = loose.AddComponent<UIRect>();
  // Without a canvas above it, a rectangle reads as the default empty one, not as an error.
  EXPECT_EQ(r.GetCanvasRect(), Rect2{});
  EXPECT_EQ(UICanvas::Of(loose), nullptr);
}

}  // namespace
}  // namespace tw::engine
