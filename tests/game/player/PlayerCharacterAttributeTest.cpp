/*
 * Tests how a player's attributes start, change, run empty and act on the body. Test data is built
 * first and handed to a player as it is set up, then time is advanced in one of two ways: Run
 * calls UpdateAttributes directly at a fixed rate, while Seconds and Frames run the whole game and
 * need a TheGame to supply the clock. Values live in the saved character data, and the attribute
 * definitions supply start, maximum, hourly rate and the penalties for being empty. Bonuses, sleep
 * and food all feed into the same values and bounds.
 */
#include "game/player/PlayerCharacterAttribute.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/actions/ActionSleep.h"
#include "game/content/AttributeData.h"
#include "game/content/BonusEffectData.h"
#include "game/content/GameData.h"
#include "game/core/PlayerCharacterData.h"
#include "game/core/TheGame.h"
#include "game/player/PlayerCharacterCombat.h"
#include "tests/game/player/InventoryFixture.h"

namespace tw {
namespace {

// Sixty game hours per real hour: one game hour a real minute.
constexpr float kR = 60.0f / 3600.0f;

struct AttributeTest : test::InventoryFixture {
  // The last three values take effect while the attribute is empty. hp_loss is a signed hourly
  // rate, so a drain is given as a negative number, and the two multipliers default to 1, which
  // changes nothing.
  AttributeData& Attribute(AttributeType type, float start, float per_hour, float hp_loss = 0.0f,
                           float move_mult = 1.0f, float attack_mult = 1.0f) {
    AttributeData& a = Keep<AttributeData>();
    a.type = type;
    a.start_value = start;
    a.value_per_hour = per_hour;
    a.deplete_hp_loss = hp_loss;
    a.deplete_move_mult = move_mult;
    a.deplete_attack_mult = attack_mult;
    return a;
  }
  BonusEffectData& Bonus(BonusType type, float value) {
    BonusEffectData& b = Keep<BonusEffectData>();
    b.type = type;
    b.value = value;
    return b;
  }
  // The body with these attributes; play has started.
  PlayerCharacterAttribute& Body(std::vector<const AttributeData*> list) {
    // The list is filled in during the player's setup, before play starts, because the start
    // values are written to the save at the start.
    PlayerCharacterInventory& inv = Player([&](PlayerCharacterInventory& i) {
      i.GetComponent<PlayerCharacterAttribute>()->attributes = list;
    });
    return *inv.GetComponent<PlayerCharacterAttribute>();
  }
  // Real seconds of play at kR, straight through the update.
  static void Run(PlayerCharacterAttribute& attr, float seconds) {
    // The half rounds to the nearest step. Without it a quotient that comes out just under a whole
    // number would lose its last step and the exact rate checks would drift.
    for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5f); ++i) attr.UpdateAttributes(kR, kDt);
  }
  TheGame& Game() {
    engine::Runtime::CreationBatch batch(rt);
    return rt.CreateObject("Game").AddComponent<TheGame>();
  }
};

TEST_F(AttributeTest, NewAttributesStartAndSavedOnesStay) {
  // Written before the body exists, as a loaded game would have it. The 30 must survive although
  // the definition would start hunger at 90.
  save->GetPlayerCharacter(0)->SetAttributeValue(AttributeType::Hunger, 30.0f, 100.0f);
  AttributeData& hunger = Attribute(AttributeType::Hunger, 90.0f, 0.0f);
  AttributeData& thirst = Attribute(AttributeType::Thirst, 120.0f, 0.0f);
  thirst.max_value = 80.0f;
  PlayerCharacterAttribute& attr = Body({&hunger, &thirst});
  EXPECT_FLOAT_EQ(attr.GetAttributeValue(AttributeType::Hunger), 30.0f);
  EXPECT_FLOAT_EQ(attr.GetAttributeValue(AttributeType::Thirst), 80.0f) << "a start above the max is clamped";
}

TEST_F(AttributeTest, AttributesMoveByTheirRatePerGameHourWithinTheirBounds) {
  // Three seconds are 0.05 game hours, so hunger loses 0.5 and ends at 49.5. Health would rise
  // above its maximum. Thirst falls by 10 a second and has used up its 5 after half a second, so
  // the rest of the run pushes against 0.
  AttributeData& hunger = Attribute(AttributeType::Hunger, 50.0f, -10.0f);
  AttributeData& health = Attribute(AttributeType::Health, 100.0f, 0.5f);
  AttributeData& thirst = Attribute(AttributeType::Thirst, 5.0f, -600.0f);
  PlayerCharacterAttribute& attr = Body({&hunger, &health, &thirst});

  Run(attr, 3.0f);
  EXPECT_NEAR(attr.GetAttributeValue(AttributeType::Hunger), 50.0f - 3.0f * 10.0f / 60.0f, 1e-3f);
  EXPECT_FLOAT_EQ(attr.GetAttributeValue(AttributeType::Health), 100.0f) << "held at its max";
  EXPECT_FLOAT_EQ(attr.GetAttributeValue(AttributeType::Thirst), 0.0f) << "held at 0";
}

TEST_F(AttributeTest, TheClockOfTheGameManagerDrivesTheRatesAndThePauseStopsThem) {
  AttributeData& hunger = Attribute(AttributeType::Hunger, 50.0f, -10.0f);
  PlayerCharacterAttribute& attr = Body({&hunger});
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(attr.GetAttributeValue(AttributeType::Hunger), 50.0f) << "no game manager, no clock";

  TheGame& game = Game();
  // Chosen so that the multiplier times the game's own time factor is 60, the pace kR stands for.
  // The expected numbers then match those of Run whatever the settings hold.
  game.speed_multiplier = 60.0f / TheGame::Settings().game_time_mult;
  // A frame for the new game object to start before the reference value is taken.
  Frames(1);
  const float before = attr.GetAttributeValue(AttributeType::Hunger);
  Seconds(2.0f);
  // Two seconds at 10 an hour are 0.333, measured as a difference because the frame above may
  // already have moved the value.
  EXPECT_NEAR(before - attr.GetAttributeValue(AttributeType::Hunger), 2.0f * 10.0f / 60.0f, 1e-3f);
  game.Pause();
  const float paused = attr.GetAttributeValue(AttributeType::Hunger);
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(attr.GetAttributeValue(AttributeType::Hunger), paused);
}

// Bonus auras (BonusAura) add theirs once they are built; until then there are none.
TEST_F(AttributeTest, BonusesOfEquippedItemsAndTimedBonusesAddUp) {
  ItemData& ring = Tool("ring", EquipSlot::Accessory);
  // Both bonuses sit on one item, so the totals show that types are added up separately and an
  // item can feed more than one.
  ring.equip_bonus = {&Bonus(BonusType::HungerUp, 2.0f), &Bonus(BonusType::SpeedBoost, 0.5f)};
  ItemData& hat = Tool("hat", EquipSlot::Head);
  hat.equip_bonus = {&Bonus(BonusType::HungerUp, 1.0f)};
  AttributeData& hunger = Attribute(AttributeType::Hunger, 50.0f, -10.0f);
  PlayerCharacterAttribute& attr = Body({&hunger});
  InventoryData& equip = *attr.GetCharacter()->Inventory()->GetEquipData();
  PlayerCharacterData& data = *attr.CharacterData();

  EXPECT_FLOAT_EQ(attr.GetBonusEffectTotal(BonusType::HungerUp), 0.0f) << "nothing worn, no bonus";
  // The items go straight into the equipment data, and the totals follow at once without an update
  // in between.
  equip.EquipItem(EquipSlot::Accessory, "ring", 0.0f, "RINGRINGRI1");
  equip.EquipItem(EquipSlot::Head, "hat", 0.0f, "HATHATHATH1");
  data.AddTimedBonus(BonusType::HungerUp, 4.0f, 1.0f);
  EXPECT_FLOAT_EQ(attr.GetBonusEffectTotal(BonusType::HungerUp), 2.0f + 1.0f + 4.0f);
  EXPECT_FLOAT_EQ(attr.GetBonusEffectTotal(BonusType::SpeedBoost), 0.5f);
  EXPECT_FLOAT_EQ(attr.GetBonusEffectTotal(BonusType::ArmorBoost), 0.0f);

  // Without the timed bonus, the ring and the hat slow hunger by 3 an hour.
  data.RemoveTimedBonus(BonusType::HungerUp);
  Run(attr, 6.0f);
  // A HungerUp bonus is added to the hourly rate: -10 + 3 = -7, and over 0.1 game hours that is
  // 0.7.
  EXPECT_NEAR(attr.GetAttributeValue(AttributeType::Hunger), 50.0f - 0.1f * (10.0f - 3.0f), 1e-3f);
  equip.UnequipItem(EquipSlot::Accessory);
  equip.UnequipItem(EquipSlot::Head);
  Run(attr, 6.0f);
  // With nothing worn the full rate is back, so the same 6 seconds cost 1.0 on top of the earlier
  // 0.7, which leaves 48.3.
  EXPECT_NEAR(attr.GetAttributeValue(AttributeType::Hunger), 50.0f - 0.7f - 1.0f, 1e-3f) << "taken off, gone";
}

TEST_F(AttributeTest, ATimedBonusRaisesTheRateUntilItRunsOut) {
  AttributeData& hunger = Attribute(AttributeType::Hunger, 50.0f, -10.0f);
  PlayerCharacterAttribute& attr = Body({&hunger});
  TheGame& game = Game();
  game.speed_multiplier = 60.0f / TheGame::Settings().game_time_mult;
  Frames(1);
  // Half a game hour (30 real seconds) of hunger standing still, then the usual fall.
  attr.CharacterData()->AddTimedBonus(BonusType::HungerUp, 10.0f, 0.5f);
  const float start = attr.GetAttributeValue(AttributeType::Hunger);
  // One second short of the 30, so the bonus must still be holding the value in place.
  Seconds(29.0f);
  EXPECT_NEAR(attr.GetAttributeValue(AttributeType::Hunger), start, 1e-3f);
  Seconds(7.0f);
  EXPECT_FALSE(attr.CharacterData()->timed_bonus_effects.contains(BonusType::HungerUp)) << "expired and removed";
  // Of the 36 seconds played, 6 lie after the bonus and cost 1.0. The tolerance of 0.03 is 0.18
  // seconds of hunger, room for the exact step at which the bonus lapses.
  EXPECT_NEAR(attr.GetAttributeValue(AttributeType::Hunger), start - 6.0f * 10.0f / 60.0f, 0.03f);
}

TEST_F(AttributeTest, EmptyAttributesMultiplyTheirPenaltiesAndAddTheirHealthLosses) {
  AttributeData& health = Attribute(AttributeType::Health, 100.0f, 0.0f);
  // These three start empty and have falling rates, so they stay at 0 and their penalties hold for
  // the whole run.
  AttributeData& hunger = Attribute(AttributeType::Hunger, 0.0f, -4.0f, -5.0f, 0.5f, 0.9f);
  AttributeData& thirst = Attribute(AttributeType::Thirst, 0.0f, -6.0f, -8.0f, 0.8f, 0.5f);
  AttributeData& happy = Attribute(AttributeType::Happiness, 0.0f, -1.0f, 0.0f, 1.0f, 0.7f);
  PlayerCharacterAttribute& attr = Body({&health, &hunger, &thirst, &happy});
  PlayerCharacter& body = *attr.GetCharacter();
  body.move_speed = 4.0f;

  Run(attr, 6.0f);  // a tenth of a game hour
  // Penalties are multiplied: 0.5 * 0.8 * 1.0 = 0.4 for walking and 0.9 * 0.5 * 0.7 = 0.315 for
  // attacks. Health losses are added instead, 5 + 8 = 13 an hour, which is 1.3 over this run.
  EXPECT_FLOAT_EQ(attr.GetSpeedMult(), 0.4f);
  EXPECT_FLOAT_EQ(attr.GetAttackMult(), 0.9f * 0.5f * 0.7f);
  EXPECT_TRUE(attr.IsDepletingHP());
  EXPECT_NEAR(attr.GetAttributeValue(AttributeType::Health), 100.0f - 0.1f * (5.0f + 8.0f), 1e-3f);
  EXPECT_FLOAT_EQ(body.GetMoveSpeed(), 4.0f * 0.4f) << "the body walks slower";

  // Fed and watered, only the unhappiness is left: weaker, not hurt, not slower.
  attr.SetAttribute(AttributeType::Hunger, 50.0f);
  attr.SetAttribute(AttributeType::Thirst, 50.0f);
  // The multipliers and the draining state come from the update, so a brief run is needed before
  // they reflect the new values.
  Run(attr, 0.02f);
  EXPECT_FLOAT_EQ(attr.GetSpeedMult(), 1.0f);
  EXPECT_FLOAT_EQ(attr.GetAttackMult(), 0.7f);
  EXPECT_FALSE(attr.IsDepletingHP()) << "an empty attribute that does not hurt is not draining";
}

// Health below the empty mark kills through the combat component, once, and the dead stop
// changing.
TEST_F(AttributeTest, HealthBelowTheEmptyMarkKillsAndTheDeadStopChanging) {
  AttributeData& health = Attribute(AttributeType::Health, 100.0f, 0.0f);
  AttributeData& hunger = Attribute(AttributeType::Hunger, 50.0f, -10.0f);
  struct Case {
    float health;
    bool killed;
  };
  // The mark is 0.01 and the comparison is strict: a health of exactly 0.01 lives, 0.0099 dies.
  for (const Case c : {Case{0.01f, false}, Case{0.0099f, true}, Case{0.0f, true}}) {
    SCOPED_TRACE(c.health);
    PlayerCharacterInventory& inv = Player([&](PlayerCharacterInventory& i) {
      i.GetComponent<PlayerCharacterAttribute>()->attributes = {&health, &hunger};
      // Added during setup together with the attributes, since the kill goes through this
      // component and its onDeath is what the test counts.
      i.object().AddComponent<PlayerCharacterCombat>();
    });
    PlayerCharacterAttribute& attr = *inv.GetComponent<PlayerCharacterAttribute>();
    PlayerCharacterCombat& combat = *inv.GetComponent<PlayerCharacterCombat>();
    int kills = 0;
    combat.onDeath.Add([&] { ++kills; });
    attr.SetAttribute(AttributeType::Health, c.health);
    // With a game rate of 0 no attribute moves, so this update judges exactly the health that was
    // just set.
    attr.UpdateAttributes(0.0f, kDt);
    EXPECT_EQ(kills, c.killed ? 1 : 0);
    EXPECT_EQ(attr.GetCharacter()->IsDead(), c.killed);
    const float hunger_then = attr.GetAttributeValue(AttributeType::Hunger);
    // A second of further updates with the health still below the mark would kill again if death
    // were not checked first.
    Run(attr, 1.0f);
    EXPECT_EQ(kills, c.killed ? 1 : 0) << "killed once";
    if (c.killed)
      EXPECT_FLOAT_EQ(attr.GetAttributeValue(AttributeType::Hunger), hunger_then) << "the dead do not hunger";
    else
      EXPECT_LT(attr.GetAttributeValue(AttributeType::Hunger), hunger_then) << "the living hunger";
    // The body is destroyed and a frame run to let that take effect, so the next case does not
    // share the scene with the old player.
    rt.Destroy(inv.object());
    rt.Frame(kDt);
  }
}

TEST_F(AttributeTest, ABodyWithoutHealthIsNeverKilledByItsAbsence) {
  // Health is left out on purpose. Reading it gives 0, which is below the death mark, so the kill
  // must depend on the body having the attribute and not just on the value.
  AttributeData& hunger = Attribute(AttributeType::Hunger, 0.0f, -10.0f, -50.0f);
  PlayerCharacterAttribute& attr = Body({&hunger});
  Run(attr, 1.0f);
  EXPECT_FALSE(attr.GetCharacter()->IsDead());
  EXPECT_TRUE(attr.IsDepletingHP());
  EXPECT_FLOAT_EQ(attr.GetAttributeValue(AttributeType::Health), 0.0f) << "the loss lands on a health it lacks";
}

TEST_F(AttributeTest, AttributesThePlayerLacksReadZeroWithAMaxOf100) {
  AttributeData& energy = Attribute(AttributeType::Energy, 60.0f, 0.0f);
  energy.max_value = 80.0f;
  PlayerCharacterAttribute& attr = Body({&energy});
  EXPECT_FLOAT_EQ(attr.GetAttributeValue(AttributeType::Heat), 0.0f);
  EXPECT_FLOAT_EQ(attr.GetAttributeMax(AttributeType::Heat), 100.0f);
  EXPECT_EQ(attr.GetAttribute(AttributeType::Heat), nullptr);
  EXPECT_EQ(attr.GetAttribute(AttributeType::Energy), &energy);

  struct Case {
    AttributeType type;
    bool set;  // else add
    float value;
    float expected;
  };
  // The cases run in order on one body and build on each other. Energy goes 60 + 50 = 110, cut to
  // 80, then 80 - 100, cut to 0, then is set to 150 and cut to 80. Heat has no definition, yet its
  // value is stored and held between 0 and the default 100.
  const Case cases[] = {
      {AttributeType::Energy, false, 50.0f, 80.0f},   // its own max
      {AttributeType::Energy, false, -100.0f, 0.0f},
      {AttributeType::Energy, true, 150.0f, 80.0f},
      {AttributeType::Heat, false, 150.0f, 100.0f},   // the default max
      {AttributeType::Heat, true, -5.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::EnumName(c.type) + (c.set ? " set " : " add ") + std::to_string(c.value));
    if (c.set)
      attr.SetAttribute(c.type, c.value);
    else
      attr.AddAttribute(c.type, c.value);
    EXPECT_FLOAT_EQ(attr.GetAttributeValue(c.type), c.expected);
  }

  attr.SetAttribute(AttributeType::Heat, 40.0f);
  // A reset takes the start value from the attribute's definition. Heat has none, so its 40 stays,
  // while energy goes back to 60.
  attr.ResetAttribute(AttributeType::Heat);
  EXPECT_FLOAT_EQ(attr.GetAttributeValue(AttributeType::Heat), 40.0f) << "nothing to reset to";
  attr.ResetAttribute(AttributeType::Energy);
  EXPECT_FLOAT_EQ(attr.GetAttributeValue(AttributeType::Energy), 60.0f);
  // Experience adds up across calls instead of being replaced: 7 + 5 = 12.
  attr.GainXP(7);
  attr.GainXP(5);
  EXPECT_EQ(attr.CharacterData()->xp, 12);
}

// A sleeping player gains its bed's sleep_*_hour values (ActionSleep) once sleep actions are
// built; until then sleep restores nothing and the attributes run at their own rates.
TEST_F(AttributeTest, SleepingAddsTheBedsGainsPerGameHourOnTopOfTheRates) {
  AttributeData& health = Attribute(AttributeType::Health, 50.0f, 0.0f);
  AttributeData& energy = Attribute(AttributeType::Energy, 10.0f, -5.0f);
  // Empty hunger: it drains health all the while, and the bed's negative hunger gain keeps it at 0.
  AttributeData& hunger = Attribute(AttributeType::Hunger, 0.0f, -2.0f, -30.0f);
  PlayerCharacterAttribute& attr = Body({&health, &energy, &hunger});
  PlayerCharacter& body = *attr.GetCharacter();
  // The body will hold a plain pointer to this local, so it has to stay alive until sleep_target
  // is cleared below.
  ActionSleep bed;
  bed.sleep_hp_hour = 10.0f;
  bed.sleep_energy_hour = 20.0f;
  bed.sleep_hunger_hour = -4.0f;

  Run(attr, 6.0f);  // a tenth of a game hour awake: no gains
  // Empty hunger costs 30 health an hour, which is 3 in a tenth of an hour. Energy loses 0.5 at
  // its own rate.
  EXPECT_NEAR(attr.GetAttributeValue(AttributeType::Health), 50.0f - 3.0f, 1e-3f);
  EXPECT_NEAR(attr.GetAttributeValue(AttributeType::Energy), 10.0f - 0.5f, 1e-3f);

  // The sleep state is set directly on the body. No frame runs in this test, so the player's own
  // update has no chance to end the sleep.
  body.is_sleep = true;
  body.sleep_target = &bed;
  Run(attr, 6.0f);
  EXPECT_NEAR(attr.GetAttributeValue(AttributeType::Health), 47.0f - 3.0f + 1.0f, 5e-3f) << "the empty hunger still drains";
  // Own rate and bed gain both count: -5 and +20 an hour over 0.1 hours take energy from 9.5 to
  // 11.0. Health in the same time goes from 47 to 45, losing 3 to hunger and gaining 1 from the
  // bed.
  EXPECT_NEAR(attr.GetAttributeValue(AttributeType::Energy), 9.5f - 0.5f + 2.0f, 1e-3f);
  EXPECT_FLOAT_EQ(attr.GetAttributeValue(AttributeType::Hunger), 0.0f) << "held at 0";
  EXPECT_FALSE(attr.CharacterData()->HasAttribute(AttributeType::Happiness)) << "a zero gain writes nothing";

  // The body still counts as asleep here, so this also covers sleeping without a target: the rates
  // go on alone and energy drops to 10.5.
  body.sleep_target = nullptr;  // the bed is gone: no more gains
  Run(attr, 6.0f);
  EXPECT_NEAR(attr.GetAttributeValue(AttributeType::Energy), 11.0f - 0.5f, 1e-3f);
}

TEST_F(AttributeTest, EatingFillsUpToTheAttributesOwnMax) {
  AttributeData& hunger = Attribute(AttributeType::Hunger, 30.0f, 0.0f);
  // Set below the default of 100 so the two limits can be told apart: 30 + 25 = 55 would fit under
  // 100 but is cut to 40.
  hunger.max_value = 40.0f;
  ItemData& bread = Basic("bread");
  bread.type = ItemType::Consumable;
  bread.eat_hunger = 25;
  PlayerCharacterAttribute& attr = Body({&hunger});
  PlayerCharacterInventory& inv = *attr.GetCharacter()->Inventory();
  // The bread is put in slot 0 of the main inventory, the slot that EatItem is then given.
  inv.GetInventoryData()->AddItemAt("bread", 0, 1, 0.0f, "BREADBREAD1");
  inv.EatItem(0);
  EXPECT_FLOAT_EQ(attr.GetAttributeValue(AttributeType::Hunger), 40.0f);
}

}  // namespace
}  // namespace tw
