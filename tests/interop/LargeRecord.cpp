/*
 * Builds a big, fully predictable save in memory for measuring and comparing serialisation. Every
 * value comes from loop counters and fixed constants, with no clock or random source, so each call
 * gives the same record. The two name tables are indexed by remainders, which spreads items and
 * scenes evenly.
 */
#include "tests/interop/LargeRecord.h"

#include <array>
#include <cstdio>

namespace tw::interop {
namespace {

// Order and length both matter: the loops pick by position with % 20, and plants use only the
// first four.
constexpr std::array<const char*, 20> kItems = {"wood",   "stone",  "carrot", "wheat",  "seed_carrot", "seed_wheat", "axe",
                                                "hoe",    "bread",  "fish",   "bottle", "water",       "apple",      "berry",
                                                "rope",   "cloth",  "iron",   "gold",   "egg",         "milk"};
constexpr std::array<const char*, 3> kScenes = {"Farm", "Forest", "Beach"};

// Pads the number to eight digits, so Uid("Chest", 7) gives "Chest00000007". The buffer holds 31
// characters; longer text would be cut.
std::string Uid(const char* prefix, int i) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%s%08d", prefix, i);
  return buf;
}

}  // namespace

PlayerData MakeLargeRecord() {
  PlayerData d;
  d.filename = "large";
  d.version = "0.1.0";
  d.last_save = DateTime::FromCivil({2025, 6, 1, 12, 0, 0, 0}, engine::nrbf::DateTimeKind::Local);
  d.current_scene = "Farm";
  d.day = 120;
  d.day_time = 9.5f;
  d.play_time = 400000;
  PlayerCharacterData p;
  p.attributes.try_emplace(AttributeType::Health, 90.0f);
  p.attributes.try_emplace(AttributeType::Energy, 40.0f);
  d.player_characters.try_emplace(0, std::move(p));
  for (int i = 0; i < 1000; ++i) {
    InventoryData inv{{}, InventoryType::Storage, Uid("Chest", i), 20};
    // Each chest holds all 20 items once, shifted by its number: chest 3, slot 18 gets kItems[1],
    // "stone", quantity 19 and durability 9.
    for (int s = 0; s < 20; ++s)
      inv.items.try_emplace(int32_t{s}, InventoryItemData{kItems[(i + s) % 20], s + 1, s * 0.5f, Uid("Stack", i * 20 + s)});
    // The key is copied out first because inv is moved from in the next call.
    std::string key = *inv.uid;
    d.inventories.try_emplace(std::move(key), std::move(inv));
  }
  for (int i = 0; i < 50000; ++i) d.unique_ids.try_emplace(Uid("Obj", i) + "_hp", int32_t{i % 100});
  // Drop 7, for example, is a "hoe" in "Forest" at x 0.7, z -0.7, with quantity 3 and durability
  // 0.
  for (int i = 0; i < 100000; ++i) {
    const std::string uid = Uid("Drop", i);
    d.dropped_items.try_emplace(std::string(uid), DroppedItemData{uid, kItems[i % 20], kScenes[i % 3],
                                                                  {i * 0.1f, 0, -i * 0.1f}, 1 + i % 5, float(i % 7)});
  }
  for (int i = 0; i < 5000; ++i) {
    const std::string uid = Uid("Plant", i);
    d.sowed_plants.try_emplace(std::string(uid), SowedPlantData{uid, kItems[i % 4], kScenes[i % 3], {float(i), 0, 1},
                                                                {0, 0, 0, 1}, i % 4});
  }
  return d;
}

}  // namespace tw::interop
