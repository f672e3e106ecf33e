/*
 * Checks what PlayerCharacterInventory does to a player's stacks, from the first starting items to
 * wear on worn gear. A typical test defines its items, makes a player through the fixture, puts
 * stacks with known uids straight into the stored data, calls the component, and then reads the
 * slots, the save and the world objects. Three stores are in play: the main inventory, the
 * equipment, and the inventory of the worn bag, which is found through that bag item's uid. The
 * stored data outlives the player object, so a player made later in the same test finds what an
 * earlier one left. Starting items and pick-ups need time to pass, so the order of creation, calls
 * and Frames or Seconds matters.
 */
#include "game/player/PlayerCharacterInventory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "game/content/ConstructionData.h"
#include "game/core/PlayerCharacterData.h"
#include "game/ui/PlayerUI.h"
#include "game/world/Construction.h"
#include "game/world/Plant.h"
#include "tests/game/player/InventoryFixture.h"

namespace tw {
namespace {

// Adds a HUD to the shared fixture, so that a test can tell whether an action also cleared the
// item selection. The save, the count of taken items and helpers such as Player, Fill and Dropped
// come from the base.
struct InventoryTest : test::InventoryFixture {
  int cancels = 0;  // of the item selection, on player 0's HUD

  InventoryTest() {
    PlayerUI& hud = rt.CreateObject("HUD").AddComponent<PlayerUI>();
    // The callback captures this fixture, and GoogleTest builds a new fixture for each test, so
    // the count starts at zero every time.
    hud.onCancelSelection.Add([this] { ++cancels; });
  }
  // A bag worn on the back, with its own inventory.
  InventoryData& WearBag(PlayerCharacterInventory& inv, int bag_size, const std::string& uid = "BAGBAGBAG01") {
    // The bag must be worn before GetBagData is dereferenced, because that call returns null while
    // no bag is on. If a larger bag were already worn, the returned inventory would be that one's,
    // since the largest bag wins.
    ItemData& bag = Bag("backpack", bag_size);
    inv.GetEquipData()->EquipItem(EquipSlot::Backpack, bag.id, 0.0f, uid);
    return *inv.GetBagData();
  }
};

// ---- start of play ----------------------------------------------------------------------------

TEST_F(InventoryTest, StartingItemsAreGivenOnceToAPlayerWithoutASavedInventory) {
  ItemData& hoe = Tool("hoe", EquipSlot::Hand, 50.0f);
  ItemData& seed = Basic("seed");
  // Both players in this test are made with the same setup. The second one therefore has starting
  // items to receive as well, which gives the empty result at the end its meaning.
  auto setup = [&](PlayerCharacterInventory& p) {
    p.inventory_size = 12;
    // The null entry has to be skipped without stopping the list: the seed after it still arrives,
    // which makes two seeds in all.
    p.starting_items = {&hoe, &seed, nullptr, &seed};
  };
  PlayerCharacterInventory& inv = Player(setup);
  InventoryData* main = inv.GetInventoryData();
  ASSERT_TRUE(main);
  EXPECT_EQ(main->size, 12);
  // The equipment has its own size, which does not follow the inventory_size of 12 set above.
  EXPECT_EQ(inv.GetEquipData()->size, 99);
  ASSERT_EQ(main->CountItem("hoe"), 1);
  EXPECT_EQ(main->CountItem("seed"), 2);
  // The slot is looked up by item, so the test does not depend on where a starting item lands.
  const InventoryItemData* given = main->GetItem(main->GetFirstItemSlot("hoe", 1));
  EXPECT_FLOAT_EQ(given->durability, 50.0f);
  EXPECT_GE(given->uid.size(), 11u);
  EXPECT_LE(given->uid.size(), 16u);

  // The next scene (or the same save loaded again) finds the inventory: even emptied, it stays
  // as it is.
  main->items.clear();
  // The pointer is into data kept by the save, not by the player, so clearing it still counts
  // after this player is gone. What must hold back the starting items is that the inventory
  // exists, not that it has something in it.
  rt.Destroy(inv.object());
  Frames(1);
  PlayerCharacterInventory& later = Player(setup);
  EXPECT_TRUE(later.GetInventoryData()->items.empty());
  EXPECT_EQ(later.GetInventoryData()->size, 12);
}

TEST_F(InventoryTest, LookingAtTheInventoryBeforePlayStartsDoesNotCountAsASavedOne) {
  ItemData& seed = Basic("seed");
  // Player() returns a component that has already started, so this one is put together by hand to
  // get calls in before its first frame.
  engine::Object& body = rt.CreateObject("Player");
  body.AddComponent<PlayerCharacter>();
  auto& inv = body.AddComponent<PlayerCharacterInventory>();
  inv.starting_items = {&seed};
  // Panels and other players' parts may ask during creation, before the first frame.
  EXPECT_EQ(inv.CountItem(&seed), 0);
  // Asking must not create the inventory. If it did, the start of play would take it for a saved
  // one and the seed would never be given.
  EXPECT_FALSE(inv.GetInventoryData());
  EXPECT_FALSE(save->HasInventory(0));
  Frames(1);
  EXPECT_EQ(inv.CountItem(&seed), 1);
}

// ---- gaining and picking up -------------------------------------------------------------------

TEST_F(InventoryTest, WithAFullInventoryNewItemsGoIntoTheBag) {
  ItemData& apple = Droppable("apple");
  PlayerCharacterInventory& inv = Player([](PlayerCharacterInventory& p) { p.inventory_size = 3; });
  InventoryData& main = *inv.GetInventoryData();
  InventoryData& bag = WearBag(inv, 4);
  EXPECT_EQ(bag.size, 4) << "a bag has the slots its item gives it";
  // The bag sits in the equipment, so filling the three main slots leaves its four slots free.
  Fill(main);

  EXPECT_TRUE(inv.CanTakeItem(&apple, 2));
  EXPECT_EQ(inv.GetValidInventory(&apple, 2), &bag);
  inv.GainItem(&apple, 2);
  EXPECT_EQ(bag.CountItem("apple"), 2);
  ASSERT_TRUE(bag.GetItem(0));
  EXPECT_EQ(bag.GetItem(0)->item_id, "apple");

  // The pick-up follows the same route as the gain: the 3 units join the 2 already in the bag,
  // which makes 5.
  Item& lying = WorldItem(apple, {2, 0, 0}, 3);
  inv.TakeItem(&lying);
  Seconds(0.5f);
  EXPECT_EQ(bag.CountItem("apple"), 5);
  EXPECT_EQ(taken, 1);
  EXPECT_TRUE(Dropped().empty()) << "nothing fell to the ground";
}

// The two ways in differ when there is no room. A gained item has no place to stay, so it is laid
// on the ground, while a pick-up can simply leave its item where it lies.
TEST_F(InventoryTest, WithoutABagGainedItemsFallAtTheFeetAndPickUpsAreRefused) {
  ItemData& apple = Droppable("apple");
  apple.durability_type = DurabilityType::Spoilage;
  apple.durability = 48.0f;
  // The player stands away from the origin, so an item dropped at a default position would fail
  // the check below.
  PlayerCharacterInventory& inv = Player([](PlayerCharacterInventory& p) { p.inventory_size = 2; }, {5, 0, 1});
  Fill(*inv.GetInventoryData());

  EXPECT_FALSE(inv.CanTakeItem(&apple, 1));
  EXPECT_FALSE(inv.HasEmptySlot());
  inv.GainItem(&apple, 3);
  const std::vector<Item*> dropped = Dropped();
  // The three units make one world item with quantity 3, not three separate ones.
  ASSERT_EQ(dropped.size(), 1u);
  EXPECT_EQ(dropped[0]->quantity, 3);
  EXPECT_EQ(dropped[0]->GetPosition(), inv.GetCharacter()->GetPosition()) << "at the feet";
  // A gained item is new, so its record starts with the full 48 from the item definition.
  EXPECT_FLOAT_EQ(save->GetDroppedItem(dropped[0]->GetUID())->durability, 48.0f);
  EXPECT_EQ(inv.CountItem(&apple), 0);

  Item& lying = WorldItem(apple, {6, 0, 1});
  int started = 0;
  inv.onTakeItem.Add([&](Item*) { ++started; });
  inv.TakeItem(&lying);
  // The refusal comes before the event and before the action starts, so listeners hear nothing and
  // the player is not held up.
  EXPECT_EQ(started, 0);
  EXPECT_FALSE(inv.GetCharacter()->is_action);
  // A whole second is longer than a pick-up takes, so one that was only delayed would show here.
  Seconds(1.0f);
  EXPECT_EQ(taken, 0);
  EXPECT_EQ(inv.CountItem(&apple), 0);
}

TEST_F(InventoryTest, APickUpTakesItsTimeAndKeepsTheWorldItemsUidAndWear) {
  ItemData& milk = Droppable("milk");
  milk.durability_type = DurabilityType::Spoilage;
  milk.durability = 24.0f;
  PlayerCharacterInventory& inv = Player();
  // The wear of 7.5 differs from the fresh value of 24, so the check further down can tell which
  // of the two was carried over.
  Item& lying = WorldItem(milk, {1, 0, 3}, 2, "DROPPEDMILK1", 7.5f);
  std::vector<Item*> started;
  inv.onTakeItem.Add([&](Item* item) { started.push_back(item); });

  inv.TakeItem(&lying);
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0], &lying);
  EXPECT_TRUE(inv.GetCharacter()->is_action);
  // The player is at the origin and the item at (1, 0, 3), a distance of sqrt(1 + 9). The x part
  // of the unit direction is therefore 1 / sqrt(10), about 0.316.
  EXPECT_NEAR(inv.GetCharacter()->facing.x, 1.0f / std::sqrt(10.0f), 1e-4f) << "faces the item";
  // The running action blocks this call. Without that, the same world item could be taken twice.
  inv.TakeItem(&lying);
  EXPECT_EQ(started.size(), 1u) << "no second pick-up while the first runs";

  // The units move at the end of the action, not when it starts: nothing has arrived after 0.3
  // seconds, and both are there after 0.5.
  Seconds(0.3f);
  EXPECT_EQ(inv.CountItem(&milk), 0);
  Seconds(0.2f);
  const InventoryData& main = *inv.GetInventoryData();
  ASSERT_EQ(main.CountItem("milk"), 2);
  const InventoryItemData& stack = *main.GetItem(0);
  EXPECT_EQ(stack.uid, "DROPPEDMILK1");
  EXPECT_FLOAT_EQ(stack.durability, 7.5f) << "the wear it had on the ground, not a fresh one";
  EXPECT_EQ(taken, 1);
  // The world object and its save record must both go. A record left behind would describe milk
  // that is now in the inventory too.
  EXPECT_TRUE(Item::GetAll().empty());
  EXPECT_FALSE(save->GetDroppedItem("DROPPEDMILK1"));
}

// A pick-up is checked again when its time is up, because the item, the room or the action may be
// gone by then. Each case interferes after 0.2 seconds, before the transfer, and then waits until
// 0.6, by which time an undisturbed pick-up is complete.
TEST_F(InventoryTest, APickUpThatLosesItsItemOrItsRoomMeanwhileDoesNothing) {
  ItemData& stone = Droppable("stone");
  struct Case {
    const char* name;
    // This is a plain function pointer, so the lambdas in the table cannot capture anything and
    // are handed the fixture instead.
    void (*meanwhile)(InventoryTest&, Item&, PlayerCharacterInventory&);
  };
  const Case cases[] = {
      {"the item is gone", [](InventoryTest& t, Item& d, PlayerCharacterInventory&) { t.rt.Destroy(d.object()); }},
      {"the item was taken away", [](InventoryTest&, Item& d, PlayerCharacterInventory&) { d.DestroyItem(); }},
      {"the inventory filled up",
       [](InventoryTest& t, Item&, PlayerCharacterInventory& inv) { t.Fill(*inv.GetInventoryData()); }},
      {"the action was cancelled",
       [](InventoryTest&, Item&, PlayerCharacterInventory& inv) { inv.GetCharacter()->CancelAction(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerCharacterInventory& inv = Player([](PlayerCharacterInventory& p) { p.inventory_size = 2; });
    Item& lying = WorldItem(stone, {1, 0, 0});
    // The count runs on across the cases, so each one compares with its own starting value.
    const int taken_before = taken;
    inv.TakeItem(&lying);
    Seconds(0.2f);
    c.meanwhile(*this, lying, inv);
    Seconds(0.4f);
    EXPECT_EQ(inv.CountItem(&stone), 0);
    EXPECT_EQ(taken, taken_before);
    // The stored inventory outlives the player. Without this, the slots filled by one case would
    // still be full in the next, and its pick-up would be refused at once for the wrong reason.
    inv.GetInventoryData()->items.clear();
    rt.Destroy(inv.object());
    Frames(1);
  }
}

TEST_F(InventoryTest, GainingIntoTheEquipmentWearsOneUnitInAFreeSlotOnly) {
  ItemData& hat = Tool("hat", EquipSlot::Head);
  // The world model is needed for the hat that cannot be worn, so that it can be laid on the
  // ground.
  hat.item_prefab = Template("Drop");
  PlayerCharacterInventory& inv = Player();
  InventoryData& equip = *inv.GetEquipData();
  inv.GainItem(&equip, &hat, 2);
  ASSERT_TRUE(equip.HasEquippedItem(EquipSlot::Head));
  EXPECT_EQ(equip.items.size(), 1u) << "worn in its own slot only";
  ASSERT_EQ(Dropped().size(), 1u) << "the second hat has no head to go on";
  EXPECT_EQ(Dropped()[0]->quantity, 1);

  // The uid is copied, not referenced, so the comparison still uses the old value if the second
  // gain were to rewrite the slot.
  const std::string worn_uid = equip.GetEquippedItem(EquipSlot::Head)->uid;
  inv.GainItem(&equip, &hat, 1);
  EXPECT_EQ(equip.GetEquippedItem(EquipSlot::Head)->uid, worn_uid) << "the worn hat is not overwritten";
  EXPECT_EQ(Dropped().size(), 2u);
}

// ---- eating -----------------------------------------------------------------------------------

TEST_F(InventoryTest, EatingLeavesTheContainerInTheSameInventoryAndFeedsThePlayer) {
  ItemData& bottle = content.Item("empty_bottle", DurabilityType::None, 0.0f, 10);
  ItemData& juice = Basic("juice");
  juice.type = ItemType::Consumable;
  juice.container_data = &bottle;
  // Five different amounts are used so that two attributes mixed up in the code could not cancel
  // out.
  juice.eat_hp = 1;
  juice.eat_energy = 2;
  juice.eat_hunger = 3;
  juice.eat_thirst = 4;
  juice.eat_happiness = 5;
  BonusEffectData& speed = Keep<BonusEffectData>();
  speed.type = BonusType::SpeedBoost;
  speed.value = 0.25f;
  juice.eat_bonus = {&speed};
  juice.eat_bonus_duration = 6.0f;
  PlayerCharacterInventory& inv = Player();
  InventoryData& main = *inv.GetInventoryData();
  InventoryData& bag = WearBag(inv, 4);
  main.AddItemAt("juice", 3, 3, 0.0f, "JUICEJUICE1");
  bag.AddItemAt("juice", 1, 1, 0.0f, "JUICEJUICE2");
  // The player is put to sleep only so that the waking can be seen.
  inv.GetCharacter()->is_sleep = true;

  // With only a slot number, the main inventory is meant. One of the three juices is drunk, and
  // its bottle needs a slot of its own because the juice slot is still in use.
  inv.EatItem(3);
  EXPECT_EQ(Quantity(main, 3), 2);
  EXPECT_EQ(main.CountItem("empty_bottle"), 1);
  EXPECT_FALSE(inv.GetCharacter()->is_sleep) << "eating wakes the player";
  const PlayerCharacterData& fed = *inv.GetCharacter()->Data();
  // The attributes of a new player are empty, so each value below is just the amount eaten, and
  // the count of five shows that no other attribute was touched.
  EXPECT_EQ(fed.attributes.size(), 5u);
  EXPECT_FLOAT_EQ(fed.GetAttributeValue(AttributeType::Health), 1.0f);
  EXPECT_FLOAT_EQ(fed.GetAttributeValue(AttributeType::Energy), 2.0f);
  EXPECT_FLOAT_EQ(fed.GetAttributeValue(AttributeType::Hunger), 3.0f);
  EXPECT_FLOAT_EQ(fed.GetAttributeValue(AttributeType::Thirst), 4.0f);
  EXPECT_FLOAT_EQ(fed.GetAttributeValue(AttributeType::Happiness), 5.0f);
  // No time passes after the meal, so the bonus still has its full 6 seconds.
  const TimedBonusData* bonus = inv.GetCharacter()->Data()->timed_bonus_effects.get(BonusType::SpeedBoost);
  ASSERT_TRUE(bonus);
  EXPECT_FLOAT_EQ(bonus->value, 0.25f);
  EXPECT_FLOAT_EQ(bonus->time, 6.0f);

  // Naming the inventory makes both halves happen there: the last juice frees slot 1 of the bag,
  // and the bottle count in main stays at 1.
  inv.EatItem(&bag, 1);
  EXPECT_FALSE(bag.HasItemIn(1));
  EXPECT_EQ(bag.CountItem("empty_bottle"), 1) << "the bottle stays where the juice was drunk";
  EXPECT_EQ(main.CountItem("empty_bottle"), 1);
}

TEST_F(InventoryTest, OnlyConsumablesAreEaten) {
  ItemData& stone = Basic("stone");
  PlayerCharacterInventory& inv = Player();
  InventoryData& main = *inv.GetInventoryData();
  main.AddItemAt("stone", 0, 2, 0.0f, "STONESTONE1");
  // Three calls that must change nothing: an item that is not a consumable, an empty slot, and no
  // inventory at all.
  inv.EatItem(0);
  inv.EatItem(5);
  inv.EatItem(nullptr, 0);
  EXPECT_EQ(Quantity(main, 0), 2);
  EXPECT_TRUE(inv.GetCharacter()->Data()->attributes.empty());
  (void)stone;
}

// ---- dropping and placing ---------------------------------------------------------------------

TEST_F(InventoryTest, DroppingLaysTheWholeStackDownAsOneWorldItem) {
  ItemData& apple = Droppable("apple");
  apple.durability_type = DurabilityType::Spoilage;
  apple.durability = 48.0f;
  PlayerCharacterInventory& inv = Player({}, {3, 0, -2});
  InventoryData& main = *inv.GetInventoryData();
  // The stack's wear of 12.5 differs from the definition's 48, which shows that dropping keeps the
  // wear and does not renew it.
  main.AddItemAt("apple", 4, 7, 12.5f, "APPLESTACK1");
  std::vector<Item*> dropped_events;
  inv.onDropItem.Add([&](Item* item) { dropped_events.push_back(item); });

  inv.DropItem(4);
  EXPECT_FALSE(main.HasItemIn(4));
  const std::vector<Item*> dropped = Dropped();
  ASSERT_EQ(dropped.size(), 1u);
  EXPECT_EQ(dropped[0]->quantity, 7);
  // The stack's uid becomes the world item's uid, so the save record is found under the same name.
  EXPECT_EQ(dropped[0]->GetUID(), "APPLESTACK1");
  EXPECT_EQ(dropped[0]->GetPosition(), inv.GetCharacter()->GetPosition());
  const DroppedItemData* record = save->GetDroppedItem("APPLESTACK1");
  ASSERT_TRUE(record);
  EXPECT_FLOAT_EQ(record->durability, 12.5f);
  EXPECT_EQ(record->quantity, 7);
  ASSERT_EQ(dropped_events.size(), 1u);
  EXPECT_EQ(dropped_events[0], dropped[0]);
  // A drop that works clears the selection once. The next test shows that a failed one leaves it
  // alone.
  EXPECT_EQ(cancels, 1);
}

TEST_F(InventoryTest, DroppingAStackWhoseWorldItemCannotBeMadeKeepsTheStack) {
  ItemData& apple = Droppable("apple");
  templates.Add("Bare", {{"name", "Bare"}});  // a world model that is no item
  apple.item_prefab = Template("Bare");
  PlayerCharacterInventory& inv = Player();
  InventoryData& main = *inv.GetInventoryData();
  main.AddItemAt("apple", 0, 7, 0.0f, "APPLESTACK1");
  // The stack may be removed only once its world item exists. In the other order, a failure here
  // would lose all seven apples.
  inv.DropItem(0);
  EXPECT_EQ(Quantity(main, 0), 7);
  EXPECT_FALSE(save->GetDroppedItem("APPLESTACK1"));
  EXPECT_EQ(cancels, 0);
}

// Without a world model, DropItem falls back to placing what the item stands for, and a placement
// spends one unit, not the whole stack. The three items cover a plant, a creature and an item that
// stands for nothing.
TEST_F(InventoryTest, DroppingAnItemWithoutAWorldModelPlacesWhatItStandsFor) {
  PlantData& carrot = Seedling("carrot_plant");
  CharacterData& chick = Content<CharacterData>("chick");
  ItemData& seed = Basic("carrot_seed");
  seed.plant_data = &carrot;
  ItemData& egg = Basic("chick_item");
  egg.character_data = &chick;
  Basic("pebble");
  PlayerCharacterInventory& inv = Player();
  InventoryData& main = *inv.GetInventoryData();
  main.AddItemAt("carrot_seed", 0, 3, 0.0f, "SEEDSEEDSE1");
  main.AddItemAt("chick_item", 1, 1, 0.0f, "CHICKCHICK1");
  main.AddItemAt("pebble", 2, 1, 0.0f, "PEBBLEPEBB1");

  inv.DropItem(0);
  EXPECT_EQ(Quantity(main, 0), 2) << "one seed is sown, the rest stays";
  ASSERT_EQ(Plant::GetAll().size(), 1u);
  const Plant& sown = *Plant::GetAll()[0];
  EXPECT_EQ(sown.data, &carrot);
  EXPECT_EQ(sown.growth_stage, 0);
  EXPECT_TRUE(sown.IsBuilt());
  // The player is at the origin and faces along z, so the plant stands 0.4 units ahead, nearer
  // than a construction, which goes a full unit ahead.
  EXPECT_NEAR(glm::distance(sown.GetPosition(), glm::vec3(0, 0, 0.4f)), 0.0f, 1e-4f) << "just in front";
  EXPECT_NE(save->GetSowedPlant(sown.GetUID()), nullptr);
  EXPECT_EQ(inv.GetCharacter()->Data()->GetCraftCount("carrot_plant"), 1) << "counted as crafted";
  EXPECT_EQ(cancels, 1);
  // Creatures are placed once they are built: until then the item stays.
  inv.DropItem(1);
  EXPECT_EQ(Quantity(main, 1), 1);
  // The selection is cleared although the creature was not placed, so a cancel alone does not
  // prove that a unit was spent.
  EXPECT_EQ(cancels, 2);

  inv.DropItem(2);
  EXPECT_EQ(Quantity(main, 2), 1) << "neither dropped nor placed";
  EXPECT_TRUE(Dropped().empty());
  EXPECT_EQ(Plant::GetAll().size(), 1u);

  inv.GetCharacter()->transform().SetPosition({100, 0, 0});  // off the floor: nowhere to sow
  // The seed may be taken only after the plant is really sown. The quantity stays at the 2 left by
  // the first sowing.
  inv.BuildItem(0);
  EXPECT_EQ(Quantity(main, 0), 2) << "nothing was sown, so no seed is spent";
  // The frame lets the removal of the preview take effect before the plants are counted.
  Frames(1);
  EXPECT_EQ(Plant::GetAll().size(), 1u) << "the preview is gone";
  (void)chick;
}

TEST_F(InventoryTest, PlacingAWornConstructionItemKeepsItsWear) {
  Construct("fence", DurabilityType::UsageTime, 100.0f);
  ItemData& fence = Basic("fence_item");
  fence.construction_data = ConstructionData::Get("fence");
  fence.durability_type = DurabilityType::UsageTime;
  fence.durability = 100.0f;
  // This item builds the same fence but has no wear of its own. The 0 stored in its stack must not
  // be copied, or the new fence would start with no durability.
  ItemData& post = Basic("post_item");
  post.construction_data = ConstructionData::Get("fence");
  PlayerCharacterInventory& inv = Player();
  InventoryData& main = *inv.GetInventoryData();
  // The 40 is below the definition's 100, so a fence built as new would be noticed.
  main.AddItemAt("fence_item", 0, 2, 40.0f, "FENCEFENCE1");
  main.AddItemAt("post_item", 1, 1, 0.0f, "POSTPOSTPO1");

  inv.BuildItem(0);
  EXPECT_EQ(Quantity(main, 0), 1);
  ASSERT_EQ(Construction::GetAll().size(), 1u);
  const Construction& built = *Construction::GetAll()[0];
  EXPECT_TRUE(built.IsBuilt());
  EXPECT_NEAR(glm::distance(built.GetPosition(), glm::vec3(0, 0, 1)), 0.0f, 1e-4f) << "a unit in front";
  EXPECT_FLOAT_EQ(save->GetConstructed(built.GetUID())->durability, 40.0f);

  inv.BuildItem(1);
  ASSERT_EQ(Construction::GetAll().size(), 2u);
  // This relies on the newer construction being second in the list.
  EXPECT_FLOAT_EQ(save->GetConstructed(Construction::GetAll()[1]->GetUID())->durability, 100.0f)
      << "an item without wear leaves the construction's own";
  // The count goes by the construction's id, so two different items that both build a fence add up
  // under one name.
  EXPECT_EQ(inv.GetCharacter()->Data()->GetCraftCount("fence"), 2) << "counted as crafted";
}

// ---- consuming --------------------------------------------------------------------------------

TEST_F(InventoryTest, UsingTakesFromTheInventoryFirstThenTheBag) {
  ItemData& plank = Basic("plank");
  PlayerCharacterInventory& inv = Player();
  InventoryData& main = *inv.GetInventoryData();
  InventoryData& bag = WearBag(inv, 4);
  main.AddItemAt("plank", 2, 1, 0.0f, "PLANKPLANK1");
  bag.AddItemAt("plank", 0, 5, 0.0f, "PLANKPLANK2");
  // Counting covers both stores: 1 in the inventory plus 5 in the bag.
  EXPECT_EQ(inv.CountItem(&plank), 6);
  EXPECT_TRUE(inv.HasItem(&plank, 6));
  EXPECT_FALSE(inv.HasItem(&plank, 7));

  // One plank comes from the inventory and the other two from the bag, which leaves 5 - 2 = 3.
  inv.UseItem(&plank, 3);
  EXPECT_EQ(main.CountItem("plank"), 0);
  EXPECT_EQ(bag.CountItem("plank"), 3);

  // Ten are asked for and three are left. The call takes those three and does not fail, so a
  // caller who needs the full amount has to ask HasItem first.
  inv.RemoveItem(&plank, 10);
  EXPECT_EQ(inv.CountItem(&plank), 0) << "units that are nowhere are skipped";
}

TEST_F(InventoryTest, UsedUnitsGiveTheirContainersBackOnlyForUnitsThereWere) {
  ItemData& bucket = content.Item("bucket", DurabilityType::None, 0.0f, 10);
  ItemData& water = Basic("water", 10);
  water.container_data = &bucket;
  PlayerCharacterInventory& inv = Player();
  InventoryData& main = *inv.GetInventoryData();
  InventoryData& bag = WearBag(inv, 4);
  main.AddItemAt("water", 0, 1, 0.0f, "WATERWATER1");
  bag.AddItemAt("water", 0, 2, 0.0f, "WATERWATER2");

  // Each container comes back in the store its unit was taken from: one unit from the inventory
  // and one from the bag give one bucket in each.
  inv.UseItem(&water, 2);
  EXPECT_EQ(main.CountItem("bucket"), 1);
  EXPECT_EQ(bag.CountItem("bucket"), 1);
  // Five are asked for but the bag holds one, so its buckets go from 1 to 2. Paying out by the
  // amount asked for would make 6.
  inv.UseItem(&bag, &water, 5);
  EXPECT_EQ(bag.CountItem("water"), 0);
  EXPECT_EQ(bag.CountItem("bucket"), 2) << "one unit was left, so one bucket comes back";
}

TEST_F(InventoryTest, UsingByGroupWalksTheSlotsInOrder) {
  GroupData& grain = Group("grain");
  ItemData& wheat = Basic("wheat");
  ItemData& rye = Basic("rye");
  wheat.groups = {&grain};
  rye.groups = {&grain};
  PlayerCharacterInventory& inv = Player();
  InventoryData& main = *inv.GetInventoryData();
  InventoryData& bag = WearBag(inv, 4);
  // The wheat is added first but at the higher slot, so the order of adding and the order of slot
  // numbers disagree. Taking by group follows the order of adding.
  main.AddItemAt("wheat", 5, 2, 0.0f, "WHEATWHEAT1");
  main.AddItemAt("rye", 1, 3, 0.0f, "RYERYERYER1");
  bag.AddItemAt("rye", 0, 4, 0.0f, "RYERYERYER2");
  EXPECT_EQ(inv.CountItemInGroup(&grain), 9);
  EXPECT_EQ(inv.GetFirstItemInGroup(&grain)->item_id, "wheat") << "the first stack added, not the lowest slot";

  // The 4 units are the 2 wheat and then 2 of the 3 rye, which leaves 1 rye. Going by slot number
  // would have emptied the rye first and left 1 wheat.
  inv.UseItemInGroup(&main, &grain, 4);
  EXPECT_EQ(main.CountItem("wheat"), 0);
  EXPECT_EQ(main.CountItem("rye"), 1);
  // The last rye in the inventory goes first, then 2 of the 4 in the bag.
  inv.UseItemInGroup(&grain, 3);
  EXPECT_EQ(main.CountItem("rye"), 0);
  EXPECT_EQ(bag.CountItem("rye"), 2);
  EXPECT_TRUE(inv.HasItemInGroup(&grain, 2));
  EXPECT_FALSE(inv.HasItemInGroup(&grain, 3));
}

TEST_F(InventoryTest, AUsedUpEquippedItemLeavesItsContainerWornInItsPlace) {
  ItemData& empty_can = Tool("empty_can", EquipSlot::Hand);
  empty_can.durability_type = DurabilityType::UsageCount;
  empty_can.durability = 5.0f;
  ItemData& full_can = Tool("full_can", EquipSlot::Hand, 10.0f);
  full_can.container_data = &empty_can;
  PlayerCharacterInventory& inv = Player();
  InventoryData& equip = *inv.GetEquipData();

  equip.EquipItem(EquipSlot::Hand, "full_can", 10.0f, "CANCANCANC1");
  // The container takes over the freed slot as a new item, with its own full wear of 5 instead of
  // the 10 of the full can, and with a uid of its own.
  inv.RemoveEquipItem(EquipSlot::Hand);
  const InventoryItemData* worn = equip.GetEquippedItem(EquipSlot::Hand);
  ASSERT_TRUE(worn);
  EXPECT_EQ(worn->item_id, "empty_can");
  EXPECT_FLOAT_EQ(worn->durability, 5.0f);
  EXPECT_NE(worn->uid, "CANCANCANC1");

  // The full can is put back over the empty one, so the second way of using it up starts from the
  // same state.
  equip.EquipItem(EquipSlot::Hand, "full_can", 10.0f, "CANCANCANC1");
  // Neither the inventory nor a bag holds this can, so the unit has to come from the equipment.
  inv.UseItem(&full_can, 1);
  ASSERT_TRUE(equip.GetEquippedItem(EquipSlot::Hand));
  EXPECT_EQ(equip.GetEquippedItem(EquipSlot::Hand)->item_id, "empty_can")
      << "a cost paid from the equipment leaves the container in the hand, not in a hidden slot";
  // Slot 0 would be the first free one for a container that was simply added to the equipment.
  EXPECT_FALSE(equip.HasItemIn(0));
}

// ---- equipping --------------------------------------------------------------------------------

TEST_F(InventoryTest, EquippingFromAStackOfThreeWearsOneAndLeavesTwo) {
  // The limit is raised so that three torches can share one slot.
  Tool("torch", EquipSlot::Hand).inventory_max = 5;
  PlayerCharacterInventory& inv = Player();
  InventoryData& main = *inv.GetInventoryData();
  InventoryData& equip = *inv.GetEquipData();
  main.AddItemAt("torch", 4, 3, 30.0f, "TORCHTORCH1");

  // The worn torch keeps the stack's uid and wear, and the other two stay behind in slot 4.
  inv.EquipItem(4);
  const InventoryItemData* worn = equip.GetEquippedItem(EquipSlot::Hand);
  ASSERT_TRUE(worn);
  EXPECT_EQ(worn->item_id, "torch");
  EXPECT_EQ(worn->quantity, 1);
  EXPECT_FLOAT_EQ(worn->durability, 30.0f);
  EXPECT_EQ(worn->uid, "TORCHTORCH1");
  EXPECT_EQ(Quantity(main, 4), 2);
}

TEST_F(InventoryTest, EquippingOverAWornItemSwapsASingleItemAndRefusesAStack) {
  Tool("sword", EquipSlot::Hand, 20.0f);
  Tool("axe", EquipSlot::Hand, 30.0f);
  Tool("torch", EquipSlot::Hand).inventory_max = 5;
  Basic("stone");
  PlayerCharacterInventory& inv = Player();
  InventoryData& main = *inv.GetInventoryData();
  InventoryData& equip = *inv.GetEquipData();
  equip.EquipItem(EquipSlot::Hand, "sword", 12.0f, "SWORDSWORD1");
  main.AddItemAt("torch", 0, 2, 0.0f, "TORCHTORCH1");
  main.AddItemAt("stone", 1, 1, 0.0f, "STONESTONE1");
  main.AddItemAt("axe", 2, 1, 25.0f, "AXEAXEAXEA1");

  // A swap needs the source slot to become free for the sword. With two torches, one would stay
  // behind and hold that slot.
  inv.EquipItem(0);
  // The stone is refused because the hand is taken. The next test shows that the same call works
  // when the slot is free.
  inv.EquipItemTo(1, EquipSlot::Hand);
  EXPECT_EQ(equip.GetEquippedItem(EquipSlot::Hand)->uid, "SWORDSWORD1") << "a stack of 2 and a stone are refused";
  EXPECT_EQ(Quantity(main, 0), 2);
  EXPECT_EQ(Quantity(main, 1), 1);

  // A single axe frees its slot, so the sword can move into slot 2, with its uid and its wear of
  // 12.
  inv.EquipItem(2);
  EXPECT_EQ(equip.GetEquippedItem(EquipSlot::Hand)->uid, "AXEAXEAXEA1");
  const InventoryItemData* back = main.GetItem(2);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->item_id, "sword");
  EXPECT_EQ(back->uid, "SWORDSWORD1");
  EXPECT_FLOAT_EQ(back->durability, 12.0f);
}

TEST_F(InventoryTest, EquippingRefusals) {
  Tool("sword", EquipSlot::Hand);
  Basic("stone");
  PlayerCharacterInventory& inv = Player();
  InventoryData& main = *inv.GetInventoryData();
  InventoryData& equip = *inv.GetEquipData();
  main.AddItemAt("sword", 0, 1, 0.0f, "SWORDSWORD1");
  main.AddItemAt("stone", 1, 1, 0.0f, "STONESTONE1");
  // No item is defined under this id, so the stack has a name but nothing behind it.
  main.AddItemAt("ghost", 2, 1, 0.0f, "GHOSTGHOST1");
  equip.EquipItem(EquipSlot::Head, "sword", 0.0f, "SWORDSWORD2");

  inv.EquipItemTo(0, EquipSlot::None);
  inv.EquipItemTo(7, EquipSlot::Hand);
  inv.EquipItem(1);  // not equipment
  inv.EquipItemTo(2, EquipSlot::Feet);  // no content
  // A worn item cannot be the source, even though the hand is free.
  inv.EquipItemTo(&equip, static_cast<int>(EquipSlot::Head), EquipSlot::Hand);
  // One check serves all five calls: a stack moved by any of them would change one of these
  // counts.
  EXPECT_EQ(equip.items.size(), 1u);
  EXPECT_EQ(main.items.size(), 3u);

  // EquipItem refused this stone above because it asks the item for its slot. Here the caller
  // names the slot, and that is enough while it is free.
  inv.EquipItemTo(1, EquipSlot::Hand);
  EXPECT_EQ(equip.GetEquippedItem(EquipSlot::Hand)->item_id, "stone") << "any item may be held in a free slot";
}

// ---- unequipping ------------------------------------------------------------------------------

TEST_F(InventoryTest, UnequippingGoesToTheInventoryThenTheBagAndNeverIntoTheBagItself) {
  Tool("hat", EquipSlot::Head);
  PlayerCharacterInventory& inv = Player([](PlayerCharacterInventory& p) { p.inventory_size = 2; });
  InventoryData& main = *inv.GetInventoryData();
  InventoryData& equip = *inv.GetEquipData();
  InventoryData& bag = WearBag(inv, 3, "BAGBAGBAG01");
  equip.EquipItem(EquipSlot::Head, "hat", 3.0f, "HATHATHATH1");

  inv.UnequipItem(EquipSlot::Head);
  EXPECT_EQ(main.CountItem("hat"), 1);
  // The second hat has its own uid, so the checks can tell it from the one already in the
  // inventory.
  equip.EquipItem(EquipSlot::Head, "hat", 3.0f, "HATHATHATH2");
  Fill(main);
  inv.UnequipItem(EquipSlot::Head);
  EXPECT_FALSE(equip.HasEquippedItem(EquipSlot::Head));
  ASSERT_EQ(bag.CountItem("hat"), 1);
  EXPECT_EQ(bag.GetItem(0)->uid, "HATHATHATH2");

  // The inventory is full and only the bag itself still has room. Its contents are reached through
  // the worn item, so a bag stored inside itself would take them out of reach.
  inv.UnequipItem(EquipSlot::Backpack);
  EXPECT_TRUE(equip.HasEquippedItem(EquipSlot::Backpack)) << "no room but its own: the bag stays on";
  // Slot 2 of the bag is free, so this refusal comes from the bag being its own target and not
  // from a lack of room.
  inv.UnequipItemTo(&bag, EquipSlot::Backpack, 2);
  EXPECT_TRUE(equip.HasEquippedItem(EquipSlot::Backpack));
  EXPECT_FALSE(bag.HasItemIn(2));
  inv.UnequipItem(EquipSlot::Feet);
  EXPECT_EQ(bag.items.size(), 1u);
}

TEST_F(InventoryTest, UnequippingIntoASlotStacksSwapsOrIsRefused) {
  Tool("torch", EquipSlot::Hand).inventory_max = 3;
  Tool("sword", EquipSlot::Hand);
  Tool("hat", EquipSlot::Head);
  PlayerCharacterInventory& inv = Player();
  InventoryData& main = *inv.GetInventoryData();
  InventoryData& equip = *inv.GetEquipData();
  main.AddItemAt("torch", 0, 2, 0.0f, "TORCHTORCH1");
  main.AddItemAt("hat", 1, 1, 0.0f, "HATHATHATH1");
  main.AddItemAt("sword", 2, 1, 9.0f, "SWORDSWORD1");

  equip.EquipItem(EquipSlot::Hand, "torch", 0.0f, "TORCHTORCH2");
  // Here the stack may reach its limit: 2 + 1 = 3 with a limit of 3. CombineItems is stricter and
  // refuses a sum that equals the limit.
  inv.UnequipItemTo(EquipSlot::Hand, 0);
  EXPECT_EQ(Quantity(main, 0), 3) << "onto a stack of the same item below its limit";
  EXPECT_FALSE(equip.HasEquippedItem(EquipSlot::Hand));

  equip.EquipItem(EquipSlot::Hand, "torch", 0.0f, "TORCHTORCH3");
  inv.UnequipItemTo(EquipSlot::Hand, 0);
  // The hat would have to go to the hand in exchange, but it belongs on the head, so nothing
  // moves.
  inv.UnequipItemTo(EquipSlot::Hand, 1);
  EXPECT_EQ(equip.GetEquippedItem(EquipSlot::Hand)->uid, "TORCHTORCH3") << "a full stack and a hat are refused";
  EXPECT_EQ(Quantity(main, 0), 3);

  // The sword is a single item that fits the hand, so the two change places.
  inv.UnequipItemTo(EquipSlot::Hand, 2);
  EXPECT_EQ(equip.GetEquippedItem(EquipSlot::Hand)->uid, "SWORDSWORD1");
  EXPECT_EQ(main.GetItem(2)->uid, "TORCHTORCH3");

  // Slot 9 is empty, so this is a plain move and the hand ends up free. The sword keeps its wear
  // of 9.
  inv.UnequipItemTo(EquipSlot::Hand, 9);
  EXPECT_FALSE(equip.HasEquippedItem(EquipSlot::Hand));
  EXPECT_FLOAT_EQ(main.GetItem(9)->durability, 9.0f);
}

// ---- slots ------------------------------------------------------------------------------------

TEST_F(InventoryTest, CombiningMergesOnlyWhileTheSumStaysBelowTheLimit) {
  Basic("berry", 10);
  Basic("stone", 10);
  PlayerCharacterInventory& inv = Player();
  InventoryData& main = *inv.GetInventoryData();
  InventoryData& bag = WearBag(inv, 4);
  main.AddItemAt("berry", 0, 5, 0.0f, "BERRYBERRY1");
  main.AddItemAt("berry", 1, 5, 0.0f, "BERRYBERRY2");
  main.AddItemAt("stone", 2, 1, 0.0f, "STONESTONE1");
  bag.AddItemAt("berry", 3, 4, 0.0f, "BERRYBERRY3");

  inv.CombineItems(&main, 0, &main, 1);
  EXPECT_EQ(Quantity(main, 0), 5) << "5 + 5 reaches the limit of 10";
  EXPECT_EQ(Quantity(main, 1), 5);
  // The first call has two different items, the second a stack and itself. Merging a slot with
  // itself could double the stack or lose it, so it has to stay at 5.
  inv.CombineItems(&main, 2, &main, 1);
  inv.CombineItems(&main, 1, &main, 1);
  EXPECT_EQ(Quantity(main, 1), 5);

  // The merge also works across stores: 4 + 5 = 9 is below 10. The result carries the uid of the
  // stack that was moved in, not that of the one already there.
  inv.CombineItems(&bag, 3, &main, 0);
  EXPECT_FALSE(bag.HasItemIn(3));
  EXPECT_EQ(Quantity(main, 0), 9);
  EXPECT_EQ(main.GetItem(0)->uid, "BERRYBERRY3");
}

TEST_F(InventoryTest, SwappingMovesStacksButNeverABagIntoItself) {
  Basic("stone");
  PlayerCharacterInventory& inv = Player();
  InventoryData& main = *inv.GetInventoryData();
  InventoryData& equip = *inv.GetEquipData();
  InventoryData& bag = WearBag(inv, 4, "BAGBAGBAG01");
  main.AddItemAt("stone", 0, 3, 0.0f, "STONESTONE1");

  // Swapping with an empty slot is a plain move.
  inv.SwapItems(&main, 0, &bag, 2);
  EXPECT_FALSE(main.HasItemIn(0));
  EXPECT_EQ(Quantity(bag, 2), 3);

  const int back = static_cast<int>(EquipSlot::Backpack);
  // Both directions are tried. In the second call the stones would go to the back and the bag
  // would take their slot, so checking only the source would miss it.
  inv.SwapItems(&equip, back, &bag, 1);
  inv.SwapItems(&bag, 2, &equip, back);
  EXPECT_EQ(equip.GetEquippedItem(EquipSlot::Backpack)->uid, "BAGBAGBAG01");
  EXPECT_EQ(Quantity(bag, 2), 3);
  EXPECT_FALSE(bag.HasItemIn(1));
}

// ---- wear and bags ----------------------------------------------------------------------------

TEST_F(InventoryTest, WearByUseReachesUsageCountItemsOfTheRightKind) {
  ItemData& sword = Tool("sword", EquipSlot::Hand, 20.0f);
  // The weapon type is what sets the sword apart: the first argument of the wear call chooses
  // weapons when true and the other equipment when false.
  sword.weapon_type = WeaponType::WeaponMelee;
  Tool("armor", EquipSlot::Body, 40.0f);
  ItemData& hat = Tool("hat", EquipSlot::Head, 10.0f);
  hat.durability_type = DurabilityType::UsageTime;
  PlayerCharacterInventory& inv = Player();
  InventoryData& equip = *inv.GetEquipData();
  equip.EquipItem(EquipSlot::Hand, "sword", 20.0f, "SWORDSWORD1");
  equip.EquipItem(EquipSlot::Body, "armor", 40.0f, "ARMORARMOR1");
  equip.EquipItem(EquipSlot::Head, "hat", 10.0f, "HATHATHATH1");

  // Each item is reached by one call at most: the sword goes from 20 to 19 and the armor from 40
  // to 38. The hat is not a weapon either, but it wears by time, so the second call passes it
  // over.
  inv.UpdateAllEquippedItemsDurability(true, -1.0f);
  inv.UpdateAllEquippedItemsDurability(false, -2.0f);
  EXPECT_FLOAT_EQ(equip.GetEquippedItem(EquipSlot::Hand)->durability, 19.0f);
  EXPECT_FLOAT_EQ(equip.GetEquippedItem(EquipSlot::Body)->durability, 38.0f);
  EXPECT_FLOAT_EQ(equip.GetEquippedItem(EquipSlot::Head)->durability, 10.0f) << "time wear is the clock's";
}

TEST_F(InventoryTest, TheBestBagIsTheLargestAndTheFirstOnATie) {
  PlayerCharacterInventory& inv = Player();
  InventoryData& equip = *inv.GetEquipData();
  EXPECT_FALSE(inv.GetBagData());
  // The pouch and the sack both have 3 slots, which makes the tie, and the backpack beats them
  // with 6.
  ItemData& pouch = Bag("pouch", 3);
  pouch.equip_slot = EquipSlot::Accessory;
  Bag("sack", 3).equip_slot = EquipSlot::Slot8;
  Bag("backpack", 6);
  equip.EquipItem(EquipSlot::Accessory, "pouch", 0.0f, "POUCHPOUCH1");
  equip.EquipItem(EquipSlot::Slot8, "sack", 0.0f, "SACKSACKSA1");
  EXPECT_EQ(inv.GetBestEquippedBag()->uid, "POUCHPOUCH1");
  equip.EquipItem(EquipSlot::Backpack, "backpack", 0.0f, "");
  EXPECT_EQ(inv.GetBestEquippedBag()->uid, "POUCHPOUCH1") << "a bag without a uid has no inventory";
  equip.EquipItem(EquipSlot::Backpack, "backpack", 0.0f, "BACKPACKBA1");
  EXPECT_EQ(inv.GetBestEquippedBag()->uid, "BACKPACKBA1");
  // All three bags count as worn, but only the best one supplies the bag inventory, which carries
  // that item's uid.
  EXPECT_EQ(inv.GetAllEquippedBags().size(), 3u);
  EXPECT_EQ(inv.GetBagData()->uid, "BACKPACKBA1");
  EXPECT_EQ(inv.GetBagData()->type, InventoryType::Bag);
}

}  // namespace
}  // namespace tw
