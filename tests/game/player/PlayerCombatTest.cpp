// The player's fighting, headless on a floor: which targets may be attacked (and which a click
// attacks), damage taken through armour and invulnerability, damage dealt with its bonuses and
// rounding, the timed sequence of a weapon with several strikes, attacks refused during another
// action, arrows with and without ammunition, and death.
#include "game/player/PlayerCharacterCombat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/assets/Instantiate.h"
#include "game/content/AttributeData.h"
#include "game/core/PlayerCharacterData.h"
#include "game/world/Destructible.h"
#include "game/world/Projectile.h"
#include "game/world/Selectable.h"
#include "tests/game/player/InventoryFixture.h"

namespace tw {
namespace {

// The fixture builds its own small world. The record members come from in-class initialisers that
// run in declaration order once the base fixture exists, so Attribute, Group, Weapon and Basic may
// use the base but not the pointers declared further down, which stay null until the constructor
// body sets them.
struct PlayerCombatTest : test::InventoryFixture {
  AttributeData& health = Attribute(AttributeType::Health);
  AttributeData& energy = Attribute(AttributeType::Energy);
  GroupData& axes = Group("axes");
  GroupData& picks = Group("picks");
  GroupData& arrows = Group("arrows");
  ItemData& axe = Weapon("axe", WeaponType::WeaponMelee, 6);
  ItemData& bow = Weapon("bow", WeaponType::WeaponRanged, 8);
  ItemData& arrow = Basic("arrow", 50);
  PlayerCharacterInventory* inventory = nullptr;
  PlayerCharacterCombat* combat = nullptr;
  PlayerCharacter* body = nullptr;
  // Number of targets made so far; Target puts it in each unique_id so that no two targets of a
  // test share one.
  int targets_ = 0;

  // Order matters here: groups and templates are filled in first, then the player is made, and the
  // combat and body pointers are read last, because the combat component exists only once the
  // setup callback has added it.
  PlayerCombatTest() {
    axe.groups = {&axes};
    bow.projectile_group = &arrows;
    bow.range = 12.0f;
    arrow.groups = {&arrows};
    // Gravity 0 and a kinematic body keep the shot on a straight line at 20 units a second, so a
    // target 6 units off is reached in about 0.3 s.
    templates.Add("Arrow", {{"name", "Arrow"},
                            {"components",
                             {{{"component", "Projectile"}, {"speed", 20}, {"gravity", 0}},
                              {{"component", "BoxCollider"}, {"is_trigger", true}, {"size", {0.1, 0.1, 0.7}}},
                              {{"component", "Rigidbody"}, {"is_kinematic", true}, {"use_gravity", false}}}}});
    arrow.projectile_prefab = Template("Arrow");
    // The box is 2 high and centred 1 above the origin, so a target stands with its feet at the
    // position it is given and its centre at chest height.
    templates.Add("Target", {{"name", "Target"},
                             {"components",
                              {{{"component", "Selectable"}},
                               {{"component", "UniqueID"}},
                               {{"component", "Destructible"}},
                               {{"component", "BoxCollider"}, {"size", {1.0, 2.0, 0.4}}, {"center", {0.0, 1.0, 0.0}}}}}});
    inventory = &Player([this](PlayerCharacterInventory& i) {
      i.GetComponent<PlayerCharacterAttribute>()->attributes = {&health, &energy};
      i.object().AddComponent<PlayerCharacterCombat>();
    });
    combat = inventory->GetComponent<PlayerCharacterCombat>();
    body = inventory->GetCharacter();
  }

  // With value_per_hour at 0 an attribute does not drift while a test lets time run, so health and
  // energy can be compared with exact numbers.
  AttributeData& Attribute(AttributeType type) {
    AttributeData& a = Keep<AttributeData>();
    a.type = type;
    a.value_per_hour = 0.0f;
    return a;
  }
  // The 100 is the durability a fresh weapon starts with; the wear checks count from it, 99 after
  // one finished attack and still 100 after one cut short.
  ItemData& Weapon(const std::string& id, WeaponType type, int damage) {
    ItemData& w = Tool(id, EquipSlot::Hand, 100.0f);
    w.weapon_type = type;
    w.damage = damage;
    w.attack_speed = 100.0f;
    return w;
  }
  // Makes a target in a creation batch of its own. The id and the caller's changes are written
  // before the inner scope closes the batch, so a test's attack group or required item is already
  // set when it ends.
  Destructible& Target(glm::vec3 pos, const std::function<void(Destructible&)>& setup = {}) {
    engine::Object* o = nullptr;
    {
      engine::Runtime::CreationBatch batch(rt);
      o = engine::Instantiate(Template("Target"), pos, glm::quat(1, 0, 0, 0));
      o->GetComponent<UniqueID>()->unique_id = "CombatTarget" + std::to_string(targets_++);
      if (setup) setup(*o->GetComponent<Destructible>());
    }
    return *o->GetComponent<Destructible>();
  }
  // Puts the item in the main inventory at its full durability. Nothing is equipped by this; Wield
  // does that as a second step.
  void Give(const ItemData& item, int n = 1) { inventory->GetInventoryData()->AddItem(item.id, n, item.durability, ""); }
  // Gives one of the item, then equips the first main slot that holds its id. It returns from
  // inside the loop because equipping may change the very slots being walked.
  void Wield(const ItemData& item) {
    Give(item);
    InventoryData& main = *inventory->GetInventoryData();
    for (const auto& [slot, stack] : main.items)
      if (stack.item_id == item.id) return inventory->EquipItem(slot);
  }
  float Health() const { return body->Attributes()->GetAttributeValue(AttributeType::Health); }
  float Energy() const { return body->Attributes()->GetAttributeValue(AttributeType::Energy); }
  // Arrows now in the scene. Objects already marked for destruction are left out, so an arrow that
  // has been spent is not counted even if it is still listed.
  std::vector<Projectile*> Flying() {
    std::vector<Projectile*> out;
    for (const auto& o : rt.scene().objects())
      if (Projectile* p = o->IsDestroying() ? nullptr : o->GetComponent<Projectile>()) out.push_back(p);
    return out;
  }
};

// The axe stays in hand for the whole table, so a required group of axes is met and one of picks
// is not. Something to use on a neutral target takes away the automatic attack, unless the right
// tool is held.
TEST_F(PlayerCombatTest, WhatMayBeAttackedAndWhatAClickAttacks) {
  Wield(axe);
  struct Case {
    const char* what;
    AttackGroup group;
    GroupData* required;
    bool usable;  // it has something to use on it
    bool can, automatic;
  };
  const Case cases[] = {
      {"nothing to use on it", AttackGroup::Neutral, nullptr, false, true, true},
      {"something to use on it", AttackGroup::Neutral, nullptr, true, true, false},
      {"a tree with the axe in hand", AttackGroup::Neutral, &axes, true, true, true},
      {"a rock without the pickaxe", AttackGroup::Neutral, &picks, false, false, false},
      {"an ally", AttackGroup::Ally, nullptr, false, false, false},
      {"an ally with its tool in hand", AttackGroup::Ally, &axes, true, true, true},
      {"an enemy", AttackGroup::Enemy, nullptr, true, true, true},
      {"never attacked", AttackGroup::CantAttack, nullptr, false, false, false},
  };
  // Targets stand 3 units apart, from x = 3 to x = 24. The enemy at x = 21 must still be
  // attackable, so these questions do not ask about reach.
  float x = 0.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Destructible& d = Target({x += 3.0f, 0, 5}, [&](Destructible& t) {
      t.attack_group = c.group;
      t.required_item = c.required;
    });
    // A listener on onUse is what gives a target something to use; without one, the click is left
    // to the attack.
    if (c.usable) d.GetSelectable()->onUse.Add([](PlayerCharacter*) {});
    EXPECT_EQ(combat->CanAttack(&d), c.can);
    EXPECT_EQ(combat->CanAutoAttack(&d), c.automatic);
  }
  Destructible& open = Target({0, 0, 5});
  // An attack costs 1 energy, so 0.5 cannot pay for it. Energy goes back to 100 before the kill,
  // which leaves death as the only reason for the next refusal.
  body->Attributes()->SetAttribute(AttributeType::Energy, 0.5f);
  EXPECT_FALSE(combat->CanAttack(&open)) << "too tired";
  body->Attributes()->SetAttribute(AttributeType::Energy, 100.0f);
  open.Kill();
  EXPECT_FALSE(combat->CanAttack(&open)) << "dead";
  EXPECT_FALSE(combat->CanAttack(nullptr));
}

// Armour is taken off first, with a floor of 1, and the invulnerability share is taken from what
// is left. For 3 against 10 with 0.5: the floor gives 1, half of it is 0.5, that rounds to 0
// absorbed, and 1 health is lost.
TEST_F(PlayerCombatTest, DamageTakenGoesThroughArmourAndInvulnerability) {
  struct Case {
    int damage, armor;
    float invulnerable;
    float lost;
  };
  const Case cases[] = {
      {3, 10, 0.0f, 1.0f},   // armour above the damage still lets 1 through
      {3, 10, 0.5f, 1.0f},   // half of 1 rounds to 0 absorbed
      {10, 0, 0.5f, 5.0f},
      {10, 4, 0.0f, 6.0f},
      {10, 0, 0.6f, 0.0f},   // above a half: untouchable
      {10, 0, 1.0f, 0.0f},
  };
  PlayerCharacterData& data = *body->Data();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.damage << " against " << c.armor << " with " << c.invulnerable);
    // Health, armour and timed bonuses are all set afresh for each row; a bonus left from the row
    // before would otherwise lower the next loss.
    body->Attributes()->SetAttribute(AttributeType::Health, 100.0f);
    combat->base_armor = c.armor;
    data.timed_bonus_effects.clear();
    if (c.invulnerable > 0.0f) data.AddTimedBonus(BonusType::Invulnerable, c.invulnerable, 10.0f);
    int damaged = 0;
    // The listener refers to a counter that lives for one pass of the loop, so it has to be
    // removed before the pass ends.
    auto connection = combat->onDamaged.Add([&] { ++damaged; });
    combat->TakeDamage(c.damage);
    EXPECT_FLOAT_EQ(Health(), 100.0f - c.lost);
    EXPECT_EQ(damaged, c.lost > 0.0f ? 1 : 0) << "the HUD flashes only for lost health";
    combat->onDamaged.Remove(connection);
  }
  data.timed_bonus_effects.clear();
  combat->base_armor = 0;
  // This flag is separate from the timed bonus. Bonuses are cleared and armour is 0, so nothing
  // else could keep the 50 damage off.
  combat->invulnerable = true;
  body->Attributes()->SetAttribute(AttributeType::Health, 100.0f);
  combat->TakeDamage(50);
  EXPECT_FLOAT_EQ(Health(), 100.0f) << "god mode";
}

TEST_F(PlayerCombatTest, ArmourIsTheBaseAndTheWornPiecesAndWearsWithEveryBlow) {
  ItemData& shield = Tool("shield", EquipSlot::Shield, 20.0f);
  shield.armor = 3;
  ItemData& vest = Tool("vest", EquipSlot::Body, 20.0f);
  vest.armor = 4;
  Wield(shield);
  Wield(vest);
  // The base is added to the worn pieces, 1 + 3 + 4 = 8, and the boost is then taken from that
  // sum, not from the pieces alone.
  combat->base_armor = 1;
  EXPECT_EQ(combat->GetArmor(), 8);
  body->Data()->AddTimedBonus(BonusType::ArmorBoost, 0.25f, 10.0f);
  EXPECT_EQ(combat->GetArmor(), 10) << "8 and a quarter of it, 2 (half to even)";
  // 15 less 10 armour costs 5 health. The single blow takes 1 durability from each worn piece,
  // whatever its share of the armour; asking for GetArmor twice before has worn nothing.
  combat->TakeDamage(15);
  EXPECT_FLOAT_EQ(Health(), 95.0f);
  EXPECT_FLOAT_EQ(inventory->GetEquipData()->GetEquippedItem(EquipSlot::Shield)->durability, 19.0f);
  EXPECT_FLOAT_EQ(inventory->GetEquipData()->GetEquippedItem(EquipSlot::Body)->durability, 19.0f);
}

TEST_F(PlayerCombatTest, DamageDealtIsTheWeaponsWithItsBonusRoundedHalfToEven) {
  Destructible& target = Target({0, 0, 1});
  struct Case {
    bool armed;
    float boost;
    int damage;
  };
  // The last row is the one that tells the rounding apart: 6 * 1.75 = 10.5 must give 10, where
  // rounding halves up would give 11. At 7.5 both ways give 8.
  const Case cases[] = {{false, 0.0f, 5}, {false, 0.5f, 8}, {true, 0.0f, 6}, {true, 0.25f, 8}, {true, 0.75f, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.armed ? "axe" : "hands") << " +" << c.boost);
    // The axe is wielded at the first armed row and never put away, so the rows with bare hands
    // must come first.
    if (c.armed && !inventory->GetEquipData()->GetEquippedWeaponData()) Wield(axe);
    body->Data()->timed_bonus_effects.clear();
    if (c.boost > 0.0f) body->Data()->AddTimedBonus(BonusType::AttackBoost, c.boost, 10.0f);
    EXPECT_EQ(combat->GetAttackDamage(&target), c.damage);
  }
  // Hands 5 * 1.5 = 7.5 and the axe's 6 * 1.25 = 7.5 both round to the even 8.
}

// The whole attack takes 2.0 s: strikes at 0.7, 0.9 and 1.1, the last interval until 1.3, then the
// wind-out. The waits add up to 0.66, 0.76, 0.96, 1.16, 1.36, 1.96 and 2.06, each a little to one
// side of a step.
TEST_F(PlayerCombatTest, AWeaponOfThreeStrikesStrikesThriceBetweenItsWindUpAndWindOut) {
  axe.strike_per_attack = 3;
  axe.strike_interval = 0.2f;
  Wield(axe);
  Destructible& target = Target({0, 0, 1});
  int hits = 0, attacks = 0;
  combat->onAttackHit.Add([&](Destructible*) { ++hits; });
  // onAttack comes once as the attack begins, while onAttackHit comes with every strike that
  // lands, hence 1 against 3.
  combat->onAttack.Add([&](Destructible* t, bool ranged) {
    ++attacks;
    EXPECT_EQ(t, &target);
    EXPECT_FALSE(ranged);
  });
  const float energy_before = Energy();
  combat->DoAttack(&target);
  EXPECT_TRUE(body->IsDoingAction());
  // While the sequence runs the timer holds this marker instead of a time. The energy is also paid
  // at the start, once for all three strikes.
  EXPECT_FLOAT_EQ(combat->attack_timer, PlayerCharacterCombat::kAttackRunning);
  EXPECT_FLOAT_EQ(Energy(), energy_before - 1.0f);
  EXPECT_EQ(attacks, 1);
  Seconds(0.66f);
  EXPECT_EQ(target.hp, 100) << "still winding up (0.7 s)";
  Seconds(0.1f);
  EXPECT_EQ(target.hp, 94);
  Seconds(0.2f);
  EXPECT_EQ(target.hp, 88);
  Seconds(0.2f);
  EXPECT_EQ(target.hp, 82);
  EXPECT_EQ(hits, 3);
  Seconds(0.2f);
  EXPECT_FLOAT_EQ(inventory->GetEquipData()->GetEquippedItem(EquipSlot::Hand)->durability, 99.0f) << "worn once";
  Seconds(0.6f);
  EXPECT_TRUE(body->IsDoingAction()) << "winding out: 0.7 + 3 x 0.2 + 0.7 s in all";
  Seconds(0.1f);
  EXPECT_FALSE(body->IsDoingAction());
}

// DoAttack during an action is dropped and leaves no trace, while Attack on the body remembers its
// target and strikes when the body is free.
TEST_F(PlayerCombatTest, NoAttackStartsWhileAnotherActionRuns) {
  Wield(axe);
  Destructible& target = Target({0, 0, 1});
  bool done = false;
  body->TriggerAction(1.0f, [&] { done = true; });
  const float energy_before = Energy();
  combat->DoAttack(&target);
  EXPECT_FLOAT_EQ(Energy(), energy_before) << "refused, unpaid";
  // The action ends at about 1.0 s and the wind-up takes 0.7 s more, so the blow falls near 1.7 s.
  // The last check, at 2.2 s, sees that one strike of 6 and no second.
  body->Attack(engine::Ref<Destructible>(&target));
  Seconds(0.9f);
  EXPECT_EQ(target.hp, 100) << "the target waits for the action";
  EXPECT_FALSE(done);
  Seconds(0.3f);
  EXPECT_TRUE(done);
  // Then the walk's target is struck: the timer is long past ready.
  Seconds(1.0f);
  EXPECT_EQ(target.hp, 94);
}

TEST_F(PlayerCombatTest, ABowShootsItsArrowsAndWithoutThemDoesNothing) {
  Wield(bow);
  // attack_melee_only is off from the start, so the arrows are the only thing that differs between
  // the refusal here and the permission after they are given.
  Destructible& target = Target({0, 0, 6}, [](Destructible& d) { d.attack_melee_only = false; });
  EXPECT_FALSE(combat->HasRangedProjectile()) << "no arrows";
  EXPECT_FALSE(combat->CanWeaponAttackRanged(&target));
  EXPECT_FLOAT_EQ(combat->GetAttackRange(&target), 1.2f) << "a bow without arrows reaches as far as a fist";
  combat->DoAttack(&target);
  Seconds(2.0f);
  EXPECT_EQ(target.hp, 100) << "out of a fist's reach";
  EXPECT_TRUE(Flying().empty());

  Give(arrow, 2);
  ASSERT_TRUE(combat->CanWeaponAttackRanged(&target));
  EXPECT_FLOAT_EQ(combat->GetAttackRange(&target), 12.0f);
  bool ranged = false;
  combat->onAttack.Add([&](Destructible*, bool r) { ranged = r; });
  combat->DoAttack(&target);
  EXPECT_TRUE(ranged);
  // Just past the 0.7 s wind-up: the arrow is out but has covered at most about 0.4 of the 6
  // units, so it can still be looked at in flight.
  Seconds(0.72f);
  ASSERT_EQ(Flying().size(), 1u);
  // Refers to the projectile in the scene, not to the temporary list. It must not be used after
  // the next wait, during which the arrow hits.
  const Projectile& shot = *Flying()[0];
  EXPECT_EQ(shot.damage, 8);
  const glm::vec3 aim = glm::normalize(target.GetCenter() - shot.transform().GetPosition());
  EXPECT_GT(glm::dot(shot.dir, aim), 0.99f) << "at the target's centre";
  EXPECT_EQ(inventory->CountItem(&arrow), 1);
  Seconds(1.0f);
  EXPECT_EQ(target.hp, 92);

  // The last arrow goes elsewhere during the wind-up: the strike does nothing.
  Seconds(1.0f);
  // By now 2.72 s have passed since the first shot, so that sequence is over and this attack
  // really starts. The arrow is spent at the strike and not at the start, which is why taking it
  // 0.2 s into the wind-up leaves nothing to shoot.
  combat->DoAttack(&target);
  Seconds(0.2f);
  inventory->UseItem(&arrow, 1);
  Seconds(1.5f);
  EXPECT_TRUE(Flying().empty());
  EXPECT_EQ(target.hp, 92);
}

TEST_F(PlayerCombatTest, ShootingStraightAheadNeedsABowAndNoEnergy) {
  combat->DoAttackNoTarget();
  EXPECT_FALSE(body->IsDoingAction()) << "no bow";
  Wield(bow);
  // Energy stays at 0 for the rest of the test, so the shot with arrows below is free as well.
  body->Attributes()->SetAttribute(AttributeType::Energy, 0.0f);
  combat->DoAttackNoTarget();
  EXPECT_TRUE(body->IsDoingAction()) << "the sequence runs without arrows";
  Seconds(2.0f);
  EXPECT_TRUE(Flying().empty());
  EXPECT_FALSE(body->IsDoingAction());

  Give(arrow, 3);
  body->AttackNearest();  // the attack button: with arrows it shoots, target or not
  Seconds(0.72f);
  ASSERT_EQ(Flying().size(), 1u);
  // A dot product above 0.99 allows about 8 degrees between the two directions.
  EXPECT_GT(glm::dot(Flying()[0]->dir, body->transform().Forward()), 0.99f) << "along the body's front";
  EXPECT_EQ(inventory->CountItem(&arrow), 2);
}

// The action would call back after 0.5 s; the wait of 1 s runs well past that, so a callback that
// survived the death would show.
TEST_F(PlayerCombatTest, DeathComesOnceAndEndsWhatThePlayerWasDoing) {
  int deaths = 0;
  combat->onDeath.Add([&] { ++deaths; });
  bool called = false;
  body->TriggerAction(0.5f, [&] { called = true; });
  body->Kill();
  body->Kill();
  EXPECT_EQ(deaths, 1);
  EXPECT_TRUE(body->IsDead());
  EXPECT_FALSE(body->IsDoingAction());
  Seconds(1.0f);
  EXPECT_FALSE(called) << "the action died with the player";

  // The dead neither fight nor are hurt.
  Wield(axe);
  Destructible& target = Target({0, 0, 1});
  // Kill leaves the health value at 100, so an unchanged 100 after TakeDamage means that the blow
  // was ignored. The timer is read before the attack to show that neither the attack nor the
  // passing time moves it.
  const float timer = combat->attack_timer;
  combat->DoAttack(&target);
  combat->TakeDamage(30);
  Seconds(2.0f);
  EXPECT_EQ(target.hp, 100);
  EXPECT_FLOAT_EQ(Health(), 100.0f);
  EXPECT_FLOAT_EQ(combat->attack_timer, timer) << "the timer stopped";
}

TEST_F(PlayerCombatTest, ADeathDuringAnAttackStrikesNoMore) {
  axe.strike_per_attack = 3;
  axe.strike_interval = 0.2f;
  Wield(axe);
  Destructible& target = Target({0, 0, 1});
  combat->DoAttack(&target);
  // At 0.76 s the first strike has landed and those due at 0.9 and 1.1 have not. The next wait
  // ends at 2.26 s, past the 2.0 s of a full attack, so a late strike or the wear at its end would
  // be seen.
  Seconds(0.76f);
  EXPECT_EQ(target.hp, 94);
  combat->Kill();
  Seconds(1.5f);
  EXPECT_EQ(target.hp, 94);
  EXPECT_FALSE(body->IsDoingAction());
  EXPECT_FLOAT_EQ(inventory->GetEquipData()->GetEquippedItem(EquipSlot::Hand)->durability, 100.0f)
      << "the attack never finished";
}

}  // namespace
}  // namespace tw
