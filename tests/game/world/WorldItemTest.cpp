/*
 * Checks that a pile lying in the world and its record in the save stay in step through creation,
 * loading, falling, eating, spoiling and pick-up. Most tests make a pile, act on it, then compare
 * the live list with the save's dropped_items. Loading the farm again replaces the scene's objects
 * while the save stays in memory, so whatever returns comes from a record or from
 * designer_objects. Item pointers do not outlive a load, so a uid needed later is copied out
 * first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/DroppedItemData.h"
#include "game/inventory/InventoryData.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerCharacterInventory.h"
#include "game/world/Craftable.h"
#include "game/world/Selectable.h"
#include "tests/game/world/WorldObjectFixture.h"

namespace tw {
namespace {

using test::WorldObjectFixture;

// Member order matters: the base registers the "Drop" template before bread is made from it, and
// both exist by the time the constructor loads the farm.
struct WorldItem : WorldObjectFixture {
  ItemData& bread = DroppableItem("bread");

  WorldItem() { LoadFarm(); }

  // Counts live piles of any content, both spawned and scene-placed.
  static int Count() { return static_cast<int>(Item::GetAll().size()); }
};

TEST_F(WorldItem, CreatedItemKeepsItsRecordAndComesBackOnReload) {
  ItemData& milk = DroppableItem("milk", DurabilityType::Spoilage, 12.0f);
  Item* item = Item::Create(&milk, {2.0f, 0.0f, 3.0f}, 4);
  ASSERT_NE(item, nullptr);
  const std::string uid = item->GetUID();
  EXPECT_GE(uid.size(), 11u);
  EXPECT_TRUE(item->was_spawned);
  EXPECT_EQ(item->quantity, 4);
  const DroppedItemData* record = save->GetDroppedItem(uid);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->item_id, "milk");
  EXPECT_EQ(record->scene, kScene);
  EXPECT_EQ(glm::vec3(record->pos), glm::vec3(2.0f, 0.0f, 3.0f));
  EXPECT_EQ(record->quantity, 4);
  EXPECT_FLOAT_EQ(record->durability, 12.0f);

  // Only the record can bring the pile back here, since designer_objects is not set.
  LoadFarm();
  ASSERT_EQ(Count(), 1);
  Item* back = Item::GetAll()[0];
  EXPECT_EQ(back->GetUID(), uid);
  EXPECT_EQ(back->data, &milk);
  EXPECT_EQ(back->quantity, 4);
  EXPECT_TRUE(back->was_spawned);
  EXPECT_NEAR(glm::distance(back->GetPosition(), glm::vec3(2.0f, 0.0f, 3.0f)), 0.0f, 1e-4f);
  // Respawning must reuse the record; a second one would double the pile on the next load.
  EXPECT_EQ(save->dropped_items.size(), 1u);
}

TEST_F(WorldItem, DropKeepsTheStacksDurabilityAndUidAndAStackWithoutUidGetsItsOwn) {
  // Bread has no durability of its own, so the 3.5 found in the record can only have come from
  // this argument.
  Item* kept = Item::Create(&bread, {1.0f, 0.0f, 0.0f}, 2, 3.5f, "BreadStackUid01");
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->GetUID(), "BreadStackUid01");
  ASSERT_NE(save->GetDroppedItem("BreadStackUid01"), nullptr);
  EXPECT_FLOAT_EQ(save->GetDroppedItem("BreadStackUid01")->durability, 3.5f);

  // Two stacks that came without a uid must not share (and overwrite) one record.
  Item* a = Item::Create(&bread, {2.0f, 0.0f, 0.0f}, 1, 0.0f, "");
  Item* b = Item::Create(&bread, {3.0f, 0.0f, 0.0f}, 1, 0.0f, "");
  ASSERT_TRUE(a && b);
  EXPECT_TRUE(a->HasUID());
  EXPECT_NE(a->GetUID(), b->GetUID());
  // One record for the stack with a uid and two for those without; a shared empty key would have
  // left two in all.
  EXPECT_EQ(save->dropped_items.size(), 3u);
  LoadFarm();
  EXPECT_EQ(Count(), 3);
}

struct SpawnCase {
  const char* name;
  const char* item_id;
  const char* scene;
  bool spawns;
};

TEST_F(WorldItem, SpawnNeedsARecordOfThisSceneNamingKnownContent) {
  // Each false row breaks one condition only, so a wrong spawn points at the check that failed.
  const SpawnCase cases[] = {
      {"a record here", "bread", kScene, true},
      {"a record of another scene", "bread", "Forest", false},
      {"content that no longer exists", "golden_bread", kScene, false},
  };
  for (const SpawnCase& c : cases) {
    SCOPED_TRACE(c.name);
    const DroppedItemData* record = save->AddDroppedItem(c.item_id, c.scene, glm::vec3(1.0f), 2, 0.0f);
    const std::string uid = record->uid;
    engine::Object& holder = rt.CreateObject("Holder");
    // The holder starts empty, so its child count shows both that a spawned item is parented to it
    // and that a refused spawn leaves no stray object there.
    Item* item = Item::Spawn(uid, &holder.transform);
    EXPECT_EQ(item != nullptr, c.spawns);
    EXPECT_EQ(holder.transform.ChildCount(), c.spawns ? 1u : 0u);
    if (item) {
      EXPECT_EQ(item->quantity, 2);
    }
    // Record and holder go before the next case, so that no case sees the leftovers of another.
    save->RemoveDroppedItem(uid);
    rt.Destroy(holder);
    Frames(1);
  }
  EXPECT_EQ(Item::Spawn("NoSuchUid000001", nullptr), nullptr);
}

TEST_F(WorldItem, ATemplateWithoutAnItemMakesNothingAndLeavesNoRecord) {
  // This template can be instantiated but carries no Item, so Create gets an object it cannot use
  // and has to undo both the object and the record.
  templates.Add("Crate", {{"name", "Crate"}, {"components", {{{"component", "UniqueID"}}}}});
  ItemData& crate = content.Item("crate");
  crate.item_prefab = Template("Crate");
  EXPECT_EQ(Item::Create(&crate, glm::vec3(0.0f), 1), nullptr);
  EXPECT_EQ(Item::Create(&content.Item("ghost"), glm::vec3(0.0f), 1), nullptr);  // no template at all
  EXPECT_TRUE(save->dropped_items.empty());
  Frames(1);
  // Nothing else in this scene has a UniqueID, so finding one would mean the useless crate was
  // left behind.
  EXPECT_EQ(rt.scene().FindFirst<UniqueID>(), nullptr);
}

TEST_F(WorldItem, TakingAScenePlacedItemRemovesItForGood) {
  // The hook runs on every load, so the designers' bread is built again each time; only the save's
  // list of removed objects can keep it away after it is taken.
  designer_objects = [this] { PlacedItem(bread, {4.0f, 0.0f, 0.0f}, "PlacedBread0001", 3); };
  LoadFarm();
  ASSERT_EQ(Count(), 1);
  Item* placed = Item::GetAll()[0];
  EXPECT_FALSE(placed->was_spawned);
  // A scene-placed pile has no dropped-item record; the scene itself is its source.
  EXPECT_EQ(placed->SaveData(), nullptr);
  int took = 0;
  placed->onTake.Add([&] { ++took; });
  placed->TakeItem();
  placed->TakeItem();  // a second pick-up of the same pile in that frame does nothing
  EXPECT_EQ(took, 1);
  EXPECT_EQ(Count(), 0);
  EXPECT_TRUE(save->IsObjectRemoved("PlacedBread0001"));
  EXPECT_TRUE(save->dropped_items.empty());

  LoadFarm();
  EXPECT_EQ(Count(), 0);
  EXPECT_EQ(rt.scene().FindFirst<Item>(), nullptr);
}

TEST_F(WorldItem, TakingASpawnedItemOnlyRemovesItsRecord) {
  Item* item = Item::Create(&bread, glm::vec3(1.0f, 0.0f, 0.0f), 1);
  const std::string uid = item->GetUID();
  int destroyed = 0;
  item->onDestroy.Add([&] { ++destroyed; });
  item->TakeItem();
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(save->GetDroppedItem(uid), nullptr);
  // Without its record a spawned pile has nothing to come back from, so its uid need not be listed
  // as removed.
  EXPECT_TRUE(save->removed_objects.empty());
  LoadFarm();
  EXPECT_EQ(Count(), 0);
}

TEST_F(WorldItem, SpoilingLeavesTheContainerWithTheSameQuantityAndFullDurability) {
  ItemData& jar = DroppableItem("jar", DurabilityType::UsageCount, 30.0f);
  ItemData& milk = DroppableItem("milk", DurabilityType::Spoilage, 5.0f);
  milk.container_data = &jar;
  Item::Create(&milk, {1.0f, 0.0f, 1.0f}, 3)->SpoilItem();
  // Bread has no container, so spoiling it leaves nothing; the single pile counted below is the
  // jar from the milk.
  Item::Create(&bread, {2.0f, 0.0f, 2.0f}, 2)->SpoilItem();
  ASSERT_EQ(Count(), 1);
  Item* left = Item::GetAll()[0];
  EXPECT_EQ(left->data, &jar);
  EXPECT_EQ(left->quantity, 3);
  ASSERT_EQ(save->dropped_items.size(), 1u);
  // The jar starts at its own full 30, not at the milk's 5.
  EXPECT_FLOAT_EQ(left->SaveData()->durability, 30.0f);
  EXPECT_EQ(glm::vec3(left->SaveData()->pos), glm::vec3(1.0f, 0.0f, 1.0f));
}

TEST_F(WorldItem, TheClockSpoilsADroppedItemWhoseTimeRanOut) {
  ItemData& milk = DroppableItem("milk", DurabilityType::Spoilage, 5.0f);
  Item* item = Item::Create(&milk, glm::vec3(1.0f, 0.0f, 0.0f), 1);
  // The time left is kept in the record, so setting it to zero there is enough for the next frame
  // to spoil the milk, which has no container to leave.
  item->SaveData()->durability = 0.0f;
  Frames(1);
  EXPECT_EQ(Count(), 0);
  EXPECT_TRUE(save->dropped_items.empty());
}

TEST_F(WorldItem, EatingTakesOneUnitAndTheLastRemovesThePile) {
  Item* pile = Item::Create(&bread, glm::vec3(1.0f, 0.0f, 0.0f), 2);
  const std::string uid = pile->GetUID();
  pile->EatItem();
  EXPECT_EQ(pile->quantity, 1);
  EXPECT_EQ(save->GetDroppedItem(uid)->quantity, 1);
  pile->EatItem();
  // Looked up by the copied uid, because the pile must not be touched once its last unit is eaten.
  EXPECT_EQ(save->GetDroppedItem(uid), nullptr);
  EXPECT_EQ(Count(), 0);
}

TEST_F(WorldItem, AFloatingItemFallsToTheGroundAtStart) {
  Item* high = Item::Create(&bread, {0.0f, 3.0f, 0.0f}, 1);
  // The floor's top is at y = 0 (centre -0.5, height 1). A gap of 0.05 counts as resting, so this
  // pile is not moved, while the one at 3 drops.
  Item* resting = Item::Create(&bread, {2.0f, 0.05f, 0.0f}, 1);
  Item* stays = Item::Create(&bread, {4.0f, 3.0f, 0.0f}, 1);
  // Must be set before the first frame, when the fall is decided.
  stays->snap_to_ground = false;
  Frames(1);
  EXPECT_NEAR(high->GetPosition().y, 0.0f, 1e-3f);
  EXPECT_NEAR(resting->GetPosition().y, 0.05f, 1e-4f);
  EXPECT_NEAR(stays->GetPosition().y, 3.0f, 1e-4f);
  float dist = -1.0f;
  EXPECT_TRUE(high->DetectGrounded(dist));
  EXPECT_NEAR(dist, 0.0f, 1e-3f);
}

// From the origin the first bread and the stone are both 2 away and the other bread 5. A range of
// 3 therefore ties and gives the one created first, and a range of 2 finds nothing.
TEST_F(WorldItem, NearestAndCountsAreStrictAndTheEarlierWinsATie) {
  ItemData& stone = DroppableItem("stone");
  Item* first = Item::Create(&bread, {2.0f, 0.0f, 0.0f}, 1);
  Item* second = Item::Create(&stone, {-2.0f, 0.0f, 0.0f}, 1);
  Item::Create(&bread, {0.0f, 0.0f, 5.0f}, 1);
  EXPECT_EQ(Item::GetNearest(glm::vec3(0.0f), 3.0f), first);
  EXPECT_EQ(Item::GetNearest(glm::vec3(0.0f), 2.0f), nullptr);  // exactly at range
  // From x = -1 the stone is 1 away and the first bread exactly 3, outside the range.
  EXPECT_EQ(Item::GetNearest({-1.0f, 0.0f, 0.0f}, 3.0f), second);
  // The far bread at exactly 5 is left out; the next call reaches it with 5.01 but skips the
  // stone, so both give 2.
  EXPECT_EQ(Item::CountInRange(glm::vec3(0.0f), 5.0f), 2);
  EXPECT_EQ(Item::CountInRange(&bread, glm::vec3(0.0f), 5.01f), 2);
  EXPECT_EQ(Item::GetAllOf(&bread).size(), 2u);
  EXPECT_EQ(Craftable::GetNearest(glm::vec3(0.0f), 3.0f), first);
  EXPECT_EQ(Item::GetByUID(second->GetUID()), second);
  EXPECT_EQ(Item::GetByUID(""), nullptr);
}

TEST_F(WorldItem, UsingTheItemHandsItToTheCharacter) {
  PlayerCharacterInventory* inventory = nullptr;
  {
    // The batch holds back creation until both components are on the body, so each can find the
    // other.
    engine::Runtime::CreationBatch batch(rt);  // as the player's template makes the body
    engine::Object& body = rt.CreateObject("Player");
    body.AddComponent<PlayerCharacter>();
    inventory = &body.AddComponent<PlayerCharacterInventory>();
  }
  Item* item = Item::Create(&bread, {1.0f, 0.0f, 0.0f}, 2);
  Frames(1);
  const std::string uid = item->GetUID();
  std::vector<Item*> taking;
  inventory->onTakeItem.Add([&](Item* taken) { taking.push_back(taken); });

  item->GetSelectable()->Use(inventory->GetCharacter(), glm::vec3(0.0f));
  // The pick-up is announced during Use itself, before another frame runs.
  ASSERT_EQ(taking.size(), 1u) << "the character's inventory picks it up";
  EXPECT_EQ(taking[0], item);
  // 25 frames of 0.02 make half a second, enough for the pick-up to finish and the units to reach
  // the inventory.
  Frames(25);
  EXPECT_EQ(inventory->CountItem(&bread), 2);
  EXPECT_EQ(Item::GetByUID(uid), nullptr);
  EXPECT_EQ(save->GetDroppedItem(uid), nullptr);

  // Used by nobody, an item stays.
  Item* other = Item::Create(&bread, {2.0f, 0.0f, 0.0f}, 1);
  other->GetSelectable()->Use(nullptr, glm::vec3(0.0f));
  Frames(25);
  EXPECT_EQ(Item::GetByUID(other->GetUID()), other);
}

}  // namespace
}  // namespace tw
