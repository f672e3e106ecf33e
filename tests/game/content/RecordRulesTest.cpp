/*
 * Checks the small rules that records answer from their own fields, without loading any content.
 * Most tests walk a table of cases, fill a fresh record from each row and compare the answers. The
 * tables put values on and beside the limits, because that is where a changed comparison or
 * rounding would show. Missing input, such as a null group or a stage out of range, has a defined
 * answer here too.
 */
#include <gtest/gtest.h>

#include "game/content/BonusEffectData.h"
#include "game/content/ConstructionData.h"
#include "game/content/ItemData.h"
#include "game/content/PlantData.h"

namespace tw {
namespace {

TEST(ItemRules, DurabilityPercentRoundsHalvesToEven) {
  struct Case {
    float full, current;
    int percent;
  };
  // The percentage is current / full * 100, kept within 0 to 100. The halves show the rounding:
  // 1.5 and 2.5 both give 2, where rounding halves up would give 2 and 3.
  const Case cases[] = {
      {10, 7.5f, 75}, {10, 10, 100}, {10, 0, 0},
      {200, 1, 0},     // 0.5 % goes down to the even 0
      {200, 3, 2},     // 1.5 % goes up to 2
      {200, 5, 2},     // 2.5 % goes down to 2
      {8, 1, 12},      // 12.5 % goes down to 12
      {10, 25, 100},   // more than full is full
      {10, -3, 0},     // below empty is empty
      {0, 5, 0},       // no full durability
      {0.01f, 0.005f, 0},  // at the threshold still counts as none
  };
  for (const auto& c : cases) {
    ItemData item;
    item.durability = c.full;
    EXPECT_EQ(item.GetDurabilityPercent(c.current), c.percent) << c.current << " of " << c.full;
  }
}

TEST(ItemRules, HasDurabilityNeedsATypeAndATenth) {
  struct Case {
    DurabilityType type;
    float durability;
    bool has;
  };
  // Both conditions must hold. The spoilage rows sit around the limit: 0.05 is too little while
  // 0.1 itself is enough. In the last row a durability of 50 does not help, since the type is
  // None.
  const Case cases[] = {
      {DurabilityType::Spoilage, 0.05f, false}, {DurabilityType::Spoilage, 0.1f, true},
      {DurabilityType::UsageCount, 50, true},   {DurabilityType::UsageTime, 0, false},
      {DurabilityType::None, 50, false},
  };
  for (const auto& c : cases) {
    ItemData item;
    item.durability_type = c.type;
    item.durability = c.durability;
    // Items and constructions answer by the same rule, so a change to one must be made in the
    // other.
    ConstructionData construction;
    construction.durability_type = c.type;
    construction.durability = c.durability;
    EXPECT_EQ(item.HasDurability(), c.has) << engine::EnumName(c.type) << " " << c.durability;
    EXPECT_EQ(construction.HasDurability(), c.has) << engine::EnumName(c.type) << " " << c.durability;
  }
}

TEST(ItemRules, WeaponsMustBeEquipment) {
  struct Case {
    ItemType type;
    WeaponType weapon;
    bool weapon_, melee, ranged;
  };
  // The weapon type counts only on equipment: the last two rows set one on other item types and
  // get no for all three questions.
  const Case cases[] = {
      {ItemType::Equipment, WeaponType::WeaponMelee, true, true, false},
      {ItemType::Equipment, WeaponType::WeaponRanged, true, false, true},
      {ItemType::Equipment, WeaponType::None, false, false, false},
      {ItemType::Basic, WeaponType::WeaponMelee, false, false, false},
      {ItemType::Consumable, WeaponType::WeaponRanged, false, false, false},
  };
  for (const auto& c : cases) {
    ItemData item;
    item.type = c.type;
    item.weapon_type = c.weapon;
    EXPECT_EQ(item.IsWeapon(), c.weapon_);
    EXPECT_EQ(item.IsMeleeWeapon(), c.melee);
    EXPECT_EQ(item.IsRangedWeapon(), c.ranged);
  }
}

TEST(ItemRules, BuiltWhenItPlacesSomething) {
  ItemData item;
  EXPECT_FALSE(item.CanBeBuilt());
  EXPECT_FALSE(item.CanBeDropped());
  PlantData plant;
  // Pointing at a plant record is enough; the plant itself is left with its defaults.
  item.plant_data = &plant;
  EXPECT_TRUE(item.CanBeBuilt());
}

TEST(ItemRules, HasGroupOfOneOrAny) {
  GroupData tools, food, seeds;
  ItemData item;
  item.groups = {&tools, &food};
  EXPECT_TRUE(item.HasGroup(&food));
  EXPECT_FALSE(item.HasGroup(&seeds));
  // The cast picks the overload for a single group. A null group matches nothing.
  EXPECT_FALSE(item.HasGroup(static_cast<const GroupData*>(nullptr)));
  // One shared group is enough: seeds is not among the item's groups, but tools is. An empty list
  // has nothing to match, so it gives no.
  EXPECT_TRUE(item.HasGroup(std::vector<const GroupData*>{&seeds, &tools}));
  EXPECT_FALSE(item.HasGroup(std::vector<const GroupData*>{&seeds}));
  EXPECT_FALSE(item.HasGroup(std::vector<const GroupData*>{}));
}

TEST(PlantRules, StagePrefabOutOfRangeIsThePlant) {
  PlantData plant;
  plant.plant_prefab.name = "Plant";
  EXPECT_EQ(plant.GetStagePrefab(0).name, "Plant");  // no stages at all
  // With three stages the valid indexes are 0 to 2. Both -1 and 3 fall back to the plant's own
  // prefab instead of the nearest stage.
  plant.growth_stage_prefabs.resize(3);
  plant.growth_stage_prefabs[0].name = "Sprout";
  plant.growth_stage_prefabs[2].name = "Ripe";
  EXPECT_EQ(plant.GetStagePrefab(0).name, "Sprout");
  EXPECT_EQ(plant.GetStagePrefab(2).name, "Ripe");
  EXPECT_EQ(plant.GetStagePrefab(-1).name, "Plant");
  EXPECT_EQ(plant.GetStagePrefab(3).name, "Plant");
}

TEST(BonusRules, AttributeBonusType) {
  struct Case {
    AttributeType attribute;
    BonusType bonus;
  };
  // Heat and Attribute7 are real attributes without a bonus of their own, so they give None just
  // as the None attribute does.
  const Case cases[] = {
      {AttributeType::Health, BonusType::HealthUp},     {AttributeType::Energy, BonusType::EnergyUp},
      {AttributeType::Happiness, BonusType::HappyUp},   {AttributeType::Hunger, BonusType::HungerUp},
      {AttributeType::Thirst, BonusType::ThirstUp},     {AttributeType::Heat, BonusType::None},
      {AttributeType::None, BonusType::None},           {AttributeType::Attribute7, BonusType::None},
  };
  for (const auto& c : cases)
    EXPECT_EQ(BonusEffectData::GetAttributeBonusType(c.attribute), c.bonus) << engine::EnumName(c.attribute);
}

}  // namespace
}  // namespace tw
