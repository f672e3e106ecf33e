// The creature core on the bundled farm: walking to a point, following, fleeing, attacking with
// wind-up and strike, slopes and gravity, and what the save keeps of a creature.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/assets/Instantiate.h"
#include "engine/core/Object.h"
#include "game/content/ContentLibrary.h"
#include "game/content/ItemData.h"
#include "game/content/SAction.h"
#include "game/core/PlayerCharacterData.h"
#include "game/core/SceneObjectData.h"
#include "game/core/TrainedCharacterData.h"
#include "game/core/UniqueID.h"
#include "game/creatures/Character.h"
#include "game/player/PlayerCharacterCombat.h"
#include "game/player/PlayerCharacterInventory.h"
#include "game/world/Destructible.h"
#include "game/world/Selectable.h"
#include "tests/game/creatures/CreatureFarm.h"

namespace tw {
namespace {

using test::CreatureFarm;

constexpr glm::vec3 kOpen{-6.0f, 0.0f, -2.0f};  // the path south of the house: nothing stands there

// Behaviours off: the core alone, driven by the test.
Character* Bare(Character* c) {
  // Keeps the Character, its Selectable, its Destructible and its UniqueID enabled and switches
  // off the rest. The list can hold empty references, hence the first test. The cast brings the id
  // to the common base so that the pointers can be compared.
  for (auto& s : c->GetSelectable()->scripts)
    if (s && s.Get() != c && s.Get() != c->GetSelectable() && s.Get() != c->GetDestructible() &&
        s.Get() != static_cast<engine::Component*>(c->unique_id.Get()))
      s->SetEnabled(false);
  return c;
}

struct CoreFarm : CreatureFarm {
  // Made with its behaviours off before its first frame, which would give it a walk of its own.
  Character* Core(const std::string& id, glm::vec3 pos) {
    Character* c = Character::Create(Data(id), pos);
    EXPECT_NE(c, nullptr) << id;
    if (c) Bare(c);
    Frames(1);
    return c;
  }
};

TEST_F(CoreFarm, AMoveEndsAtTheTargetAndTheRecordFollowsTheBody) {
  Character* hen = Core("chicken", kOpen);
  ASSERT_NE(hen, nullptr);
  ASSERT_NE(hen->SaveData(), nullptr) << "made during play: a record of its own";
  EXPECT_TRUE(hen->was_spawned);
  const glm::vec3 goal = kOpen + glm::vec3(0.0f, 0.0f, -5.0f);
  hen->MoveTo(goal);
  EXPECT_TRUE(hen->IsTryMoving());
  ASSERT_TRUE(RunUntil(10.0f, [&] { return !hen->IsTryMoving(); }));
  // The body may halt a little short of the goal, so 0.3 is allowed here. The record further down
  // has to match the body itself and gets a much tighter 0.05.
  EXPECT_LT(Flat(hen->transform().GetPosition(), goal), 0.3f);
  EXPECT_TRUE(hen->IsGrounded());
  const TrainedCharacterData* record = hen->SaveData();
  EXPECT_LT(Flat(record->pos, hen->transform().GetPosition()), 0.05f);
  EXPECT_EQ(record->scene, "Farm");
}

TEST_F(CoreFarm, FollowingStopsAtTheFollowDistanceAndResumesWhenTheTargetGoesOn) {
  Character* hen = Core("chicken", kOpen);
  StandAt(kOpen + glm::vec3(0.0f, 0.0f, -8.0f));
  hen->Follow(&player->object());
  // It keeps its order (is_moving) but holds still at the distance.
  Frames(400);
  EXPECT_FALSE(hen->IsMoving());
  const float d = glm::distance(hen->transform().GetPosition(), player->transform().GetPosition());
  EXPECT_NEAR(d, hen->follow_distance, 0.4f);
  // The player jumps 5 units sideways, which leaves the standing hen too far off and must wake its
  // order again without a new call to Follow.
  StandAt(kOpen + glm::vec3(-5.0f, 0.0f, -8.0f));
  Frames(10);
  EXPECT_TRUE(hen->IsMoving()) << "farther than the hit range: on again";
  Frames(400);
  EXPECT_NEAR(glm::distance(hen->transform().GetPosition(), player->transform().GetPosition()), hen->follow_distance,
              0.4f);
}

TEST_F(CoreFarm, EscapingKeepsAimingFourUnitsStraightAway) {
  Character* hen = Core("chicken", kOpen);
  StandAt(kOpen + glm::vec3(0.0f, 0.0f, 2.0f));
  hen->Escape(&player->object());
  for (int i = 0; i < 20; ++i) {
    Frames(5);
    const glm::vec3 pos = hen->transform().GetPosition();
    // The expected target is worked out afresh from the current positions, since it moves along
    // with the hen. At the start the player is at z 0 and the hen at z -2, so the hen aims for z
    // -6; once it reaches z -5, it aims for z -9.
    const glm::vec3 away = glm::normalize(glm::vec3(pos.x - player->transform().GetPosition().x, 0.0f,
                                                    pos.z - player->transform().GetPosition().z));
    EXPECT_LT(Flat(hen->GetMoveTarget(), pos + away * 4.0f), 0.2f);
  }
  EXPECT_GT(Flat(hen->transform().GetPosition(), player->transform().GetPosition()), 3.0f) << "from 2 units off";
}

TEST_F(CoreFarm, AnAttackWindsUpStrikesOnceAndCannotTargetItself) {
  Character* wolf = Core("wolf", kOpen);
  wolf->Attack(wolf->GetDestructible());
  EXPECT_FALSE(wolf->HasAttackTarget()) << "its own hit points are no target";

  PlayerCharacterCombat* combat = player->Combat();
  ASSERT_NE(combat, nullptr);
  StandAt(kOpen + glm::vec3(0.0f, 0.0f, -3.0f));
  const int hp_before = static_cast<int>(player->Data()->GetAttributeValue(AttributeType::Health));
  // Past the cooldown already, so the first attack does not have to wait for it.
  wolf->attack_timer = wolf->attack_cooldown + 1.0f;
  wolf->Attack(player);
  ASSERT_TRUE(RunUntil(10.0f, [&] { return wolf->is_attacking; }));
  EXPECT_FALSE(wolf->attack_hit) << "the strike waits for the wind-up";
  // The strike is due once the wind-up is over; 0.1 s is slack for the frame steps.
  ASSERT_TRUE(RunUntil(wolf->attack_windup + 0.1f, [&] { return wolf->attack_hit; }));
  const int hp_after = static_cast<int>(player->Data()->GetAttributeValue(AttributeType::Health));
  EXPECT_LT(hp_after, hp_before);
  // A few more frames within the same attack must not take health a second time.
  Frames(5);
  EXPECT_EQ(static_cast<int>(player->Data()->GetAttributeValue(AttributeType::Health)), hp_after) << "one strike";
}

TEST_F(CoreFarm, ATargetThatDiesMidAttackStopsTheCreature) {
  Character* wolf = Core("wolf", kOpen);
  // Close enough for the attack to start after a short approach.
  Character* hen = Core("chicken", kOpen + glm::vec3(1.2f, 0.0f, 0.0f));
  wolf->attack_timer = wolf->attack_cooldown + 1.0f;
  wolf->Attack(hen->GetDestructible());
  ASSERT_TRUE(RunUntil(5.0f, [&] { return wolf->is_attacking; }));
  // Killed as soon as the attack has begun. The wolf must then drop the attack, the target and its
  // movement order together, or it would go on acting against something that is gone.
  hen->Kill();
  Frames(2);
  EXPECT_FALSE(wolf->is_attacking);
  EXPECT_FALSE(wolf->HasAttackTarget());
  EXPECT_FALSE(wolf->IsTryMoving());
}

TEST_F(CoreFarm, KillingATamedCreatureDropsItsRecordAndCountsForEveryPlayer) {
  Character* hen = Core("chicken", kOpen);
  // Copied, since the uid is needed after the hen itself is gone.
  const std::string uid = hen->GetUID();
  ASSERT_NE(PlayerData::Get()->GetCharacter(uid), nullptr);
  hen->Kill();
  Frames(2);
  EXPECT_EQ(PlayerData::Get()->GetCharacter(uid), nullptr);
  EXPECT_EQ(player->Data()->GetKillCount("chicken"), 1);
}

// Taken into the bag it leaves through the same destroy event as a death, but nothing died.
TEST_F(CoreFarm, PickingATamedCreatureUpDropsItsRecordButCountsNoKill) {
  Character* chick = Core("chick", kOpen);
  const std::string uid = chick->GetUID();
  // Puts the player within arm's reach before the action is run by hand.
  StandAt(kOpen + glm::vec3(0.8f, 0.0f, 0.0f));
  // Find returns a general asset. A missing one, or one that is no action, gives null and stops
  // the test at the next check.
  const auto* take = dynamic_cast<const SAction*>(ContentLibrary::Get().Find("action_take"));
  ASSERT_NE(take, nullptr);
  take->DoAction(player, chick->GetSelectable());
  Frames(2);
  EXPECT_EQ(PlayerData::Get()->GetCharacter(uid), nullptr);
  EXPECT_EQ(player->Data()->GetKillCount("chick"), 0);
  PlayerCharacterInventory* items = player->GetComponent<PlayerCharacterInventory>();
  ASSERT_NE(items, nullptr);
  EXPECT_TRUE(items->HasItem(ItemData::Get("chick_item"))) << "in the bag instead";
}

TEST_F(CoreFarm, ADesignerPlacedCreatureRemembersWhereItWentAndStaysDeadOnceKilled) {
  auto place = [&] {
    // The uid and data are written after Instantiate but before a frame runs. They have to be in
    // place by then, because the first frame is where the saved position is applied or a killed
    // creature is taken away.
    engine::Object* o = engine::Instantiate(Data("chicken")->character_prefab, kOpen, glm::quat(1, 0, 0, 0));
    o->GetComponent<UniqueID>()->unique_id = "PlacedHen000001";
    Character* c = o->GetComponent<Character>();
    c->data = Data("chicken");
    // Returned as a Ref, which turns false once its creature is destroyed; the last check depends
    // on that.
    return engine::Ref<Character>(c);
  };
  Character* hen = place().Get();
  Frames(1);
  Bare(hen);
  // Not spawned during play, so its position is kept as a scene object under its uid and not as a
  // trained character.
  EXPECT_FALSE(hen->was_spawned);
  hen->MoveTo(kOpen + glm::vec3(0.0f, 0.0f, -3.0f));
  ASSERT_TRUE(RunUntil(10.0f, [&] { return !hen->IsTryMoving(); }));
  const glm::vec3 went = hen->transform().GetPosition();
  const SceneObjectData* saved = PlayerData::Get()->GetSceneObject("PlacedHen000001");
  ASSERT_NE(saved, nullptr);
  EXPECT_LT(Flat(saved->pos, went), 0.05f);
  // Destroying the object is not a kill: the uid is not marked as removed, so the creature may be
  // placed again and finds its saved position.
  rt.Destroy(hen->object());
  Frames(1);
  Character* again = place().Get();
  Frames(1);
  EXPECT_LT(Flat(again->transform().GetPosition(), went), 0.05f) << "back where it walked to";
  again->Kill();
  Frames(2);
  EXPECT_TRUE(PlayerData::Get()->IsObjectRemoved("PlacedHen000001"));
  engine::Ref<Character> third = place();
  Frames(1);
  EXPECT_FALSE(third) << "a killed designer-placed creature does not come back";
}

TEST_F(CoreFarm, ASavedCreatureIsSpawnedAgainWhereItStoodAndARecordOfMissingContentWaits) {
  Character* hen = Core("chicken", kOpen);
  hen->MoveTo(kOpen + glm::vec3(-1.0f, 0.0f, -3.0f));
  ASSERT_TRUE(RunUntil(10.0f, [&] { return !hen->IsTryMoving(); }));
  const glm::vec3 stood = hen->transform().GetPosition();
  // Copied, because reopening the farm replaces this hen with a new one under the same uid.
  const std::string uid = hen->GetUID();
  PlayerData::Get()->AddCharacter("no_such_beast", "Farm", kOpen, glm::quat(1, 0, 0, 0));
  // Counted after the unknown creature was added, so the comparison at the end catches a lost
  // record as well as a duplicate made by the respawn.
  const size_t records = PlayerData::Get()->trained_characters.size();

  ASSERT_TRUE(OpenFarm());
  Frames(2);
  Character* back = Character::GetByUID(uid);
  ASSERT_NE(back, nullptr);
  // The respawned hen has its behaviours on and may take a step within the two frames, hence the
  // wider tolerance.
  EXPECT_LT(Flat(back->transform().GetPosition(), stood), 0.3f);
  EXPECT_TRUE(back->was_spawned);
  EXPECT_EQ(PlayerData::Get()->trained_characters.size(), records) << "the unknown creature's record stays";
}

TEST_F(CoreFarm, WithoutGravityACreatureNeverFalls) {
  // Made directly and not through Core, which runs a frame before returning; the hen would begin
  // to fall before fall_speed could be set to 0.
  Character* hen = Character::Create(Data("chicken"), kOpen + glm::vec3(0.0f, 3.0f, 0.0f));
  hen->fall_speed = 0.0f;
  Frames(50);
  EXPECT_NEAR(hen->transform().GetPosition().y, 3.0f, 0.05f);
  // The counterpart: same height, default fall speed. It shows that the first hen stayed up
  // because of the setting and not because something held it.
  Character* other = Core("chicken", kOpen + glm::vec3(2.0f, 3.0f, 0.0f));
  Frames(100);
  EXPECT_LT(other->transform().GetPosition().y, 0.3f) << "with gravity it lands";
}

TEST_F(CoreFarm, AMoveToAPointWithNoPathSteersStraight) {
  Character* hen = Core("chicken", kOpen);
  // Far out of the navigation bounds of the farm (-40..40).
  hen->MoveTo(kOpen + glm::vec3(-60.0f, 0.0f, 0.0f));
  Frames(2);
  EXPECT_FALSE(hen->follow_path);
  const float x0 = hen->transform().GetPosition().x;
  Frames(50);
  // The goal lies towards negative x, so x has to shrink by more than half a unit.
  EXPECT_LT(hen->transform().GetPosition().x, x0 - 0.5f) << "on its way regardless";
}

}  // namespace
}  // namespace tw
