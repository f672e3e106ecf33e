// Slots and slot panels: wiring and panel events, double clicks and long presses, number keys,
// refresh while visible, focus and the registry.
#include <gtest/gtest.h>

#include "UIWorld.h"
#include "engine/input/KeyCode.h"
#include "game/ui/KeyControlsUI.h"

namespace tw {
namespace {

using engine::KeyCode;
using test::Counter;

// Lays out rows of slots and feeds them pointer, touch and key input, counting the events that
// come out of each slot and of the panel above it. A slot raises its own events, and its panel
// passes them on, merging long presses and double clicks into right clicks. Timing is counted in
// frames of 0.02 s, and Press, Release and Tap each run one of them, which matters near the
// double-click and long-press limits. Focus and the list of panels are static and shared by the
// panels of a test.
class UISlotTest : public test::UIWorld {};

// Replaces the refresh with a counter, so the tests measure how often the panel asks for one, not
// what it redraws.
class CountingPanel : public UISlotPanel {
 public:
  int refreshes = 0;
  void RefreshPanel() override { ++refreshes; }
};

TEST_F(UISlotTest, PanelWiresItsSlotsInArrayOrder) {
  UISlotPanel& panel = Panel("Bar", 3);
  ASSERT_EQ(panel.slots.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(panel.slots[static_cast<size_t>(i)]->index, i);
    EXPECT_EQ(panel.slots[static_cast<size_t>(i)]->GetParent(), &panel);
  }
  // The last valid index gives the slot, and one past the end gives null instead of failing.
  EXPECT_EQ(panel.GetSlot(2), panel.slots[2].Get());
  EXPECT_EQ(panel.GetSlot(3), nullptr);
  EXPECT_EQ(UISlotPanel::GetAll().back(), &panel);

  Counter click, right, accept, cancel, use, own;
  click.Listen(panel.onClickSlot);
  right.Listen(panel.onRightClickSlot);
  accept.Listen(panel.onPressAccept);
  cancel.Listen(panel.onPressCancel);
  use.Listen(panel.onPressUse);
  UISlot& slot = *panel.slots[1];
  own.Listen(slot.onClick);  // a slot's own listeners keep hearing its events

  slot.ClickSlot();
  EXPECT_EQ(click.count, 1);
  EXPECT_EQ(click.last, &slot);
  EXPECT_EQ(own.count, 1);
  slot.ClickRightSlot();
  slot.onClickLong.Invoke(&slot);
  slot.onClickDouble.Invoke(&slot);
  // The three are one each from ClickRightSlot, the long press and the double click.
  EXPECT_EQ(right.count, 3) << "long press and double click are right clicks at panel level";
  EXPECT_EQ(click.count, 1);
  slot.KeyPressAccept();
  slot.KeyPressCancel();
  slot.KeyPressUse();
  panel.PressSlot(2);
  panel.PressSlot(7);
  // One accept came from KeyPressAccept and one from PressSlot(2). PressSlot(7) is past the three
  // slots and does nothing.
  EXPECT_EQ(accept.count, 2);
  EXPECT_EQ(accept.last, panel.slots[2].Get());
  EXPECT_EQ(cancel.count, 1);
  EXPECT_EQ(use.count, 1);

  rt.Destroy(panel.object());
  Frame();
  // The panel is gone by now, so its address is only compared and not followed.
  EXPECT_TRUE(std::find(UISlotPanel::GetAll().begin(), UISlotPanel::GetAll().end(), &panel) == UISlotPanel::GetAll().end());
}

TEST_F(UISlotTest, DoubleClickThenAFreshClick) {
  UISlotPanel& panel = Panel("Bar", 2);
  // The panel must be shown before pointer input can reach its slots; showing it instantly avoids
  // waiting for the fade.
  panel.Show(true);
  UISlot& slot = *panel.slots[0];
  Counter click, dbl, right;
  click.Listen(slot.onClick);
  dbl.Listen(slot.onClickDouble);
  right.Listen(panel.onRightClickSlot);
  Frame();

  Press(0, SlotPoint(0));
  Release(0);
  EXPECT_EQ(click.count, 1);
  Frames(10);  // the second press comes 0.24 s after the first
  Press(0, SlotPoint(0));
  Release(0);
  EXPECT_EQ(dbl.count, 1);
  EXPECT_EQ(click.count, 1);
  EXPECT_EQ(right.count, 1);
  // This press comes 0.04 s after the double click, well inside the double-click time, so only a
  // disarmed timer makes it a plain click.
  Press(0, SlotPoint(0));
  Release(0);
  EXPECT_EQ(click.count, 2) << "the double click disarmed the timer: a fresh click";
  EXPECT_EQ(dbl.count, 1);

  Frames(20);  // 0.4 s later: too late for a double click
  Press(0, SlotPoint(0));
  Release(0);
  EXPECT_EQ(click.count, 3);
  EXPECT_EQ(dbl.count, 1);
}

TEST_F(UISlotTest, LongPressFiresOnceAndReachesThePanelAsARightClick) {
  UISlotPanel& panel = Panel("Bar", 2);
  panel.Show(true);
  UISlot& slot = *panel.slots[1];
  Counter click, hold, right;
  click.Listen(slot.onClick);
  hold.Listen(slot.onClickLong);
  right.Listen(panel.onRightClickSlot);
  Frame();

  Press(0, SlotPoint(1));
  EXPECT_TRUE(slot.is_holding);
  EXPECT_TRUE(slot.can_click);
  EXPECT_EQ(click.count, 1) << "the press itself is a click";
  Frames(30);  // 0.6 s
  EXPECT_EQ(hold.count, 1);
  EXPECT_EQ(right.count, 1);
  EXPECT_FALSE(slot.is_holding);
  EXPECT_FALSE(slot.can_click);
  Frames(30);
  EXPECT_EQ(hold.count, 1) << "once per press";
  Release(0);

  // Let go, or slide off, before 0.5 s: no long press.
  Frames(20);
  Press(0, SlotPoint(1));
  Frames(10);
  Release(0);
  // Together with the press, the hold and the release this passes 0.5 s, so a hold that the
  // release failed to end would fire here. It also keeps the next press from counting as a double
  // click, which would raise the panel's right-click count.
  Frames(20);
  Press(0, SlotPoint(1));
  // The row's two slots end at x = 110, so this point is off both. The button stays down for
  // another 0.8 s, leaving the slide alone to cancel the hold.
  input.MovePointer({900, 600});
  Frames(40);
  Release(0);
  EXPECT_EQ(hold.count, 1);

  // The right button is a right click on the slot.
  Counter slot_right;
  slot_right.Listen(slot.onClickRight);
  Press(1, SlotPoint(1));
  Release(1);
  EXPECT_EQ(slot_right.count, 1);
  // One from the long press and one from the right button; the short presses in between added
  // none.
  EXPECT_EQ(right.count, 2);
}

TEST_F(UISlotTest, TouchesPressSlotsLikeTheLeftButton) {
  UISlotPanel& panel = Panel("Bar", 1);
  panel.Show(true);
  Counter click, hold;
  click.Listen(panel.onClickSlot);
  hold.Listen(panel.slots[0]->onClickLong);
  Frame();
  input.SetTouch(0, engine::TouchPhase::Began, SlotPoint(0));
  Frame();
  EXPECT_EQ(click.count, 1);
  input.SetTouch(0, engine::TouchPhase::Ended, SlotPoint(0));
  // 0.6 s is past the 0.5 s limit, so a hold still running after the touch ended would show up.
  Frames(30);
  EXPECT_EQ(hold.count, 0) << "lifting the finger ends the hold";
}

TEST_F(UISlotTest, NumberKeysAnswerTheFirstTenSlots) {
  // Keys follow the order of a keyboard's number row: index 0 answers "1" and index 9 answers "0".
  // Indexes outside 0 to 9, negative ones included, give None.
  const struct {
    int index;
    KeyCode key;
  } cases[] = {{0, KeyCode::Digit1}, {4, KeyCode::Digit5}, {8, KeyCode::Digit9}, {9, KeyCode::Digit0},
               {10, KeyCode::None},  {-1, KeyCode::None}};
  for (const auto& c : cases) EXPECT_EQ(UISlot::ShortcutKey(c.index), c.key) << c.index;

  // Eleven slots give one more than there are number keys. The counters are named by index, so
  // ninth listens to slots[9], the tenth slot in the row.
  UISlotPanel& panel = Panel("Bar", 11);
  panel.Show(true);
  Counter ninth, tenth, first;
  first.Listen(panel.slots[0]->onPressKey);
  ninth.Listen(panel.slots[9]->onPressKey);
  tenth.Listen(panel.slots[10]->onPressKey);
  Frame();
  Tap(KeyCode::Digit0);
  Tap(KeyCode::Digit1);
  EXPECT_EQ(ninth.count, 1) << "the slot with index 9 answers \"0\"";
  EXPECT_EQ(first.count, 1);
  // The loop relies on Digit1 to Digit0 rising in KeyCode with Digit0 last. It taps "0" once more,
  // which brings ninth to 2.
  for (int k = static_cast<int>(KeyCode::Digit1); k <= static_cast<int>(KeyCode::Digit0); ++k) Tap(static_cast<KeyCode>(k));
  EXPECT_EQ(tenth.count, 0) << "the slot with index 10 answers no key";
  EXPECT_EQ(ninth.count, 2);
}

TEST_F(UISlotTest, RefreshesEveryTenthOfASecondWhileVisible) {
  CountingPanel& panel = Panel<CountingPanel>("Bag", 2);
  Frames(20);
  EXPECT_EQ(panel.refreshes, 0) << "hidden panels never refresh";
  panel.Show(true);
  // Clearing the timer drops whatever time it held, so the count starts from a known point.
  panel.timer = 0.0f;
  Frames(50);  // one second
  // The clock restarts once it has passed 0.1 s, on the fifth or sixth frame depending on float
  // rounding. 50 frames therefore give 8 to 10 refreshes.
  EXPECT_GE(panel.refreshes, 8);
  EXPECT_LE(panel.refreshes, 10);
  panel.refresh_rate = 0.5f;
  panel.refreshes = 0;
  panel.timer = 0.0f;
  // 40 frames are 0.8 s, enough to pass 0.5 s once but not twice.
  Frames(40);
  EXPECT_EQ(panel.refreshes, 1) << "past 0.5 s, then the clock restarts";
  panel.Hide(true);
  Frames(40);
  EXPECT_EQ(panel.refreshes, 1);
  // Called directly, SlowUpdate refreshes even though the panel is hidden; the visibility test and
  // the timer sit in the per-frame path.
  panel.SlowUpdate();
  EXPECT_EQ(panel.refreshes, 2);
}

TEST_F(UISlotTest, FocusIsOneAtATimeAndFindsAValidSlot) {
  UISlotPanel& a = Panel("A", 3);
  UISlotPanel& b = Panel("B", 2, 100.0f);
  // The panel has slots 0 to 2, so Focus has to repair this selection.
  a.selection_index = 7;
  a.Focus();
  EXPECT_TRUE(a.focused);
  EXPECT_EQ(a.selection_index, 0) << "no slot 7: the first slot";
  EXPECT_EQ(UISlotPanel::GetFocusedPanel(), &a);
  b.selection_index = 1;
  b.Focus();
  EXPECT_FALSE(a.focused);
  EXPECT_EQ(b.selection_index, 1) << "a valid selection is kept";
  EXPECT_EQ(UISlotPanel::GetFocusedPanel(), &b);
  UISlotPanel::UnfocusAll();
  EXPECT_EQ(UISlotPanel::GetFocusedPanel(), nullptr);

  // Visible, invisible and missing selections.
  EXPECT_FALSE(b.IsSelectedValid()) << "the panel is hidden";
  EXPECT_TRUE(b.IsSelectedInvisible());
  b.Show(true);
  EXPECT_TRUE(b.IsSelectedValid());
  b.slots[1]->Hide();
  EXPECT_TRUE(b.IsSelectedInvisible());
  // Hiding a slot takes it out of the active count, but it keeps its place in slots, so index 1
  // still refers to it.
  EXPECT_EQ(b.CountActiveSlots(), 1);
  b.selection_index = 5;
  EXPECT_FALSE(b.IsSelectedValid());
  EXPECT_FALSE(b.IsSelectedInvisible()) << "a missing slot is neither";

  // An empty panel focuses with nothing to select.
  UISlotPanel& empty = Panel("Empty", 0);
  empty.selection_index = 3;
  empty.Focus();
  // With no slot to fall back on, Focus leaves the index as it was, so a focused panel can hold a
  // selection that points to nothing.
  EXPECT_EQ(empty.selection_index, 3);
}

TEST_F(UISlotTest, KeyHoverMarksTheGamepadCursor) {
  UISlotPanel& panel = Panel("Bar", 3);
  panel.Show(true);
  rt.CreateObject("Nav").AddComponent<KeyControlsUI>();
  // Selecting a slot is not enough for the cursor mark: the panel must also have the focus, as the
  // next check shows.
  panel.selection_index = 1;
  Frame();
  EXPECT_FALSE(panel.slots[1]->key_hover) << "nothing focused";
  panel.Focus();
  Frame();
  EXPECT_FALSE(panel.slots[0]->key_hover);
  EXPECT_TRUE(panel.slots[1]->key_hover);
  UISlotPanel::UnfocusAll();
  // The mark is worked out again each frame, so it goes out on the frame after the focus is
  // dropped, not at the call.
  Frame();
  EXPECT_FALSE(panel.slots[1]->key_hover);
}

}  // namespace
}  // namespace tw
