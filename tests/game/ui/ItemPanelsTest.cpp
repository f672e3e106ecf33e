// The item panels on the bundled touch layout: what the cells show, the one selection across
// panels, stacking, swapping, single-item moves into a one-item panel, equipping and
// unequipping through cells, the bag and storage bindings, and the pointer, number-key and
// gamepad paths into all of it.
#include <gtest/gtest.h>

#include <set>

#include "game/content/SAction.h"
#include "game/controls/PlayerControls.h"
#include "game/ui/ActionSelectorUI.h"
#include "game/ui/KeyControlsUI.h"
#include "game/ui/TheUI.h"
#include "game/world/Selectable.h"
#include "tests/game/ui/ItemPanelWorld.h"

namespace tw {
namespace {

using engine::KeyCode;

// An action that goes in an item's menu.
class MenuAction : public SAction {};

// Items are defined while the fixture is being constructed, before any test calls Start, so a test
// can still change them (give bread an action, say) before the player and the panels exist. The 10
// given to seed and bread is the stack limit that the combining test works against.
struct ItemPanelsTest : test::ItemPanelWorld {
  ItemData& seed = Basic("seed", 10);
  ItemData& bread = content.Item("bread", DurabilityType::Spoilage, 100.0f, 10);
  ItemData& hoe = Tool("hoe", EquipSlot::Hand, 50.0f);
  ItemData& hat = Tool("hat", EquipSlot::Head);

  // seed x5 in 0, bread x4 in 1, hoe in 2, seed x4 in 3; 12 cells.
  void StartWithItems() {
    // The size is set in the player's setup, which Start runs before it creates the canvas, so the
    // panels first bind to an inventory of 12. The fixed uids let a test follow one stack from
    // cell to cell and tell it from another stack of the same item.
    Start([](PlayerCharacterInventory& p) { p.inventory_size = 12; });
    Main().AddItemAt("seed", 0, 5, 0.0f, "SEEDSTACK01");
    Main().AddItemAt("bread", 1, 4, 100.0f, "BREADSTACK1");
    Main().AddItemAt("hoe", 2, 1, 50.0f, "HOEHOEHOE01");
    Main().AddItemAt("seed", 3, 4, 0.0f, "SEEDSTACK02");
    // AddItemAt changes the inventory data alone; the cells show it once the panels have had time
    // to refresh.
    Refresh();
  }
  // Tests also use this on emptied cells and expect 0 there, so it needs no HasItemIn check first.
  static int Quantity(const InventoryData& inv, int slot) { return InventoryFixture::Quantity(inv, slot); }
  // The slot must hold an item, since GetItem's result is dereferenced unchecked. The string
  // belongs to the item data, so copy it if the item may be moved or removed.
  static const std::string& Uid(const InventoryData& inv, int slot) { return inv.GetItem(slot)->uid; }
};

TEST_F(ItemPanelsTest, TheHudBindsTheBarAndTheEquipmentToThePlayer) {
  StartWithItems();
  Equip().EquipItem(EquipSlot::Head, "hat", 0.0f, "HATHATHAT01");
  Refresh();
  InventoryPanel& bar = Bar();
  ASSERT_TRUE(bar.IsVisible()) << "shown once the player's inventory exists";
  EXPECT_EQ(bar.GetPlayer(), inv->GetCharacter());
  EXPECT_EQ(bar.inventory_uid, "player_0");
  EXPECT_EQ(InventoryPanel::Get(0), &bar);
  EXPECT_EQ(PlayerUI::GetFirst()->GetPlayer(), inv->GetCharacter());

  ItemSlot& seeds = Cell(bar, 0);
  EXPECT_EQ(seeds.GetItem(), &seed);
  EXPECT_EQ(seeds.value->text, "5");
  EXPECT_TRUE(seeds.value->object().IsActiveSelf());
  EXPECT_FALSE(seeds.title->object().IsActiveSelf()) << "titles only while selected";
  EXPECT_FALSE(seeds.default_icon->object().IsActiveSelf());
  ItemSlot& tool = Cell(bar, 2);
  EXPECT_FALSE(tool.value->object().IsActiveSelf()) << "a single item shows no count";
  ItemSlot& empty = Cell(bar, 4);
  EXPECT_EQ(empty.GetCraftable(), nullptr);
  EXPECT_TRUE(empty.object().IsActiveSelf());
  EXPECT_TRUE(empty.default_icon->object().IsActiveSelf());
  // With 12 cells the valid indices are 0 to 11, so index 12 is the first one past the end.
  EXPECT_FALSE(Cell(bar, 12).object().IsActiveSelf()) << "cells past the inventory's size hide";
  EXPECT_EQ(bar.CountActiveSlots(), 12);

  EquipPanel& equipment = Equipment();
  ASSERT_TRUE(equipment.IsVisible());
  EXPECT_EQ(EquipCell(EquipSlot::Head).GetItem(), &hat) << "cells go by equip slot";
  EXPECT_EQ(EquipCell(EquipSlot::Hand).GetCraftable(), nullptr);
  // Only the hat is worn, yet all seven cells count: unlike the bar, the equipment keeps its empty
  // cells active.
  EXPECT_EQ(equipment.CountActiveSlots(), 7) << "no equipment cell hides";
  EXPECT_FALSE(BagCells().IsVisible()) << "no bag worn";
}

TEST_F(ItemPanelsTest, DurabilityAndSpoilageShowOnTheCells) {
  ItemData& tool = Tool("pick", EquipSlot::Hand, 100.0f);
  ItemData& flimsy = content.Item("flimsy", DurabilityType::Spoilage, 0.05f, 10);
  // Filter 0 is no tint, 1 yellow and 2 red. Levels go by the share of full durability: bread at
  // 30 of 100 is 30 % and yellow, at 20 % red, while at 45 % the number shows without a tint. Food
  // stays silent at 60 %, but a tool shows its number from the first wear, as at 99 of 100.
  struct Case {
    const ItemData* item;
    float durability;
    bool shown;
    int filter;
  } cases[] = {
      {&bread, 30.0f, true, 1},   // spoiling: yellow
      {&bread, 20.0f, true, 2},   // nearly spoilt: red
      {&bread, 45.0f, true, 0},   // percentage from half, tint from 40 %
      {&bread, 60.0f, false, 0},  // fresh enough to say nothing
      {&tool, 100.0f, false, 0},  // a whole tool
      {&tool, 99.0f, true, 0},    // a worn one
      {&seed, 0.0f, false, 0},    // no durability at all
      {&flimsy, 0.0f, false, 0},  // too small a full durability to count
  };
  // These two functions are static and take the item and its durability directly, so the table
  // runs before any player or panel exists.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item->id + " at " + std::to_string(c.durability));
    EXPECT_EQ(ItemSlotPanel::ShouldShowDurability(c.item, c.durability), c.shown);
    EXPECT_EQ(ItemSlotPanel::GetFilterLevel(c.item, c.durability), c.filter);
  }

  StartWithItems();
  // Written straight into the item data, so the cell learns of it only at the next refresh.
  // Bread's full durability is 100, which makes 30 read as "30%".
  Main().GetItem(1)->durability = 30.0f;
  Refresh();
  ItemSlot& cell = Cell(Bar(), 1);
  EXPECT_EQ(cell.dura->text, "30%");
  EXPECT_TRUE(cell.dura->object().IsActiveSelf());
  ASSERT_TRUE(cell.filter->object().IsActiveSelf());
  EXPECT_EQ(cell.filter->color, TheUI::Get()->filter_yellow);
  Main().GetItem(1)->durability = 20.0f;
  Refresh();
  EXPECT_EQ(cell.filter->color, TheUI::Get()->filter_red);
  EXPECT_FALSE(Cell(Bar(), 2).dura->object().IsActiveSelf()) << "the hoe is whole";
}

TEST_F(ItemPanelsTest, ClickingSelectsAndTheSelectedCellAgainDeselects) {
  StartWithItems();
  InventoryPanel& bar = Bar();
  Click(Cell(bar, 0));
  EXPECT_EQ(bar.selected_slot, 0);
  EXPECT_EQ(PlayerUI::Get(0)->GetSelectedSlot(), &Cell(bar, 0));
  EXPECT_EQ(PlayerUI::Get(0)->GetSelectedSlotInventory(), &Main());
  // The selection itself changes with the click, but the title and the highlight follow at the
  // panel's next refresh.
  Refresh();
  EXPECT_TRUE(Cell(bar, 0).title->object().IsActiveSelf());
  EXPECT_TRUE(Cell(bar, 0).highlight->object().IsActiveSelf());
  Frames(20);  // past the double-click time
  Click(Cell(bar, 0));
  EXPECT_EQ(bar.selected_slot, -1);
  EXPECT_EQ(Quantity(Main(), 0), 5) << "nothing moved";

  Click(Cell(bar, 4));
  EXPECT_EQ(bar.selected_slot, -1) << "an empty cell selects nothing";
  // A selection in one panel meets a click in another: bread cannot be worn, so nothing moves,
  // and the selection ends everywhere.
  Equip().EquipItem(EquipSlot::Head, "hat", 0.0f, "HATHATHAT01");
  Refresh();
  Click(Cell(bar, 1));
  // Called on the panel directly, without the pointer. The bar still has the bread selected, so
  // this counts as the second half of a move, aimed at a cell that already holds the hat.
  Equipment().OnClick(&EquipCell(EquipSlot::Head));
  EXPECT_EQ(ItemSlotPanel::GetSelectedSlotInAllPanels(), nullptr);
  EXPECT_EQ(Quantity(Main(), 1), 4);
  EXPECT_TRUE(Equip().HasEquippedItem(EquipSlot::Head));
}

// The sum has to stay under the limit of 10: 5 + 4 = 9 merges, while 5 + 5 = 10 only reaches it
// and is left alone.
TEST_F(ItemPanelsTest, EqualStacksCombineOnlyBelowTheirLimit) {
  struct Case {
    int first, second;
    bool combined;
  } cases[] = {{5, 4, true}, {5, 5, false}, {1, 8, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.first) + " + " + std::to_string(c.second));
    // inv is null until Start has run, so the world is built for the first case and reused by the
    // later ones; a second Start would create another player and canvas.
    if (!inv) StartWithItems();
    // Emptying the inventory removes what the last case left, so the same cells and uids can be
    // used again.
    Main().items.clear();
    Main().AddItemAt("seed", 0, c.first, 0.0f, "SEEDSTACK01");
    Main().AddItemAt("seed", 3, c.second, 0.0f, "SEEDSTACK02");
    Refresh();
    Bar().OnClick(&Cell(Bar(), 0));
    Bar().OnClick(&Cell(Bar(), 3));
    // The merge ends up in the cell clicked second: for 5 and 4, cell 3 holds 9 and cell 0
    // nothing. When refused, both stacks keep their counts.
    EXPECT_EQ(Quantity(Main(), 3), c.combined ? c.first + c.second : c.second);
    EXPECT_EQ(Quantity(Main(), 0), c.combined ? 0 : c.first);
    EXPECT_EQ(Bar().selected_slot, -1) << "the selection ends either way";
  }
}

TEST_F(ItemPanelsTest, AWholeStackMovesAndDifferentItemsSwap) {
  StartWithItems();
  InventoryPanel& bar = Bar();
  bar.OnClick(&Cell(bar, 0));
  // Cell 6 is empty, so the stack moves whole and keeps its uid instead of being recreated.
  bar.OnClick(&Cell(bar, 6));
  EXPECT_FALSE(Main().HasItemIn(0));
  EXPECT_EQ(Quantity(Main(), 6), 5);
  EXPECT_EQ(Uid(Main(), 6), "SEEDSTACK01");
  // Cell 6 has to show the seeds before the next click, which is meant to meet an occupied cell
  // and swap.
  Refresh();
  bar.OnClick(&Cell(bar, 1));
  bar.OnClick(&Cell(bar, 6));
  EXPECT_EQ(Main().GetItem(1)->item_id, "seed");
  EXPECT_EQ(Main().GetItem(6)->item_id, "bread");
  EXPECT_EQ(bar.selected_slot, -1);
}

TEST_F(ItemPanelsTest, AOneItemPanelTakesAStackOneItemPerClick) {
  StartWithItems();
  StoragePanel& chest = Storage();
  chest.limit_one_item = true;
  chest.ShowStorage(inv->GetCharacter(), "CHESTCHEST1", 20);
  ASSERT_TRUE(chest.IsVisible());
  // One reference serves the whole loop, because the panel stays bound to the same storage.
  InventoryData& box = *chest.GetInventory();
  InventoryPanel& bar = Bar();
  bar.OnClick(&Cell(bar, 0));  // the stack of 5
  std::set<std::string> uids;
  for (int click = 0; click < 5; ++click) {
    SCOPED_TRACE(click);
    // The bar's cell 0 was selected once, before the loop; each pass clicks only the chest and
    // draws one more item from that same selection.
    chest.OnClick(&Cell(chest, static_cast<size_t>(click)));
    EXPECT_EQ(Quantity(box, click), 1) << "exactly one item";
    // After the first click 5 - 1 = 4 remain, after the fifth none, and only then does the
    // selection end.
    EXPECT_EQ(Quantity(Main(), 0), 4 - click);
    EXPECT_EQ(bar.selected_slot, click < 4 ? 0 : -1) << "the selection stays until the stack is spent";
    uids.insert(Uid(box, click));
    Refresh();
  }
  // While seeds remain on the bar they still carry the original uid, so each item split off needs
  // its own. The fifth click moves what is left of the stack itself, uid included.
  EXPECT_EQ(Uid(box, 4), "SEEDSTACK01") << "the last item keeps the stack's id";
  EXPECT_EQ(uids.size(), 5u) << "the others have new ones";
  for (const std::string& uid : uids) {
    EXPECT_GE(uid.size(), 11u);
    EXPECT_LE(uid.size(), 16u);
  }
  // Equal items do not stack by click in such a panel.
  bar.OnClick(&Cell(bar, 3));
  // The bar's 4 seeds and the chest's 1 would make 5, well under the limit, so it is the one-item
  // rule and not the stack size that stops them from merging.
  chest.OnClick(&Cell(chest, 0));
  EXPECT_EQ(Quantity(box, 0), 1);
}

TEST_F(ItemPanelsTest, EquippingGoesToTheItemsOwnSlotAndUnequippingToTheClickedCell) {
  StartWithItems();
  InventoryPanel& bar = Bar();
  bar.OnClick(&Cell(bar, 2));  // the hoe
  // The head cell is clicked on purpose: the hoe's own equip slot decides where it goes, not the
  // cell.
  Equipment().OnClick(&EquipCell(EquipSlot::Head));
  ASSERT_TRUE(Equip().HasEquippedItem(EquipSlot::Hand)) << "into the hand, whichever cell was clicked";
  EXPECT_EQ(Equip().GetEquippedItem(EquipSlot::Hand)->uid, "HOEHOEHOE01");
  EXPECT_FALSE(Equip().HasEquippedItem(EquipSlot::Head));
  EXPECT_FALSE(Main().HasItemIn(2));
  Refresh();
  EXPECT_EQ(EquipCell(EquipSlot::Hand).GetItem(), &hoe);

  Equipment().OnClick(&EquipCell(EquipSlot::Hand));
  // In the equipment panel a selected index is the EquipSlot's number, the same number EquipCell
  // looks cells up by.
  EXPECT_EQ(Equipment().selected_slot, static_cast<int>(EquipSlot::Hand));
  // The hoe first lay in cell 2; clicking 7 shows that it goes to the clicked cell and not back to
  // its old place.
  bar.OnClick(&Cell(bar, 7));
  EXPECT_FALSE(Equip().HasEquippedItem(EquipSlot::Hand));
  ASSERT_TRUE(Main().HasItemIn(7));
  EXPECT_EQ(Uid(Main(), 7), "HOEHOEHOE01");
  EXPECT_EQ(ItemSlotPanel::GetSelectedSlotInAllPanels(), nullptr);
}

TEST_F(ItemPanelsTest, TheWornBagGetsItsPanel) {
  ItemData& backpack = Bag("backpack", 6);
  StartWithItems();
  // Equipped through the data, not a click, so the panel has to notice the worn bag by itself. One
  // frame is enough for it to appear and bind, while its cell count is checked after a refresh.
  Equip().EquipItem(EquipSlot::Backpack, backpack.id, 0.0f, "BAGBAGBAG01");
  Frames(1);
  BagPanel& bag = BagCells();
  ASSERT_TRUE(bag.IsVisible());
  EXPECT_EQ(bag.GetStorageUID(), "BAGBAGBAG01");
  Refresh();
  EXPECT_EQ(bag.CountActiveSlots(), 6) << "as many cells as the bag holds";
  Bar().OnClick(&Cell(Bar(), 1));
  bag.OnClick(&Cell(bag, 2));
  EXPECT_EQ(Quantity(*inv->GetBagData(), 2), 4) << "bread into the bag";
  // Unequipped into the bag itself: refused.
  Equipment().OnClick(&EquipCell(EquipSlot::Backpack));
  // The bag's storage goes by the bag's own uid, so accepting this would put the bag inside its
  // own contents, with nothing worn to open it.
  bag.OnClick(&Cell(bag, 0));
  EXPECT_TRUE(Equip().HasEquippedItem(EquipSlot::Backpack));
  Equip().UnequipItem(EquipSlot::Backpack);
  Frames(1);
  EXPECT_FALSE(bag.IsVisible());
  EXPECT_EQ(bag.GetStorageUID(), "");
}

TEST_F(ItemPanelsTest, AStoragePanelClosesOncePlayerAndChestAreApart) {
  StartWithItems();
  engine::Object* chest_object = nullptr;
  {
    // The batch's scope closes before the next frame runs, by which time the chest has its
    // position, id and range.
    engine::Runtime::CreationBatch batch(rt);
    chest_object = &rt.CreateObject("Chest");
    chest_object->transform.SetPosition({2.3f, 0.0f, 0.0f});
    // The same uid names the storage opened below, which is how the panel can tell which object in
    // the world it belongs to.
    chest_object->AddComponent<UniqueID>().unique_id = "CHESTCHEST1";
    chest_object->AddComponent<Selectable>().use_range = 2.0f;
  }
  Frames(1);
  StoragePanel& chest = Storage();
  chest.ShowStorage(inv->GetCharacter(), "CHESTCHEST1", 20);
  Seconds(0.3f);
  EXPECT_TRUE(chest.IsVisible()) << "2.3 from the player: within 1.2 x 2";
  EXPECT_TRUE(StoragePanel::IsAnyVisible());
  Bar().OnClick(&Cell(Bar(), 0));
  chest.OnClick(&Cell(chest, 0));
  // Read by type and uid instead of through the panel, to show that the seeds reached the chest's
  // stored data.
  EXPECT_EQ(Quantity(*InventoryData::Get(InventoryType::Storage, "CHESTCHEST1"), 0), 5);
  // The limit is 1.2 x 2.0 = 2.4, so moving from 2.3 to 2.5 crosses it, and the next refresh
  // closes the panel.
  chest_object->transform.SetPosition({2.5f, 0.0f, 0.0f});
  Refresh();
  EXPECT_FALSE(chest.IsVisible());
  EXPECT_EQ(chest.GetStorageUID(), "") << "the chest is forgotten";
  EXPECT_FALSE(StoragePanel::IsAnyVisible());
}

TEST_F(ItemPanelsTest, DoubleClickAndLongPressOpenTheItemMenu) {
  MenuAction eat;
  // The bread needs an action for this test, as an item without one opens no menu.
  bread.actions = {&eat};
  std::vector<ItemSlot*> menus;
  int hidden = 0;
  StartWithItems();
  // The layout's item menu: what it was opened at, and how often it closed.
  auto& menu = PanelNamed<ActionSelectorUI>("ItemActionMenu");
  // The cell is noted at the moment of opening, so the list gives both how often the menu opened
  // and where.
  menu.onShow.Add([&] { menus.push_back(menu.GetSlot()); });
  menu.onHide.Add([&] { ++hidden; });
  InventoryPanel& bar = Bar();
  ItemSlot& cell = Cell(bar, 1);

  Press(cell);
  EXPECT_EQ(bar.selected_slot, 1) << "the first press selects";
  Release();
  // Five frames are short enough for the next press to count as a double click; the waits of 20
  // frames further down keep presses apart.
  Frames(5);
  Press(cell);
  Release();
  ASSERT_EQ(menus.size(), 1u) << "the second press opens the menu";
  EXPECT_EQ(menus[0], &cell);
  EXPECT_EQ(bar.selected_slot, -1) << "and ends the selection";
  // Two separate marks: selected_slot is the cell picked for a move, selected_right_slot the cell
  // whose menu is open. Opening the menu clears the first and sets the second.
  EXPECT_EQ(bar.selected_right_slot, 1);
  Refresh();
  EXPECT_TRUE(cell.highlight->object().IsActiveSelf()) << "the cell of the open menu stays marked";
  Frames(20);
  // Only the increase matters, since the menu may already have reported hiding before this point.
  const int hides = hidden;
  Click(cell);
  EXPECT_EQ(bar.selected_right_slot, -1) << "clicking it again closes the menu";
  EXPECT_EQ(bar.selected_slot, -1) << "without selecting";
  EXPECT_GT(hidden, hides);

  Frames(20);
  Press(cell);
  EXPECT_EQ(bar.selected_slot, 1) << "a long press selects at once";
  // Still short of the half second; the 0.2 that follows brings the hold to about 0.6 and past it.
  Seconds(0.4f);
  EXPECT_EQ(menus.size(), 1u);
  Seconds(0.2f);
  EXPECT_EQ(menus.size(), 2u) << "and opens the menu after half a second";
  Release();

  // An item without actions has no menu.
  bar.OnClickRight(&Cell(bar, 0));
  EXPECT_EQ(menus.size(), 2u);
  EXPECT_EQ(bar.selected_right_slot, -1);
}

TEST_F(ItemPanelsTest, NumberKeysSelectTheFirstTenCells) {
  StartWithItems();
  // Digit0 stands for the tenth cell, index 9, which needs an item because an empty cell cannot be
  // selected.
  Main().AddItemAt("hat", 9, 1, 0.0f, "HATHATHAT01");
  Refresh();
  InventoryPanel& bar = Bar();
  Tap(KeyCode::Digit1);
  EXPECT_EQ(bar.selected_slot, 0);
  Tap(KeyCode::Digit2);
  // A click here would have swapped the seeds and the bread, as the seeds were still selected.
  EXPECT_EQ(bar.selected_slot, 1) << "a key selects; it does not move the selection";
  EXPECT_EQ(Quantity(Main(), 0), 5);
  Tap(KeyCode::Digit0);
  EXPECT_EQ(bar.selected_slot, 9);
}

TEST_F(ItemPanelsTest, TheGamepadCursorSelectsAndMoves) {
  StartWithItems();
  // The cursor works only with gamepad controls on; the arrow keys and Return then drive it, and
  // the frame after lets the new component start.
  rt.CreateObject("Controls").AddComponent<PlayerControls>().gamepad_controls = true;
  Frames(1);
  KeyControlsUI* nav = KeyControlsUI::Get(0);
  ASSERT_NE(nav, nullptr);
  Tap(KeyCode::DownArrow);  // enters the bar
  ASSERT_EQ(nav->GetFocusedPanel(), &Bar());
  EXPECT_TRUE(nav->IsPanelFocusItem());
  Tap(KeyCode::Return);
  EXPECT_EQ(Bar().selected_slot, 0);
  for (int i = 0; i < 5; ++i) Tap(KeyCode::RightArrow);
  EXPECT_EQ(nav->GetSelectedIndex(), 5);
  EXPECT_TRUE(Cell(Bar(), 5).key_hover);
  // Return acts as a click on the cell under the cursor: the first one selected the seeds, this
  // one moves them to the empty cell 5.
  Tap(KeyCode::Return);
  EXPECT_EQ(Quantity(Main(), 5), 5) << "the seeds moved";
  EXPECT_FALSE(Main().HasItemIn(0));
}

TEST_F(ItemPanelsTest, TheHudAndTheCancelButtonEndTheSelection) {
  StartWithItems();
  Bar().OnClick(&Cell(Bar(), 0));
  int cancels = 0;
  PlayerUI::Get(0)->onCancelSelection.Add([&] { ++cancels; });
  inv->BuildItem(1);  // bread places nothing, and the inventory ends the selection through the HUD
  EXPECT_EQ(Quantity(Main(), 1), 4);
  EXPECT_EQ(Bar().selected_slot, -1);
  EXPECT_EQ(cancels, 1);
  // Selected anew, because the HUD has just ended the first selection and the cell's own cancel
  // needs one to end.
  Bar().OnClick(&Cell(Bar(), 0));
  Bar().OnCancel(&Cell(Bar(), 0));
  EXPECT_EQ(Bar().selected_slot, -1);
}

}  // namespace
}  // namespace tw
