// Fading panels: show, hide, toggle, instant panels and the end of a fade-out.
#include "game/ui/UIPanel.h"

#include <gtest/gtest.h>

#include "UIWorld.h"

namespace tw {
namespace {

// Steps single panels through their fades with chosen frame times and checks opacity, visibility,
// events and the active flag. Show activates the object at once and raises the opacity over later
// frames, while Hide reports the panel invisible at once and leaves the object active until the
// opacity has run out. IsVisible therefore tells what was asked for, and GetAlpha how far the fade
// has come.
class UIPanelTest : public test::UIWorld {
 protected:
  UIPanel& Make(float speed) {
    engine::Object& o = rt.CreateObject("Panel", &canvas->object());
    o.AddComponent<engine::UIRect>();
    auto& p = o.AddComponent<UIPanel>();
    p.display_speed = speed;
    return p;
  }
};

TEST_F(UIPanelTest, StartsHiddenAndFadesInAndOut) {
  UIPanel& p = Make(4.0f);
  int shown = 0, hidden = 0;
  p.onShow.Add([&] { ++shown; });
  p.onHide.Add([&] { ++hidden; });
  EXPECT_FALSE(p.IsVisible());
  EXPECT_EQ(p.GetAlpha(), 0.0f);
  ASSERT_TRUE(p.canvas_group) << "a panel without a group gets one";
  Frame();
  EXPECT_FALSE(p.object().IsActiveSelf()) << "every panel starts hidden";

  p.Show();
  EXPECT_TRUE(p.object().IsActiveSelf());
  EXPECT_TRUE(p.IsVisible());
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(p.GetAlpha(), 0.0f) << "the opacity follows over time";
  // The step is speed times time: 4 * 0.125 = 0.5.
  Frame(0.125f);
  EXPECT_FLOAT_EQ(p.GetAlpha(), 0.5f);
  EXPECT_FALSE(p.IsFullyVisible());
  // This step would add 0.8 to 0.5; the opacity stops at 1, so the exact comparison holds.
  Frame(0.2f);
  EXPECT_EQ(p.GetAlpha(), 1.0f);
  EXPECT_TRUE(p.IsFullyVisible());

  p.Hide();
  EXPECT_FALSE(p.IsVisible());
  EXPECT_EQ(hidden, 1);
  Frame(0.125f);
  EXPECT_TRUE(p.object().IsActiveSelf()) << "still fading out";
  EXPECT_FLOAT_EQ(p.GetAlpha(), 0.5f);
  Frame(0.125f);
  EXPECT_FALSE(p.object().IsActiveSelf()) << "deactivated once faded out";
}

TEST_F(UIPanelTest, InstantPanelsShowAndHideAtOnce) {
  // A tiny speed counts as instant as well; taken as a fade, 0.005 per second would need 200 s.
  for (float speed : {0.0f, 0.005f}) {
    SCOPED_TRACE(speed);
    UIPanel& p = Make(speed);
    Frame();
    p.Show();
    EXPECT_EQ(p.GetAlpha(), 1.0f);
    Frame();
    EXPECT_EQ(p.GetAlpha(), 1.0f);
    p.Hide();
    EXPECT_EQ(p.GetAlpha(), 0.0f);
    EXPECT_TRUE(p.object().IsActiveSelf()) << "deactivated on the next frame, not at once";
    Frame();
    EXPECT_FALSE(p.object().IsActiveSelf());
  }
  UIPanel& slow = Make(4.0f);
  slow.Show(true);
  EXPECT_EQ(slow.GetAlpha(), 1.0f) << "any panel shows instantly when asked";
  slow.Hide(true);
  EXPECT_EQ(slow.GetAlpha(), 0.0f);
}

TEST_F(UIPanelTest, ToggleAndSetVisibleSwitchOnlyWhenNeeded) {
  UIPanel& p = Make(4.0f);
  int shown = 0, hidden = 0;
  p.onShow.Add([&] { ++shown; });
  p.onHide.Add([&] { ++hidden; });
  p.Toggle();
  EXPECT_TRUE(p.IsVisible());
  p.Toggle(true);
  EXPECT_FALSE(p.IsVisible());
  EXPECT_EQ(p.GetAlpha(), 0.0f);
  p.SetVisible(false);
  EXPECT_EQ(hidden, 1) << "already hidden: nothing";
  p.SetVisible(true);
  p.SetVisible(true);
  // One show came from the first Toggle and one from the first SetVisible(true); the repeated call
  // raised no event.
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(p.GetAlpha(), 0.0f) << "SetVisible fades";
}

TEST_F(UIPanelTest, ShowingAPanelMadeInactiveKeepsItShown) {
  engine::Object& o = rt.CreateObject("Panel", &canvas->object());
  // Deactivated before the panel is added, the object postpones the panel's creation until Show
  // activates it, so the hiding done at start-up would come in the middle of Show.
  o.SetActive(false);
  auto& p = o.AddComponent<UIPanel>();
  p.display_speed = 0.0f;
  p.Show();
  EXPECT_TRUE(p.IsVisible()) << "its creation, run by the activation, does not hide it again";
  EXPECT_EQ(p.GetAlpha(), 1.0f);
  Frame();
  EXPECT_TRUE(o.IsActiveSelf());
}

}  // namespace
}  // namespace tw
