// Wild animals on the bundled farm: noticing, reacting by temperament, giving up, fleeing from
// wolves, staying still without a temperament and switching off far from the camera.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "game/core/PlayerCharacterData.h"
#include "game/creatures/AnimalWild.h"
#include "game/creatures/Character.h"
#include "game/player/PlayerCharacterCombat.h"
#include "game/world/Destructible.h"
#include "tests/game/creatures/CreatureFarm.h"

namespace tw {
namespace {

using test::CreatureFarm;

// The tests place animals and player as offsets from this point.
constexpr glm::vec3 kOpen{-6.0f, 0.0f, -2.0f};

struct WildFarm : CreatureFarm {
  AnimalWild* Wild(const std::string& id, glm::vec3 pos, AnimalBehavior behavior) {
    // Set before its first frame, which would otherwise draw a wander target at once.
    Character* c = Character::Create(Data(id), pos);
    AnimalWild* wild = c ? c->GetComponent<AnimalWild>() : nullptr;
    // EXPECT records the failure but does not leave the function, so the null check after it is
    // still needed before the fields are written.
    EXPECT_NE(wild, nullptr);
    if (!wild) return nullptr;
    wild->behavior = behavior;
    wild->wander_interval = 1e6f;  // no wandering off during a test
    Frames(1);
    return wild;
  }
  // Turns the animal to look along dir.
  static void Face(AnimalWild* wild, glm::vec3 dir) {
    const glm::quat rot = engine::Transform::LookRotation(glm::normalize(dir), glm::vec3(0, 1, 0));
    wild->transform().SetRotation(rot);
    // The character keeps a facing of its own beside the transform's rotation, so both are set to
    // agree.
    wild->character->facing = glm::normalize(dir);
  }
  float Health() const { return player->Data()->GetAttributeValue(AttributeType::Health); }
};

TEST_F(WildFarm, AnAggressiveWolfAttacksAndGivesUpOnceThePlayerIsFarButAVeryAggressiveOneChasesOn) {
  // Both temperaments run through the same script; what differs is whether the wolf gives up at
  // the end.
  for (AnimalBehavior behavior : {AnimalBehavior::Aggressive, AnimalBehavior::VeryAggressive}) {
    SCOPED_TRACE(engine::EnumName(behavior));
    Reopen();
    // Set anew after each Reopen, so that the player outlives the strikes.
    player->Combat()->invulnerable = true;
    AnimalWild* wolf = Wild("wolf", kOpen, behavior);
    // The player stands towards negative z, so the wolf looks straight at them.
    Face(wolf, {0, 0, -1});
    StandAt(kOpen + glm::vec3(0.0f, 0.0f, -4.0f));
    ASSERT_TRUE(RunUntil(3.0f, [&] { return wolf->GetState() == AnimalState::Alerted; }));
    // The alert lasts for reaction_time before the attack begins; 0.1 s is slack for the frame
    // steps.
    ASSERT_TRUE(RunUntil(wolf->reaction_time + 0.1f, [&] { return wolf->GetState() == AnimalState::Attack; }));
    EXPECT_EQ(wolf->player_target.Get(), player);
    EXPECT_TRUE(RunUntil(6.0f, [&] { return wolf->character->is_attacking; })) << "it reaches the player and strikes";

    // The player runs off; the chase takes the wolf far from its start point.
    StandAt(kOpen + glm::vec3(0.0f, 0.0f, -30.0f));
    bool gave_up = false;
    // Runs for twice the action duration, counted in frames, so a wolf that gives up has ample
    // time to do so.
    for (int i = 0; i < static_cast<int>((2.0f * wolf->action_duration) / kDt); ++i) {
      Frames(1);
      // Latches, so that a single frame of wandering counts even if the wolf changes state again
      // afterwards.
      gave_up = gave_up || wolf->GetState() == AnimalState::Wander;
    }
    EXPECT_EQ(gave_up, behavior == AnimalBehavior::Aggressive);
  }
}

TEST_F(WildFarm, APassiveDefenderIgnoresThePlayerUntilHitThenAttacksOnAnySide) {
  AnimalWild* wolf = Wild("wolf", kOpen, AnimalBehavior::PassiveDefense);
  Face(wolf, {0, 0, 1});
  StandAt(kOpen + glm::vec3(0.0f, 0.0f, -2.5f));  // behind it, close
  player->Combat()->invulnerable = true;
  Frames(100);
  EXPECT_EQ(wolf->GetState(), AnimalState::Wander);
  wolf->destruct->TakeDamage(1);
  // No frame runs between the hit and this check, so the change of state has to happen inside
  // TakeDamage.
  EXPECT_EQ(wolf->GetState(), AnimalState::Attack) << "no alert first: a hit reacts at once";
  EXPECT_EQ(wolf->player_target.Get(), player);
}

TEST_F(WildFarm, ANarrowViewSeesWhatIsBehindOnlyWithinTheAllRoundRange) {
  struct Case {
    float behind;
    bool noticed;
  };
  // The player stands directly behind the wolf, outside its view. The all-round range of 1 then
  // decides alone: 3.0 is beyond it and 0.9 within.
  for (const Case c : {Case{3.0f, false}, Case{0.9f, true}}) {
    SCOPED_TRACE(c.behind);
    Reopen();
    player->Combat()->invulnerable = true;
    AnimalWild* wolf = Wild("wolf", kOpen, AnimalBehavior::Aggressive);
    wolf->detect_angle = 90.0f;
    wolf->detect_360_range = 1.0f;
    Face(wolf, {0, 0, 1});
    StandAt(kOpen + glm::vec3(0.0f, 0.0f, -c.behind));
    Frames(150);  // the first look comes up to 1.5 s after the animal is made
    // By now the wolf may be alerted or already attacking, so the check is for having left Wander
    // and not for one certain state.
    EXPECT_EQ(wolf->GetState() != AnimalState::Wander, c.noticed);
  }
}

TEST_F(WildFarm, AnAnimalWithoutTemperamentStaysStill) {
  AnimalWild* wolf = Wild("wolf", kOpen, AnimalBehavior::None);
  // Undoes the huge interval set by Wild. With a target due every half second, standing still must
  // come from the missing temperament.
  wolf->wander_interval = 0.5f;
  StandAt(kOpen + glm::vec3(0.0f, 0.0f, -2.0f));
  const glm::vec3 at = wolf->transform().GetPosition();
  Frames(200);
  EXPECT_EQ(wolf->GetState(), AnimalState::Wander);
  EXPECT_LT(Flat(wolf->transform().GetPosition(), at), 0.05f);
}

TEST_F(WildFarm, AWanderingAnimalFarFromTheCameraIsOffAndStaysPut) {
  StandAt(kOpen);
  Frames(30);  // the camera settles on the player
  const glm::vec3 far = kOpen + glm::vec3(0.0f, 0.0f, -25.0f);
  AnimalWild* wolf = Wild("wolf", far, AnimalBehavior::Aggressive);
  // A short interval again, so the wolf would walk off if it were running.
  wolf->wander_interval = 0.5f;
  Frames(100);
  EXPECT_FALSE(wolf->IsActive());
  EXPECT_LT(Flat(wolf->transform().GetPosition(), far), 0.05f);
  // Brings the player, and the camera after them, from 25 to 10 units away; the frames that follow
  // give the camera time to arrive.
  StandAt(far + glm::vec3(0.0f, 0.0f, 10.0f));
  Frames(60);
  EXPECT_TRUE(wolf->IsActive()) << "back in view";
}

TEST_F(WildFarm, ARabbitFleesFromAWolf) {
  // The player is kept well away, so that the wolf is the nearer threat; the target check below
  // confirms which one the rabbit chose.
  StandAt(kOpen + glm::vec3(0.0f, 0.0f, -12.0f));
  AnimalWild* rabbit = Wild("rabbit", kOpen, AnimalBehavior::Escape);
  // The rabbit is never turned by Face, so it is given a full circle of view to notice a wolf at
  // its side.
  rabbit->detect_angle = 360.0f;
  // Without a temperament this wolf stays put, so the gap growing from 2 to over 5 units is the
  // rabbit's doing.
  AnimalWild* wolf = Wild("wolf", kOpen + glm::vec3(2.0f, 0.0f, 0.0f), AnimalBehavior::None);
  ASSERT_TRUE(RunUntil(3.0f, [&] { return rabbit->GetState() == AnimalState::Escape; }));
  EXPECT_EQ(rabbit->attack_target.Get(), wolf->destruct.Get());
  Frames(100);
  EXPECT_GT(Flat(rabbit->transform().GetPosition(), wolf->transform().GetPosition()), 5.0f);
}

TEST_F(WildFarm, AKilledWolfIsDeadAndStaysDead) {
  AnimalWild* wolf = Wild("wolf", kOpen, AnimalBehavior::Aggressive);
  bool died = false;
  wolf->onDeath.Add([&] { died = true; });
  wolf->destruct->TakeDamage(1000);
  // Checked without running a frame: the event fires within TakeDamage.
  EXPECT_TRUE(died);
  EXPECT_EQ(wolf->GetState(), AnimalState::Dead);
  EXPECT_TRUE(wolf->IsDead());
}

}  // namespace
}  // namespace tw
