#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "game/content/ItemData.h"
#include "game/core/PlayerData.h"
#include "game/core/SaveDump.h"
#include "game/inventory/InventoryData.h"
#include "game/player/PlayerCharacterInventory.h"
#include "game/world/Construction.h"
#include "game/world/Item.h"
#include "game/world/Selectable.h"
#include "tests/game/player/FarmWalkFixture.h"

namespace tw {
namespace {

// The bundled farm with its player: what the inventory drops, places and picks up is a real
// world object with its save record, and comes back with the scene.
struct FarmWorldItems : test::FarmWalkFixture {
  PlayerCharacterInventory* inventory = nullptr;

  void SetUp() override { Open(5); }
  // Loads the farm (again): the world is rebuilt from the save, the player's body too.
  void Open(int frames) {
    ASSERT_TRUE(OpenFarm());
    Frames(frames);
    inventory = player->Inventory();
    ASSERT_NE(inventory, nullptr);
  }
  InventoryData& Main() { return *inventory->GetInventoryData(); }
  int SlotOf(const std::string& item_id) {
    for (const auto& [slot, stack] : Main().items)
      if (stack.item_id == item_id) return slot;
    return -1;
  }
  static nlohmann::ordered_json Dump() { return SaveDump::ToJson(*PlayerData::Get()); }
};

TEST_F(FarmWorldItems, ADroppedStackLiesThroughAReloadAndIsPickedUpAgain) {
  const int slot = SlotOf("bread");
  ASSERT_GE(slot, 0);
  const InventoryItemData stack = *Main().GetItem(slot);
  ASSERT_FALSE(stack.uid.empty());

  const size_t scene_items = Item::GetAll().size();  // what lies in the farm from the start
  inventory->DropItem(slot);
  EXPECT_EQ(SlotOf("bread"), -1);
  ASSERT_EQ(Item::GetAll().size(), scene_items + 1);
  EXPECT_EQ(Item::GetAll().back()->GetUID(), stack.uid);
  nlohmann::ordered_json dropped = Dump()["dropped_items"][stack.uid];
  EXPECT_EQ(dropped["item_id"], "bread");
  EXPECT_EQ(dropped["scene"], "Farm");
  EXPECT_EQ(dropped["quantity"], stack.quantity);

  Open(2);
  Item* lying = Item::GetByUID(stack.uid);
  ASSERT_NE(lying, nullptr);
  EXPECT_EQ(lying->data, ItemData::Get("bread"));
  EXPECT_LT(std::abs(lying->GetPosition().y - dropped["pos"]["y"].get<float>()), 0.05f) << "rests where it fell";

  // Using it picks it up: the take takes its 0.4 s, then the stack is back with its uid.
  lying->GetSelectable()->Use(player, lying->GetPosition());
  Frames(30);
  const int back = SlotOf("bread");
  ASSERT_GE(back, 0);
  EXPECT_EQ(Main().GetItem(back)->uid, stack.uid);
  EXPECT_EQ(Main().GetItem(back)->quantity, stack.quantity);
  // Bread spoils on the ground as in the bag: the wear went on, it did not start afresh.
  EXPECT_NEAR(Main().GetItem(back)->durability, stack.durability, 0.01f);
  EXPECT_LT(Main().GetItem(back)->durability, stack.durability);
  EXPECT_EQ(Item::GetAll().size(), scene_items);
  EXPECT_TRUE(Dump()["dropped_items"].empty());
  EXPECT_TRUE(Dump()["removed_objects"].empty());
}

TEST_F(FarmWorldItems, AnItemThatStandsForAConstructionIsBuiltInFrontOfThePlayer) {
  const ItemData* fence = ItemData::Get("fence");
  ASSERT_NE(fence, nullptr);
  const int slot = Main().AddItem(fence->id, 2, 0.0f, "FenceStack00001");
  // The farm's own fire pit, chest and tilled tiles stand there already.
  const size_t placed = Construction::GetAll().size();
  inventory->BuildItem(slot);
  EXPECT_EQ(Main().GetItem(slot)->quantity, 1);
  ASSERT_EQ(Construction::GetAll().size(), placed + 1);
  Construction* built = Construction::GetAll().back();
  EXPECT_TRUE(built->IsBuilt());
  const std::string uid = built->GetUID();
  EXPECT_EQ(Dump()["built_constructions"][uid]["construction_id"], "fence_post");
  EXPECT_EQ(player->Data()->GetCraftCount("fence_post"), 1);

  Open(2);
  ASSERT_NE(Construction::GetByUID(uid), nullptr);
  EXPECT_EQ(Construction::GetAll().size(), placed + 1);
}

}  // namespace
}  // namespace tw
