/*
 * Fills one PlayerData by hand with fixed values, so that a save read back can be compared with
 * known contents. Small helpers insert map entries, and each character and inventory is built as a
 * local and moved into the record once complete. The order of the insertions is part of the data:
 * tests list the slots and attributes in exactly this sequence, so calls on one map can't be
 * sorted or regrouped.
 */
#include "tests/interop/RichRecord.h"

#include <utility>

namespace tw::interop {
namespace {

// K and V are deduced from the map and from the arguments, and both must agree exactly. That is
// why string keys are written as std::string("axe"): a bare literal would deduce const char* and
// not compile.
template <class K, class V>
void Put(OrderedMap<K, V>& m, K k, V v) {
  m.try_emplace(std::move(k), std::move(v));
}

InventoryItemData Item(Text id, int32_t q, float dura, Text uid) { return {std::move(id), q, dura, std::move(uid)}; }

// uid is copied into both the key and the value. Moving it into one could leave the other empty,
// since the order in which arguments are evaluated isn't fixed.
void Drop(PlayerData& d, std::string uid, Text item, Text scene, Vector3Data pos, int32_t q, float dura) {
  Put(d.dropped_items, uid, DroppedItemData{uid, std::move(item), std::move(scene), pos, q, dura});
}

}  // namespace

PlayerData MakeRichRecord() {
  PlayerData d;
  d.filename = "slot1";
  d.version = "0.1.0";
  d.last_save = DateTime::FromCivil({2025, 3, 14, 15, 9, 26, 5358979}, engine::nrbf::DateTimeKind::Local);
  d.world_seed = 424242;
  d.current_scene = "Farm";
  d.current_entry_index = -1;
  d.day = 17;
  d.day_time = 13.75f;
  d.play_time = 98765.4f;
  d.new_day = false;
  d.master_volume = 0.8f;
  d.music_volume = 0.35f;
  d.sfx_volume = 1;

  PlayerCharacterData p0;
  p0.player_id = 0;
  p0.position = {12.5f, 0.25f, -3.75f};
  p0.gold = 1250;
  p0.xp = 340;
  // Thirst took the place of the removed Happiness.
  Put(p0.attributes, AttributeType::Health, 80.0f);
  Put(p0.attributes, AttributeType::Energy, 55.5f);
  // By number the keys run 2, 3, 8, 6, so a map that sorted its keys would give a different order.
  Put(p0.attributes, AttributeType::Thirst, 0.0f);
  Put(p0.attributes, AttributeType::Hunger, 30.25f);
  Put(p0.timed_bonus_effects, BonusType::SpeedBoost, TimedBonusData{BonusType::SpeedBoost, 2.5f, 0.2f});
  Put(p0.timed_bonus_effects, BonusType::ColdResist, TimedBonusData{BonusType::ColdResist, 8, 1});
  Put(p0.crafted_count, std::string("axe"), 1);
  Put(p0.crafted_count, std::string("hoe"), 2);
  Put(p0.crafted_count, std::string("fence"), 12);
  Put(p0.kill_count, std::string("wolf"), 3);
  Put(p0.unlocked_ids, std::string("axe"), true);
  // An entry holding false is still an entry, distinct from an id that is absent.
  Put(p0.unlocked_ids, std::string("bread"), false);
  Put(p0.unlocked_ids, std::string("hoe"), true);
  PlayerCharacterData p1;
  p1.player_id = 1;
  p1.position = {-1, 2, 3};
  Put(d.player_characters, 0, std::move(p0));
  Put(d.player_characters, 1, std::move(p1));

  InventoryData inv{{}, InventoryType::Inventory, "player_0", 20};
  // Slots 1 and 3 were removed; 7 took 3's place, then 9 took 1's.
  Put(inv.items, 0, Item("wood", 12, 0, "Q7xk2LmN0pRs"));
  // The places 0, 1, 2, 3, 4 thus become 0, 9, 2, 7, 4: the place freed last is filled first.
  Put(inv.items, 9, Item("seed_carrot", 10, 0, "Kk5Ll6Mm7Nn8"));
  Put(inv.items, 2, Item("wood", 3, 0, "Zz9Yy8Xx7Ww6"));
  Put(inv.items, 7, Item("carrot", 2, 12, std::nullopt));
  // This uid is also the key of the bag's own inventory below.
  Put(inv.items, 4, Item("bag", 1, 0, "bagUu1Vv2Ww3"));
  InventoryData equip{{}, InventoryType::Equipment, "player_equip_0", 99};
  Put(equip.items, 10, Item("axe", 1, 37, "Hh1Ii2Jj3Kk4"));
  Put(equip.items, 20, Item("straw_hat", 1, 120.5f, "Gg5Ff6Ee7Dd8"));
  InventoryData chest{{}, InventoryType::Storage, "Chest00Farm01", 30};
  InventoryData bag{{}, InventoryType::Bag, "bagUu1Vv2Ww3", 6};
  Put(bag.items, 0, Item("wood", 1, 0, "Bb1Cc2Dd3Ee4"));
  Put(d.inventories, std::string("player_0"), std::move(inv));
  Put(d.inventories, std::string("player_equip_0"), std::move(equip));
  Put(d.inventories, std::string("Chest00Farm01"), std::move(chest));
  Put(d.inventories, std::string("bagUu1Vv2Ww3"), std::move(bag));

  Put(d.unique_ids, std::string("Plot04abcdEF_water"), 1);
  Put(d.unique_ids, std::string("Plot04abcdEF_grow_time"), 52);  // in the removed _fruit's place
  Put(d.unique_ids, std::string("Tree01xyzUVW_hp"), 40);
  Put(d.unique_ids, std::string("Fire02qrsTUV_fire"), 3);
  Put(d.removed_objects, std::string("Rock07aaBBcc"), 1);
  Put(d.hidden_objects, std::string("Gate02ddEEff"), 1);
  Put(d.hidden_objects, std::string("Gate03ggHHii"), 0);

  Drop(d, "Drop01aaaaaa", "wood", "Farm", {1, 0, 2}, 3, 0);
  Drop(d, "Drop05eeeeee", "stone", "Farm", {3, 0.125f, -1}, 2, 0);  // in the removed Drop02's place
  Drop(d, "Drop03cccccc", "wood", "Forest", {10, 0, -10}, 1, 0);
  Drop(d, "Drop04dddddd", std::nullopt, std::nullopt, {0, 0, 0}, 0, 0);

  // A quarter turn about y: 0.70710677 squared is about 0.5, so y and w together give length 1.
  const QuaternionData half{0, 0.70710677f, 0, 0.70710677f};
  // The identity has to be spelled out, because a default QuaternionData has w = 0.
  const QuaternionData none{0, 0, 0, 1};
  Put(d.built_constructions, std::string("Fence01ffff"),
      BuiltConstructionData{"Fence01ffff", "fence", "Farm", {5, 0, 5}, half, 100});
  Put(d.built_constructions, std::string("Chest00Farm01"),
      BuiltConstructionData{"Chest00Farm01", "chest", "Farm", {6, 0, 5}, none, 0});
  Put(d.sowed_plants, std::string("Plant01gggg"), SowedPlantData{"Plant01gggg", "carrot", "Farm", {2, 0, 8}, none, 2});
  Put(d.sowed_plants, std::string("Plant02hhhh"), SowedPlantData{"Plant02hhhh", "wheat", "Farm", {3, 0, 8}, half, 0});
  Put(d.trained_characters, std::string("Cow01iiiiii"),
      TrainedCharacterData{"Cow01iiiiii", "cow", "Farm", {-8, 0, 4}, half});
  // data_id comes before uid in this type, so the map key matches the second string, not the
  // first.
  Put(d.world_regrowth, std::string("Tree09jjjjjj"),
      WorldRegrowthData{"tree_oak", "Tree09jjjjjj", "Forest", {20, 1, -5}, none, 1.25f, 36, 0.75f});
  return d;
}

}  // namespace tw::interop
