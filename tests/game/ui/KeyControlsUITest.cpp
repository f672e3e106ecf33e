// The gamepad cursor: entering default panels, explicit neighbours, automatic moves at the
// edges with and without unfocus_when_out, hidden slots and panels, loss of focus and the
// select, use, cancel and attack buttons.
#include "game/ui/KeyControlsUI.h"

#include <gtest/gtest.h>

#include "UIWorld.h"
#include "game/player/PlayerCharacter.h"
#include "game/ui/ActionSelector.h"
#include "game/ui/InventoryPanel.h"
#include "game/ui/ReadPanel.h"
#include "game/world/Selectable.h"

namespace tw {
namespace {

using engine::KeyCode;
using test::Counter;

class KeyControlsUITest : public test::UIWorld {
 protected:
  KeyControlsUITest() {
    controls = &Controls(true);
    nav = &rt.CreateObject("Navigator").AddComponent<KeyControlsUI>();
  }
  // The arrows pulse the controls' slot navigation once per push; the next pulse needs a frame
  // with the keys let go.
  void Push(KeyCode arrow) {
    Tap(arrow);
    Frame();
  }
  int Index() const { return nav->GetSelectedIndex(); }

  PlayerControls* controls = nullptr;
  KeyControlsUI* nav = nullptr;
};

TEST_F(KeyControlsUITest, RegistryAndGamepadMode) {
  EXPECT_EQ(KeyControlsUI::Get(0), nav);
  EXPECT_EQ(KeyControlsUI::Get(1), nullptr);
  EXPECT_TRUE(nav->IsGamePad());
  controls->gamepad_controls = false;
  EXPECT_FALSE(nav->IsGamePad());

  UISlotPanel& bar = Panel("Bar", 3);
  bar.Show(true);
  nav->default_right = &bar;
  Push(KeyCode::RightArrow);
  EXPECT_FALSE(nav->IsPanelFocus()) << "without gamepad mode the navigator does nothing";
  controls->gamepad_controls = true;
  Push(KeyCode::RightArrow);
  EXPECT_TRUE(nav->IsPanelFocus());
  EXPECT_EQ(nav->GetFocusedPanel(), &bar);
  EXPECT_EQ(nav->GetSelectedSlot(), bar.slots[0].Get());
}

TEST_F(KeyControlsUITest, EntersTheDefaultPanelOfTheDirection) {
  UISlotPanel& left = Panel("Left", 1);
  UISlotPanel& right = Panel("Right", 1, 60.0f);
  UISlotPanel& top = Panel("Top", 1, 120.0f);
  UISlotPanel& down = Panel("Down", 1, 180.0f);
  for (UISlotPanel* p : {&left, &right, &top, &down}) p->Show(true);
  nav->default_left = &left;
  nav->default_right = &right;
  nav->default_top = &top;
  nav->default_down = &down;
  const struct {
    KeyCode key;
    UISlotPanel* panel;
  } cases[] = {{KeyCode::LeftArrow, &left}, {KeyCode::RightArrow, &right}, {KeyCode::UpArrow, &top}, {KeyCode::DownArrow, &down}};
  for (const auto& c : cases) {
    UISlotPanel::UnfocusAll();
    Push(c.key);
    EXPECT_EQ(nav->GetFocusedPanel(), c.panel);
  }
  UISlotPanel::UnfocusAll();
  nav->default_down = nullptr;
  Push(KeyCode::DownArrow);
  EXPECT_FALSE(nav->IsPanelFocus()) << "no default panel that way: nothing";
}

TEST_F(KeyControlsUITest, AutomaticMovesStopAtTheEdgeOrLeaveThePanel) {
  UISlotPanel& bar = Panel("Bar", 4);
  bar.Show(true);
  bar.slots[3]->Hide();  // the last visible slot is index 2
  for (bool unfocus : {false, true}) {
    SCOPED_TRACE(unfocus ? "unfocus_when_out" : "stops at the edge");
    bar.unfocus_when_out = unfocus;
    bar.selection_index = 1;
    bar.Focus();
    Push(KeyCode::RightArrow);
    EXPECT_EQ(Index(), 2);
    Push(KeyCode::RightArrow);
    if (unfocus) {
      EXPECT_FALSE(nav->IsPanelFocus());
    } else {
      EXPECT_EQ(nav->GetFocusedPanel(), &bar);
      EXPECT_EQ(Index(), 2) << "the cursor stays on the last visible slot";
    }
    // Down with the default row of 99 and fewer slots is past the edge too.
    bar.selection_index = 0;
    bar.Focus();
    Push(KeyCode::DownArrow);
    if (unfocus) {
      EXPECT_FALSE(nav->IsPanelFocus());
    } else {
      EXPECT_EQ(Index(), 0);
    }
    bar.Focus();
    bar.selection_index = 0;
    Push(KeyCode::LeftArrow);
    if (unfocus) {
      EXPECT_FALSE(nav->IsPanelFocus());
    } else {
      EXPECT_EQ(Index(), 0);
    }
  }
}

TEST_F(KeyControlsUITest, RowsAndHiddenSlotsInAGrid) {
  UISlotPanel& grid = Panel("Grid", 6);  // two rows of three
  grid.slots_per_row = 3;
  grid.Show(true);
  grid.selection_index = 1;
  grid.Focus();
  Push(KeyCode::DownArrow);
  EXPECT_EQ(Index(), 4);
  Push(KeyCode::UpArrow);
  EXPECT_EQ(Index(), 1);
  grid.slots[2]->Hide();
  Push(KeyCode::RightArrow);
  EXPECT_EQ(Index(), 3) << "the hidden slot is skipped in the same direction";
  Push(KeyCode::LeftArrow);
  EXPECT_EQ(Index(), 1);
}

TEST_F(KeyControlsUITest, ExplicitNeighboursLeadAcrossPanels) {
  UISlotPanel& bar = Panel("Bar", 3);
  UISlotPanel& equip = Panel("Equip", 2, 100.0f);
  bar.Show(true);
  equip.Show(true);
  bar.slots[2]->right = equip.slots[1];
  equip.slots[1]->left = bar.slots[2];
  bar.selection_index = 2;
  bar.Focus();
  Push(KeyCode::RightArrow);
  EXPECT_EQ(nav->GetFocusedPanel(), &equip);
  EXPECT_EQ(Index(), 1);
  Push(KeyCode::LeftArrow);
  EXPECT_EQ(nav->GetFocusedPanel(), &bar);
  EXPECT_EQ(Index(), 2);

  // A neighbour in a hidden panel: the move goes on from that panel's own selection, here to
  // nothing past its edge, so the cursor stays.
  equip.Hide(true);
  Frame();
  bar.Focus();
  Push(KeyCode::RightArrow);
  EXPECT_EQ(nav->GetFocusedPanel(), &bar);
  EXPECT_EQ(Index(), 2);
}

TEST_F(KeyControlsUITest, ALoopOfNeighboursThroughHiddenPanelsEnds) {
  UISlotPanel& bar = Panel("Bar", 1);
  UISlotPanel& a = Panel("A", 1, 100.0f);
  UISlotPanel& b = Panel("B", 1, 200.0f);
  bar.Show(true);
  bar.slots[0]->right = a.slots[0];
  a.slots[0]->right = b.slots[0];
  b.slots[0]->right = a.slots[0];
  Frame();  // a and b hide
  bar.Focus();
  Push(KeyCode::RightArrow);
  EXPECT_EQ(nav->GetFocusedPanel(), &bar) << "designer data with a loop must not hang the game";
}

TEST_F(KeyControlsUITest, FocusIsLostWithThePanelOrItsSlot) {
  // Player 0 (switched off, so it stands still) and its world action menu over a crate.
  PlayerCharacter* body = nullptr;
  Selectable* crate = nullptr;
  ActionSelector* menu = nullptr;
  {
    engine::Runtime::CreationBatch batch(rt);
    body = &rt.CreateObject("Player").AddComponent<PlayerCharacter>();
    body->SetEnabled(false);
    crate = &rt.CreateObject("Crate").AddComponent<Selectable>();
    menu = &Panel<ActionSelector>("WorldMenu", 0);
  }
  UISlotPanel& bar = Panel("Bar", 2);
  bar.Show(true);
  bar.Focus();
  Frame();
  EXPECT_TRUE(nav->IsPanelFocus());
  // Opened just before the frame that loses the focus: the navigator, made first, runs first,
  // so the menu has not taken the cursor yet.
  menu->Show(body, crate, glm::vec3(0.0f));
  ASSERT_TRUE(menu->IsVisible());
  bar.selection_index = 1;
  bar.slots[1]->Hide();
  Frame();
  EXPECT_FALSE(nav->IsPanelFocus());
  EXPECT_FALSE(menu->IsVisible()) << "this player's action menus close";
  bar.selection_index = 0;
  bar.Focus();
  bar.Hide();
  Frame();
  EXPECT_FALSE(nav->IsPanelFocus());
}

TEST_F(KeyControlsUITest, ButtonsPressTheSelectedSlot) {
  UISlotPanel& bar = Panel("Bar", 2);
  bar.Show(true);
  Counter accept, use, cancel;
  accept.Listen(bar.onPressAccept);
  use.Listen(bar.onPressUse);
  cancel.Listen(bar.onPressCancel);
  // The text reading panel (id 0), shown again in full before each press.
  ReadPanel& sign = rt.CreateObject("Sign").AddComponent<ReadPanel>();
  int read_hidden = 0;
  sign.onHide.Add([&] { ++read_hidden; });
  auto tap_over_sign = [&](KeyCode key) {
    sign.Show(true);
    Tap(key);
  };

  tap_over_sign(KeyCode::Return);
  EXPECT_EQ(accept.count, 0) << "nothing focused";
  EXPECT_EQ(read_hidden, 1) << "the reading panel closes anyway";
  bar.selection_index = 1;
  bar.Focus();
  tap_over_sign(KeyCode::Return);
  tap_over_sign(KeyCode::RightShift);
  tap_over_sign(KeyCode::Backspace);
  EXPECT_EQ(accept.count, 1);
  EXPECT_EQ(accept.last, bar.slots[1].Get());
  EXPECT_EQ(use.count, 1);
  EXPECT_EQ(cancel.count, 1);
  EXPECT_EQ(read_hidden, 3);

  // While it still fades in, select leaves it and cancel closes it.
  sign.Hide(true);
  read_hidden = 0;
  sign.Show(false);
  Tap(KeyCode::Return);
  EXPECT_TRUE(sign.IsVisible());
  Tap(KeyCode::Backspace);
  EXPECT_FALSE(sign.IsVisible());
  EXPECT_EQ(read_hidden, 1);

  // Attack leaves only inventory and equipment panels, cancelling the item selection.
  auto& items = Panel<InventoryPanel>("Items", 1, 100.0f);
  Frame();
  items.selected_slot = 0;
  Tap(KeyCode::LeftShift);
  EXPECT_TRUE(nav->IsPanelFocus());
  EXPECT_EQ(items.selected_slot, 0);
  items.Show(true);
  items.slots[0]->object().SetActive(true);
  items.Focus();
  Tap(KeyCode::LeftShift);
  EXPECT_FALSE(nav->IsPanelFocus());
  EXPECT_EQ(items.selected_slot, -1);
}

}  // namespace
}  // namespace tw
