/*
 * Builds records with known contents, turns them into JSON and compares names, order and printed
 * values. Order matters as much as content: fields have to follow the record's own Visit, and map
 * entries the order in which the map is walked. The second test feeds in values that JSON has no
 * form for.
 */
#include "game/core/SaveDump.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/core/PlayerData.h"

namespace tw {
namespace {

// Works only because ordered_json keeps keys as they were inserted; the default json type sorts
// them and would hide a wrong order.
std::vector<std::string> Keys(const nlohmann::ordered_json& object) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : object.items()) keys.push_back(key);
  return keys;
}

TEST(SaveDump, FieldsInRecordOrderMapsInTheirOrder) {
  PlayerData d("farm");
  d.last_save = DateTime::FromCivil({2024, 5, 1, 18, 30, 5, 1234567}, engine::nrbf::DateTimeKind::Local);
  d.day_time = 6.2f;
  d.unique_ids.insert_or_assign("b", 1);
  d.unique_ids.insert_or_assign("a", 2);
  d.unique_ids.insert_or_assign("c", 3);
  d.unique_ids.erase("b");
  d.unique_ids.insert_or_assign("z", 4);  // takes the freed place of "b"
  PlayerCharacterData* p = d.GetPlayerCharacter(0);
  p->position = {1.5f, -2.0f, 0.25f};
  p->attributes.insert_or_assign(AttributeType::Thirst, 50.0f);
  p->attributes.insert_or_assign(AttributeType::Health, 80.0f);
  p->timed_bonus_effects.insert_or_assign(BonusType::SpeedBoost, TimedBonusData{BonusType::SpeedBoost, 2.0f, 1.5f});
  InventoryData* bag = d.GetInventory(InventoryType::Bag, "bag1");
  bag->items.insert_or_assign(7, InventoryItemData{"apple", 3, 0.5f, ""});
  d.AddDroppedItem("apple", "Farm", {1, 2, 3}, 1, 0.0f, "drop1");

  const nlohmann::ordered_json j = SaveDump::ToJson(d);
  std::vector<std::string> fields;
  auto names = [&fields](const char* name, const auto&) { fields.push_back(name); };
  // Takes the expected names from the record itself, so a field added there needs no change here.
  d.Visit(names);
  EXPECT_EQ(Keys(j), fields);

  EXPECT_EQ(j["filename"], "farm");
  // The last field of the civil time is in units of 100 ns and prints as seven digits. A local
  // time has no suffix, whereas the UTC one below ends in Z.
  EXPECT_EQ(j["last_save"], "2024-05-01T18:30:05.1234567");
  EXPECT_EQ(j["day_time"].dump(), "6.2") << "a float prints as itself, not as its double";
  EXPECT_EQ(j["new_day"], true);
  EXPECT_EQ(Keys(j["unique_ids"]), (std::vector<std::string>{"z", "a", "c"}));
  const auto& player = j["player_characters"]["0"];
  EXPECT_EQ(player["position"], nlohmann::ordered_json::parse(R"({"x":1.5,"y":-2.0,"z":0.25})"));
  EXPECT_EQ(Keys(player["attributes"]), (std::vector<std::string>{"Thirst", "Health"}));
  EXPECT_EQ(player["timed_bonus_effects"]["SpeedBoost"]["bonus"], "SpeedBoost");
  EXPECT_EQ(j["inventories"]["bag1"]["type"], "Bag");
  EXPECT_EQ(j["inventories"]["bag1"]["items"]["7"]["item_id"], "apple");
  EXPECT_EQ(j["dropped_items"]["drop1"]["pos"]["z"], 3.0);
  // An empty map prints as an empty object, not as null.
  EXPECT_TRUE(j["world_regrowth"].is_object() && j["world_regrowth"].empty());
}

TEST(SaveDump, ValuesJsonCannotHoldStillPrint) {
  PlayerData d;
  d.day_time = std::numeric_limits<float>::quiet_NaN();
  d.play_time = std::numeric_limits<float>::infinity();
  d.filename = "bad\xff\xfe";  // a damaged string in a file
  d.inventories.try_emplace("odd", static_cast<InventoryType>(42), "odd");
  d.last_save = DateTime{0, engine::nrbf::DateTimeKind::Utc};

  const nlohmann::ordered_json j = SaveDump::ToJson(d);
  EXPECT_EQ(j["day_time"], "NaN");
  EXPECT_EQ(j["play_time"], "Infinity");
  EXPECT_EQ(j["inventories"]["odd"]["type"], "42") << "an enum value without a name prints its number";
  EXPECT_EQ(j["last_save"], "0001-01-01T00:00:00.0000000Z");
  const std::string text = SaveDump::ToText(d);
  // The invalid byte must come out as the replacement character U+FFFD; by default the library
  // throws on text that is not UTF-8.
  EXPECT_NE(text.find("\"filename\": \"bad\xef\xbf\xbd"), std::string::npos) << text.substr(0, 80);
}

}  // namespace
}  // namespace tw
