// What the farm's item providers give: the wild berry bush picked by using it and regrowing over
// game time to its most, across a save; the well filling bottles until it runs dry; the pond,
// fished with a rod in hand (and not while walking, or with a full bag) and drunk from.
#include <gtest/gtest.h>

#include "game/actions/ActionDrinkPond.h"
#include "game/actions/ActionFill.h"
#include "game/actions/ActionFillProvider.h"
#include "game/actions/ActionFish.h"
#include "game/content/AttributeType.h"
#include "game/player/PlayerCharacterAttribute.h"
#include "game/world/ItemProvider.h"
#include "game/world/Selectable.h"
#include "tests/game/world/StationsFixture.h"

namespace tw {
namespace {

struct Providers : test::StationsFixture {
  ItemProvider* Bush() const { return ByUID<ItemProvider>(kBush); }
  ItemProvider* Well() const { return ByUID<ItemProvider>(kWell); }
  ItemProvider* Pond() const { return ByUID<ItemProvider>(kPond); }
  static int ShownModels(const ItemProvider& p) {
    int shown = 0;
    for (const auto& model : p.item_models) shown += model && model->IsActiveSelf() ? 1 : 0;
    return shown;
  }
  void PickBerries() {
    Bush()->GetSelectable()->Use(player, Bush()->GetPosition());
    Frames(30);
  }
  // On the pond's bank, within its use range of the water's edge.
  void StandByPond() { StandAt(Pond()->GetPosition() + glm::vec3(0.0f, 0.0f, 2.6f)); }
  void EquipRod() {
    const int rod = Put("fishing_rod", 1);
    Items().EquipItem(rod);
    Frames(2);
  }
};

TEST_F(Providers, TheBerryBushIsPickedAndRegrowsToItsMostAcrossASave) {
  ItemProvider* bush = Bush();
  ASSERT_NE(bush, nullptr);
  ASSERT_EQ(bush->GetNbItem(), 3);
  EXPECT_EQ(ShownModels(*bush), 3);
  StandAt(bush->GetPosition() + glm::vec3(0.0f, 0.0f, -1.4f));
  for (int picked = 1; picked <= 3; ++picked) {
    SCOPED_TRACE(picked);
    PickBerries();
    EXPECT_EQ(Count("berries"), picked);
    EXPECT_EQ(Bush()->GetNbItem(), 3 - picked);
    EXPECT_EQ(ShownModels(*Bush()), 3 - picked);
  }
  PickBerries();
  EXPECT_EQ(Count("berries"), 3) << "an empty bush gives nothing";
  EXPECT_EQ(CustomValue(Bush()->GetAmountUID()), 0);

  // Saved bare: it comes back bare from the file, then grows one every four game hours.
  SaveAndLoad();
  ASSERT_EQ(Bush()->GetNbItem(), 0);
  GameHours(Bush()->item_spawn_time * 1.1f);
  EXPECT_EQ(Bush()->GetNbItem(), 1);
  EXPECT_EQ(ShownModels(*Bush()), 1);
  EXPECT_EQ(CustomValue(Bush()->GetAmountUID()), 1);
  GameHours(Bush()->item_spawn_time * 3.1f);
  EXPECT_EQ(Bush()->GetNbItem(), Bush()->item_max) << "never more than its most";
}

TEST_F(Providers, TheWellFillsBottlesUntilItRunsDryAndThePondNeverDoes) {
  ItemProvider* well = Well();
  ASSERT_NE(well, nullptr);
  const int bottles = Put("empty_bottle", 7);
  const auto& from_well = Action<ActionFillProvider>("action_fill_well");
  const auto& from_pond = Action<ActionFill>("action_fill_water");
  Selectable* at_well = well->GetSelectable();
  const int water = Count("water_bottle");
  for (int i = 0; i < well->item_max; ++i) {
    ASSERT_TRUE(from_well.CanDoAction(player, Cell(bottles), at_well));
    from_well.DoAction(player, Cell(bottles), at_well);
  }
  EXPECT_EQ(Count("water_bottle"), water + well->item_max);
  EXPECT_EQ(Main().GetItem(bottles)->quantity, 7 - well->item_max);
  EXPECT_FALSE(from_well.CanDoAction(player, Cell(bottles), at_well)) << "dry";
  from_well.DoAction(player, Cell(bottles), at_well);
  EXPECT_EQ(Count("water_bottle"), water + well->item_max);
  Frames(1);
  EXPECT_FALSE(well->item_models[0]->IsActiveSelf()) << "no water shows";

  Selectable* pond = Pond()->GetSelectable();
  from_pond.DoAction(player, Cell(bottles), pond);
  from_pond.DoAction(player, Cell(bottles), pond);
  EXPECT_EQ(Count("water_bottle"), water + well->item_max + 2);
  EXPECT_FALSE(Main().HasItemIn(bottles));
  EXPECT_EQ(Pond()->GetNbItem(), 3) << "filling takes no fish";
}

TEST_F(Providers, ThePondIsFishedWithARodInHandAndStandingStill) {
  StandByPond();
  Selectable* pond = Pond()->GetSelectable();
  const auto& fish = Action<ActionFish>("action_fish");
  ASSERT_TRUE(pond->IsInUseRange(player->GetPosition()));
  EXPECT_FALSE(fish.CanDoAction(player, pond)) << "no rod in hand";
  EquipRod();
  ASSERT_TRUE(fish.CanDoAction(player, pond));

  // The cast, three seconds of waiting, and a fish.
  fish.DoAction(player, pond);
  EXPECT_TRUE(player->IsFishing());
  Frames(190);
  EXPECT_FALSE(player->IsFishing());
  EXPECT_EQ(Count("raw_fish"), 1);
  EXPECT_EQ(Pond()->GetNbItem(), 2);

  // Walking off while the line is out lands nothing.
  fish.DoAction(player, pond);
  Frames(40);
  player->MoveTo(player->GetPosition() + glm::vec3(0.0f, 0.0f, 6.0f));
  Frames(190);
  EXPECT_EQ(Count("raw_fish"), 1);
  EXPECT_EQ(Pond()->GetNbItem(), 2);

  // With no room for a fish (none to stack onto either) there is no cast at all.
  StandByPond();
  Main().RemoveItem("raw_fish", 99);
  for (int slot = 0; slot < Main().size; ++slot)
    if (!Main().HasItemIn(slot)) Main().AddItemAt("stone", slot, 1, 0.0f, UniqueID::GenerateUniqueID());
  player->FishItem(engine::Ref<ItemProvider>(Pond()), 1);
  EXPECT_FALSE(player->IsFishing());
  EXPECT_FALSE(player->IsDoingAction());
}

TEST_F(Providers, DrinkingFromThePondLeavesThirstAlone) {
  ActionDrinkPond drink;
  drink.drink_hp = -4.0f;
  drink.drink_energy = 6.0f;
  drink.drink_hunger = -3.0f;
  drink.drink_happy = 5.0f;
  PlayerCharacterAttribute& attrs = *player->Attributes();
  for (AttributeType type : {AttributeType::Health, AttributeType::Energy, AttributeType::Hunger,
                             AttributeType::Happiness, AttributeType::Thirst})
    attrs.SetAttribute(type, 50.0f);
  StandByPond();
  drink.DoAction(player, Pond()->GetSelectable());
  Frames(30);
  EXPECT_NEAR(attrs.GetAttributeValue(AttributeType::Health), 46.0f, 0.2f);
  EXPECT_NEAR(attrs.GetAttributeValue(AttributeType::Energy), 56.0f, 0.2f);
  EXPECT_NEAR(attrs.GetAttributeValue(AttributeType::Hunger), 47.0f, 0.2f);
  EXPECT_NEAR(attrs.GetAttributeValue(AttributeType::Happiness), 55.0f, 0.2f);
  EXPECT_NEAR(attrs.GetAttributeValue(AttributeType::Thirst), 50.0f, 0.2f);
}

}  // namespace
}  // namespace tw
