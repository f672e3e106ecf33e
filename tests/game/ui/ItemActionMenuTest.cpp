// The item action menu on the bundled touch layout: a right click on a cell lists the item's
// actions that can be done now on buttons above the cell, a button runs its action on the cell
// (eat, equip, take off, split) and closes the menu, and the gamepad takes the menu over and
// gives the cursor back to the bar.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/ui/UICanvas.h"
#include "game/actions/ActionDrop.h"
#include "game/actions/ActionEat.h"
#include "game/actions/ActionEquip.h"
#include "game/actions/ActionSplit.h"
#include "game/content/AAction.h"
#include "game/content/BonusEffectData.h"
#include "game/content/SAction.h"
#include "game/core/PlayerCharacterData.h"
#include "game/controls/PlayerControls.h"
#include "game/ui/ActionSelectorButton.h"
#include "game/ui/ActionSelectorUI.h"
#include "game/ui/KeyControlsUI.h"
#include "tests/game/ui/ItemPanelWorld.h"

namespace tw {
namespace {

using engine::KeyCode;

// An action that can always be done and does nothing.
class LookAction : public SAction {
 public:
  LookAction() { title = "Look"; }
};

// An automatic action that could run: still never on a button.
class AutoAction : public AAction {
 public:
  void DoAction(PlayerCharacter*, ItemSlot*) const override {}
  using AAction::DoAction;
};

struct ItemActionMenuTest : test::ItemPanelWorld {
  ActionEat eat;
  ActionEquip equip;
  ActionSplit split;
  ActionDrop drop;
  AutoAction automatic;
  LookAction look;
  BonusEffectData speed;

  ItemData& seed = Basic("seed", 10);
  ItemData& bread = content.Item("bread", DurabilityType::Spoilage, 100.0f, 10);
  ItemData& hoe = Tool("hoe", EquipSlot::Hand, 50.0f);

  ItemActionMenuTest() {
    eat.title = "Eat";
    equip.title = "Equip";
    split.title = "Split";
    drop.title = "Drop";
    bread.type = ItemType::Consumable;
    speed.type = BonusType::SpeedBoost;
    speed.value = 0.25f;
    bread.eat_bonus = {&speed};
    bread.eat_bonus_duration = 2.0f;
    const std::vector<const SAction*> all = {&eat, &automatic, &equip, &split, &drop};
    for (ItemData* item : {&seed, &bread, &hoe}) item->actions = all;
  }
  ~ItemActionMenuTest() override { engine::UICanvas::SetInterfaceScale(1.0f); }

  // bread x4 in 0, hoe in 1, seed x5 in 2, seed x1 in 3.
  void StartWithItems() {
    Start([](PlayerCharacterInventory& p) { p.inventory_size = 12; });
    Main().AddItemAt("bread", 0, 4, 100.0f, "BREADSTACK1");
    Main().AddItemAt("hoe", 1, 1, 50.0f, "HOEHOEHOE01");
    Main().AddItemAt("seed", 2, 5, 0.0f, "SEEDSTACK01");
    Main().AddItemAt("seed", 3, 1, 0.0f, "SEEDSTACK02");
    Refresh();
  }

  ActionSelectorUI& Menu() const { return PanelNamed<ActionSelectorUI>("ItemActionMenu"); }
  std::vector<std::string> Titles() const {
    std::vector<std::string> titles;
    for (const auto& s : Menu().slots)
      if (s && s->object().IsActiveSelf()) titles.push_back(dynamic_cast<ActionSelectorButton&>(*s).title->text);
    return titles;
  }
  // The menu's buttons are on screen and off the clock, the pause button and the equipment.
  void ExpectClearOfTheTopRight() const {
    std::vector<engine::Rect2> others = {canvas->FindInChildren("Clock")->GetComponent<engine::UIRect>()->GetScreenRect(),
                                         canvas->FindInChildren("PauseButton")->GetComponent<engine::UIRect>()->GetScreenRect()};
    for (const auto& cell : Equipment().slots) others.push_back(cell->GetRect()->GetScreenRect());
    const glm::vec2 screen = glm::vec2(engine::UICanvas::ScreenSize());
    for (const std::string& t : Titles()) {
      SCOPED_TRACE(t);
      const engine::Rect2 r = Button(t).GetRect()->GetScreenRect();
      EXPECT_TRUE(r.min.x >= 0.0f && r.min.y >= 0.0f && r.max.x <= screen.x && r.max.y <= screen.y) << "on screen";
      // A round button: the square inside its circle stays off every other widget.
      const glm::vec2 c = r.Center(), h = r.Size() * 0.35f;
      for (const engine::Rect2& o : others)
        EXPECT_FALSE(c.x + h.x > o.min.x && c.x - h.x < o.max.x && c.y + h.y > o.min.y && c.y - h.y < o.max.y)
            << "over the widget at " << o.min.x << ", " << o.min.y;
    }
  }
  std::vector<engine::Rect2> ButtonRects() const {
    std::vector<engine::Rect2> rects;
    for (const std::string& t : Titles()) rects.push_back(Button(t).GetRect()->GetScreenRect());
    return rects;
  }
  ActionSelectorButton& Button(const std::string& title) const {
    for (const auto& s : Menu().slots) {
      auto& b = dynamic_cast<ActionSelectorButton&>(*s);
      if (b.object().IsActiveSelf() && b.title->text == title) return b;
    }
    ADD_FAILURE() << "no button " << title;
    return dynamic_cast<ActionSelectorButton&>(*Menu().slots[0]);
  }
  void RightClick(const ItemSlot& cell) {
    input.MovePointer(cell.GetRect()->GetScreenRect().Center());
    input.SetMouseButton(1, true);
    Frames(1);
    input.SetMouseButton(1, false);
    Frames(8);  // the menu fades in
  }
  void ClickButton(const std::string& title) {
    const glm::vec2 at = Button(title).GetRect()->GetScreenRect().Center();
    input.MovePointer(at);
    input.SetMouseButton(0, true);
    Frames(1);
    input.SetMouseButton(0, false);
    Frames(1);
  }
};

// Every button sits above the cell and on screen, no two round buttons touching.
void ExpectAboveTheCell(const ItemSlot& cell, const std::vector<engine::Rect2>& rects) {
  const engine::Rect2 cell_rect = cell.GetRect()->GetScreenRect();
  const glm::vec2 screen = glm::vec2(engine::UICanvas::ScreenSize());
  for (size_t i = 0; i < rects.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_LT(rects[i].max.y, cell_rect.min.y);
    EXPECT_GT(rects[i].max.y, cell_rect.min.y - 3.0f * rects[i].Size().y) << "close above it";
    EXPECT_GE(rects[i].min.x, 0.0f);
    EXPECT_LE(rects[i].max.x, screen.x);
    if (i == 0) continue;
    const engine::Rect2& a = rects[i - 1];
    const engine::Rect2& b = rects[i];
    EXPECT_LT(a.Center().x, b.Center().x) << "left to right";
    EXPECT_GE(glm::distance(a.Center(), b.Center()), b.Size().x) << "round buttons apart";
  }
  EXPECT_LT(std::abs(rects[rects.size() / 2].Center().x - cell_rect.Center().x), cell_rect.Size().x)
      << "centred on the cell";
}

TEST_F(ItemActionMenuTest, ARightClickListsWhatCanBeDoneAboveTheCell) {
  StartWithItems();
  ActionSelectorUI& menu = Menu();
  EXPECT_FALSE(menu.IsVisible()) << "hidden until a cell asks";
  EXPECT_EQ(ActionSelectorUI::Get(0), &menu);
  ItemSlot& bread_cell = Cell(Bar(), 0);
  RightClick(bread_cell);
  ASSERT_TRUE(menu.IsVisible());
  EXPECT_EQ(menu.GetSlot(), &bread_cell);
  EXPECT_EQ(Titles(), (std::vector<std::string>{"Eat", "Split", "Drop"})) << "no automatic action, no equip for food";
  ExpectAboveTheCell(bread_cell, ButtonRects());

  RightClick(Cell(Bar(), 1));
  EXPECT_EQ(Titles(), (std::vector<std::string>{"Equip", "Drop"})) << "rebuilt for the hoe";
  RightClick(Cell(Bar(), 3));
  EXPECT_EQ(Titles(), (std::vector<std::string>{"Drop"})) << "a single seed cannot be split";
}

// At 150 % the HUD is drawn scaled down to fit the screen; the menu opens at the cell all the same,
// and at the equipment's top clear of the clock and the pause button.
TEST_F(ItemActionMenuTest, AtTheLargestInterfaceScaleTheMenuStillOpensAtItsCell) {
  engine::UICanvas::SetInterfaceScale(1.5f);
  StartWithItems();
  hoe.actions = {&equip, &look, &drop};
  for (int index : {0, 2}) {
    SCOPED_TRACE(index);
    RightClick(Cell(Bar(), index));
    ASSERT_TRUE(Menu().IsVisible());
    ASSERT_FALSE(Titles().empty());
    ExpectAboveTheCell(Cell(Bar(), index), ButtonRects());
  }
  inv->EquipItem(&Main(), 1);
  Refresh();
  RightClick(EquipCell(EquipSlot::Hand));
  ASSERT_TRUE(Menu().IsVisible());
  ExpectClearOfTheTopRight();
}

TEST_F(ItemActionMenuTest, EatingFromTheMenuTakesOneUnitAndGivesItsGains) {
  StartWithItems();
  RightClick(Cell(Bar(), 0));
  ClickButton("Eat");
  EXPECT_EQ(Quantity(Main(), 0), 3);
  EXPECT_FALSE(Menu().IsVisible());
  EXPECT_EQ(Bar().selected_right_slot, -1) << "the cell is no longer marked";
  const PlayerCharacterData* data = inv->GetCharacter()->Data();
  ASSERT_NE(data, nullptr);
  EXPECT_FLOAT_EQ(data->GetTotalTimedBonus(BonusType::SpeedBoost), 0.25f) << "the bread's bonus applies";
}

TEST_F(ItemActionMenuTest, EquipPutsTheToolInTheHandAndTakesItOffAgain) {
  StartWithItems();
  RightClick(Cell(Bar(), 1));
  ClickButton("Equip");
  Refresh();
  EXPECT_FALSE(Main().HasItemIn(1));
  ASSERT_TRUE(Equip().HasEquippedItem(EquipSlot::Hand));
  EXPECT_EQ(EquipCell(EquipSlot::Hand).GetItem(), &hoe);

  RightClick(EquipCell(EquipSlot::Hand));
  EXPECT_EQ(Titles(), (std::vector<std::string>{"Unequip", "Drop"})) << "worn, the button says it comes off";
  ClickButton("Unequip");
  Refresh();
  EXPECT_FALSE(Equip().HasEquippedItem(EquipSlot::Hand)) << "from the equipment it unequips";
  EXPECT_EQ(Main().CountItem("hoe"), 1);
}

// The equipment stands at the top right, under the clock and beside the pause button: the menu
// of its first cell opens where it covers none of them nor the other cells, and its buttons take
// the click themselves.
TEST_F(ItemActionMenuTest, AMenuInTheTopRightStaysClearOfTheOtherWidgets) {
  StartWithItems();
  hoe.actions = {&equip, &look, &drop};
  inv->EquipItem(&Main(), 1);
  Refresh();
  RightClick(EquipCell(EquipSlot::Hand));
  ASSERT_TRUE(Menu().IsVisible());
  ASSERT_EQ(Titles(), (std::vector<std::string>{"Unequip", "Look", "Drop"}));

  ExpectClearOfTheTopRight();
  // A click on a button is the button's alone: the hoe comes off and nothing else hears it.
  ClickButton("Unequip");
  Refresh();
  EXPECT_FALSE(Equip().HasEquippedItem(EquipSlot::Hand));
  EXPECT_EQ(Main().CountItem("hoe"), 1);
  EXPECT_FALSE(Menu().IsVisible());
}

TEST_F(ItemActionMenuTest, SplitHalvesTheStackIntoAFreeCell) {
  StartWithItems();
  RightClick(Cell(Bar(), 2));
  ClickButton("Split");
  EXPECT_EQ(Quantity(Main(), 2), 3);
  EXPECT_EQ(Quantity(Main(), 4), 2) << "the first empty cell";
  EXPECT_NE(Main().GetItem(4)->uid, "SEEDSTACK01");
  EXPECT_EQ(Main().GetItem(4)->uid.size() >= 11, true);

  Fill(Main());
  Refresh();
  RightClick(Cell(Bar(), 2));
  EXPECT_EQ(Titles(), (std::vector<std::string>{"Drop"})) << "no room for a new stack";
}

TEST_F(ItemActionMenuTest, AnActionThatBecameImpossibleDoesNothing) {
  StartWithItems();
  RightClick(Cell(Bar(), 0));
  Main().RemoveItemAt(0, 4);
  Refresh();
  ClickButton("Eat");
  EXPECT_FALSE(Menu().IsVisible()) << "closes all the same";
  EXPECT_EQ(inv->GetCharacter()->Data()->GetTotalTimedBonus(BonusType::SpeedBoost), 0.0f) << "nothing eaten";
}

TEST_F(ItemActionMenuTest, OneButtonIsSoloAndTheCellOrAWorldClickCloses) {
  StartWithItems();
  auto& animator = Menu().object().AddComponent<engine::Animator>();
  Menu().animator = &animator;
  RightClick(Cell(Bar(), 3));
  EXPECT_TRUE(animator.GetBool("Solo"));
  RightClick(Cell(Bar(), 0));
  EXPECT_FALSE(animator.GetBool("Solo"));

  Click(Cell(Bar(), 0));
  EXPECT_FALSE(Menu().IsVisible()) << "clicking the cell again closes it";
  EXPECT_TRUE(animator.IsTriggerSet("Hide"));
  EXPECT_EQ(Bar().selected_slot, -1);

  RightClick(Cell(Bar(), 0));
  ASSERT_TRUE(Menu().IsVisible());
  ActionSelectorBase::HidePlayerMenus(0);  // what a right click into the world does
  EXPECT_FALSE(Menu().IsVisible());
}

TEST_F(ItemActionMenuTest, TheGamepadChoosesAButtonAndReturnsToTheBar) {
  StartWithItems();
  rt.CreateObject("Controls").AddComponent<PlayerControls>().gamepad_controls = true;
  Frames(1);
  KeyControlsUI* nav = KeyControlsUI::Get(0);
  ASSERT_NE(nav, nullptr);
  Tap(KeyCode::DownArrow);  // onto the bar's first cell, the bread
  ASSERT_EQ(nav->GetFocusedPanel(), &Bar());
  Tap(KeyCode::RightShift);  // use: the menu
  Frames(1);
  ASSERT_TRUE(Menu().IsVisible());
  EXPECT_EQ(nav->GetFocusedPanel(), &Menu()) << "the menu takes the cursor";
  EXPECT_EQ(nav->GetSelectedIndex(), 0);
  Frames(1);
  EXPECT_TRUE(Button("Eat").highlight->object().IsActiveSelf()) << "the cursor shows on the first button";
  Tap(KeyCode::RightArrow);
  Frames(1);
  EXPECT_TRUE(Button("Split").highlight->object().IsActiveSelf());
  EXPECT_FALSE(Button("Eat").highlight->object().IsActiveSelf());
  Tap(KeyCode::LeftArrow);
  Tap(KeyCode::Return);
  EXPECT_EQ(Quantity(Main(), 0), 3) << "eaten";
  EXPECT_EQ(nav->GetFocusedPanel(), &Bar()) << "the cursor is back on the bar";

  Tap(KeyCode::RightShift);
  Frames(1);
  ASSERT_EQ(nav->GetFocusedPanel(), &Menu());
  Tap(KeyCode::Backspace);
  EXPECT_FALSE(Menu().IsVisible()) << "cancel closes";
  EXPECT_EQ(Quantity(Main(), 0), 3);
  EXPECT_EQ(nav->GetFocusedPanel(), &Bar());
}

}  // namespace
}  // namespace tw
