// The farm's chest and a mixing pot: the chest stocked once and its contents moved through the
// panels, kept across a save to a file and a scene change; a built chest's contents made with
// the build; a pot mixing the first recipe it pays for, not mixing with too few ingredients,
// taking whole stacks, counting named items toward their group's fillers; `open` from the
// console, a crafting station's panel too.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "game/console/Console.h"
#include "game/content/GroupData.h"
#include "game/ui/CraftPanel.h"
#include "game/ui/MixingPanel.h"
#include "game/ui/StoragePanel.h"
#include "game/world/MixingPot.h"
#include "game/world/Selectable.h"
#include "game/world/Storage.h"
#include "tests/game/world/StationsFixture.h"

namespace tw {
namespace {

struct Containers : test::StationsFixture {
  Storage* Chest() const { return ByUID<Storage>(kChest); }
  InventoryData& ChestContents() const { return *PlayerData::Get()->inventories.get(kChest); }
  StoragePanel& ChestPanel() const { return *StoragePanel::Get(player->player_id); }
  void StandByChest() { StandAt(Chest()->GetPosition() + glm::vec3(0.0f, 0.0f, -1.2f)); }
  // A click on a cell, as the pointer gives it.
  static void Click(ItemSlot* cell) {
    ASSERT_NE(cell, nullptr);
    cell->ClickSlot();
  }
  MixingPot* Pot() {
    MixingPot* pot = Build<MixingPot>("mixing_pot", player->GetPosition() + glm::vec3(1.5f, 0.0f, 0.0f));
    Frames(2);
    return pot;
  }
  static InventoryData& PotContents(const MixingPot& pot) {
    return *InventoryData::Get(InventoryType::Storage, pot.GetUID());
  }
  // Fresh food: a stack laid in with no durability left would spoil away at once.
  static void Lay(InventoryData& in, const std::string& id, int slot, int quantity) {
    in.AddItemAt(id, slot, quantity, ItemData::Get(id)->durability, UniqueID::GenerateUniqueID());
  }
};

TEST_F(Containers, TheFarmChestIsStockedOnceAndKeepsWhatIsPutIn) {
  ASSERT_NE(Chest(), nullptr);
  EXPECT_EQ(ChestContents().size, 20);
  EXPECT_EQ(ChestContents().CountItem("fishing_rod"), 1);
  EXPECT_EQ(ChestContents().CountItem("wood"), 4) << "one unit per entry, stacked";
  EXPECT_EQ(ChestContents().CountItem("iron_ore"), 3);
  EXPECT_EQ(ChestContents().CountItem("empty_bottle"), 2);

  // Opened by using it: the storage panel shows its twenty cells.
  StandByChest();
  Chest()->GetSelectable()->Use(player, Chest()->GetPosition());
  Frames(10);
  ASSERT_TRUE(ChestPanel().IsVisible());
  EXPECT_EQ(ChestPanel().GetStorageUID(), kChest);
  EXPECT_EQ(ChestPanel().inventory_size, 20);

  // The rod out to an empty cell of the bar, the bread in to an empty cell of the chest.
  const int rod = ChestContents().GetFirstItemSlot("fishing_rod", 99);
  const int bar_free = Main().GetFirstEmptySlot();
  Click(ChestPanel().GetSlotByIndex(rod));
  Click(Cell(bar_free));
  EXPECT_TRUE(Main().IsItemIn("fishing_rod", bar_free));
  const int bread = Main().GetFirstItemSlot("bread", 99);
  const int chest_free = ChestContents().GetFirstEmptySlot();
  Click(Cell(bread));
  Click(ChestPanel().GetSlotByIndex(chest_free));
  EXPECT_TRUE(ChestContents().IsItemIn("bread", chest_free));
  EXPECT_EQ(ChestContents().CountItem("fishing_rod"), 0);

  SaveAndLoad();
  EXPECT_TRUE(ChestContents().IsItemIn("bread", chest_free)) << "read back from the file";
  EXPECT_EQ(ChestContents().CountItem("fishing_rod"), 0) << "not stocked again";
  EXPECT_TRUE(Main().IsItemIn("fishing_rod", bar_free));

  // Emptied, it stays empty through a visit to the forest and back.
  for (int slot = 0; slot < ChestContents().size; ++slot) ChestContents().RemoveItemAt(slot, 999);
  ASSERT_TRUE(scenes.LoadNow("Forest"));
  Frames(5);
  EXPECT_EQ(Chest(), nullptr);
  Reload();
  ASSERT_NE(Chest(), nullptr);
  EXPECT_TRUE(ChestContents().items.empty());
}

TEST_F(Containers, ABuiltChestHasItsContentsFromTheBuildAndAChestWithoutUidStaysShut) {
  Storage* built = Build<Storage>("chest", player->GetPosition() + glm::vec3(2.0f, 0.0f, -1.0f));
  ASSERT_NE(built, nullptr);
  const std::string uid = built->GetUID();
  ASSERT_FALSE(uid.empty());
  ASSERT_TRUE(PlayerData::Get()->HasInventory(uid)) << "made when the build finished, under the record's uid";
  EXPECT_EQ(PlayerData::Get()->inventories.get(uid)->size, built->storage_size);
  built->OpenStorage(player);
  EXPECT_EQ(ChestPanel().GetStorageUID(), uid);

  ChestPanel().Hide(true);
  Frames(2);
  engine::LogCapture log;
  built->unique_id->unique_id.clear();
  built->OpenStorage(player);
  EXPECT_FALSE(ChestPanel().IsVisible());
  EXPECT_TRUE(log.Contains("You must generate the UID to use the storage feature."));
}

TEST_F(Containers, APotMixesTheFirstRecipeItsIngredientsPayFor) {
  MixingPot* pot = Pot();
  ASSERT_NE(pot, nullptr);
  pot->GetSelectable()->Use(player, pot->GetPosition());
  Frames(10);
  MixingPanel* panel = MixingPanel::Get();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->IsVisible());
  EXPECT_EQ(panel->GetStorageUID(), pot->GetUID());
  EXPECT_FALSE(panel->CanMix()) << "an empty pot";
  EXPECT_FALSE(panel->mix_button->interactable);

  // Too few berries for a juice: the mix makes nothing and uses nothing up.
  InventoryData& in = PotContents(*pot);
  Lay(in, "berries", 0, 2);
  Lay(in, "empty_bottle", 3, 1);
  Frames(6);
  ASSERT_TRUE(panel->CanMix());
  EXPECT_TRUE(panel->mix_button->interactable);
  panel->OnClickMix();
  EXPECT_EQ(panel->crafed_item, nullptr);
  EXPECT_EQ(in.CountItem("berries"), 2);
  EXPECT_EQ(in.CountItem("empty_bottle"), 1);

  // Two stacks of two: the juice takes both whole stacks, though it needs three berries.
  Lay(in, "berries", 1, 2);
  Frames(6);
  panel->OnClickMix();
  ASSERT_EQ(panel->crafed_item, ItemData::Get("berry_juice"));
  EXPECT_EQ(in.CountItem("berries"), 0);
  EXPECT_EQ(in.CountItem("empty_bottle"), 0);
  Frames(6);
  EXPECT_EQ(panel->result_slot->GetItem(), ItemData::Get("berry_juice"));
  EXPECT_FALSE(panel->CanMix()) << "the result waits to be taken";

  // Hiding keeps the result; clicking it gives it to the player.
  panel->Hide(true);
  EXPECT_NE(panel->crafed_item, nullptr);
  const int juice = Count("berry_juice");
  panel->OnClickResult(panel->result_slot.Get());
  EXPECT_EQ(Count("berry_juice"), juice + 1);
  EXPECT_EQ(panel->crafed_item, nullptr);

  // Soup comes first in the pot's list: with both paid for, only the soup is made.
  pot->OpenMixing(player);
  Lay(in, "carrot", 0, 2);
  Lay(in, "tomato", 1, 1);
  Lay(in, "water_bottle", 2, 1);
  Lay(in, "berries", 3, 3);
  Lay(in, "empty_bottle", 4, 1);
  Frames(6);
  panel->OnClickMix();
  EXPECT_EQ(panel->crafed_item, ItemData::Get("vegetable_soup"));
  EXPECT_EQ(in.CountItem("berries"), 3);
  EXPECT_EQ(in.CountItem("water_bottle"), 0) << "the drink filled in for the group";

  // The panel closes once the player walks off.
  StandAt(pot->GetPosition() + glm::vec3(0.0f, 0.0f, -6.0f));
  Frames(10);
  EXPECT_FALSE(panel->IsVisible());
}

TEST_F(Containers, AnItemNamedInARecipeCountsTowardItsGroupsFillers) {
  MixingPot* pot = Pot();
  pot->OpenMixing(player);
  Frames(2);
  MixingPanel& panel = *MixingPanel::Get();
  // One berry named and two fillers of the food group, which berries belong to.
  ItemData recipe;
  recipe.id = "test_berry_mash";
  recipe.craft_items = {ItemData::Get("berries")};
  const GroupData* food = dynamic_cast<const GroupData*>(ContentLibrary::Get().Find("group_food"));
  ASSERT_NE(food, nullptr);
  recipe.craft_fillers = {food, food};
  InventoryData& in = PotContents(*pot);
  struct Case {
    int berries;
    bool mixes;
  } cases[] = {{1, false}, {2, false}, {3, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.berries);
    in.RemoveItemAt(0, 99);
    Lay(in, "berries", 0, c.berries);
    EXPECT_EQ(panel.CanCraft(&recipe), c.mixes);
  }
}

TEST_F(Containers, OpenFromTheConsoleOpensWhatIsWithinReach) {
  StandAt(Chest()->GetPosition() + glm::vec3(0.0f, 0.0f, -8.0f));
  const ConsoleAnswer far = Console::Run("open");
  EXPECT_EQ(far.kind, ConsoleAnswer::Kind::Refused);
  EXPECT_EQ(far.text, "there is no chest, mixing pot or crafting station within reach");
  EXPECT_FALSE(ChestPanel().IsVisible());

  StandByChest();
  const ConsoleAnswer chest = Console::Run("open");
  EXPECT_EQ(chest.kind, ConsoleAnswer::Kind::Ok) << chest.text;
  EXPECT_EQ(chest.text, "opened the Chest (20 slots, uid FarmChestStart1)");
  EXPECT_TRUE(ChestPanel().IsVisible());

  MixingPot* pot = Pot();
  StandAt(pot->GetPosition() + glm::vec3(0.0f, 0.0f, -1.0f));
  const ConsoleAnswer mixing = Console::Run("open");
  EXPECT_EQ(mixing.kind, ConsoleAnswer::Kind::Ok) << mixing.text;
  EXPECT_TRUE(MixingPanel::Get()->IsVisible());
  EXPECT_EQ(MixingPanel::Get()->GetStorageUID(), pot->GetUID());

  // By the fire pit: its crafting panel, with the cooking recipes.
  CraftPanel* crafting = CraftPanel::Get(player->player_id);
  ASSERT_NE(crafting, nullptr);
  ASSERT_FALSE(crafting->IsVisible());
  const Selectable* pit = ByUID<Selectable>(kFirePit);
  ASSERT_NE(pit, nullptr);
  StandAt(pit->GetPosition() + glm::vec3(0.0f, 0.0f, -1.5f));
  const ConsoleAnswer fire = Console::Run("open");
  EXPECT_EQ(fire.kind, ConsoleAnswer::Kind::Ok) << fire.text;
  EXPECT_EQ(fire.text, "opened the crafting panel at the Fire pit (Cooking)");
  EXPECT_TRUE(crafting->IsVisible());
}

}  // namespace
}  // namespace tw
