// The dog, the horse and the birds on the bundled farm: following, fighting and digging; riding
// with the player's own controls and getting down clear of walls; taking off and landing.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/assets/Instantiate.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "game/content/ContentLibrary.h"
#include "game/content/GroupData.h"
#include "game/actions/ActionRide.h"
#include "game/content/SAction.h"
#include "game/controls/PlayerControls.h"
#include "game/creatures/AnimalLivestock.h"
#include "game/creatures/AnimalRide.h"
#include "game/creatures/AnimalWild.h"
#include "game/creatures/Bird.h"
#include "game/creatures/Character.h"
#include "game/creatures/Pet.h"
#include "game/player/PlayerCharacterCombat.h"
#include "game/world/Destructible.h"
#include "game/world/DigSpot.h"
#include "game/world/Selectable.h"
#include "tests/game/creatures/CreatureFarm.h"

namespace tw {
namespace {

using test::CreatureFarm;

// Drives pets, mounts and birds through their states by running frames until a state appears or a
// time limit passes. Tests place creatures round a shared open spot or look up ones the farm
// already has, then set public fields to leave one behaviour in play or to skip a long wait. The
// riding tests share a fixture that finds the horse and mounts it through the ride action. Opening
// the farm again replaces its objects, so creature pointers must be fetched anew after it, while
// copied positions stay usable.
constexpr glm::vec3 kOpen{-6.0f, 0.0f, -2.0f};

// Uses EXPECT because a gtest ASSERT can only stand in a function returning void. A null creature
// or a missing component is recorded as a failure and null is still returned.
template <class T>
T* On(Character* c) {
  T* t = c ? c->GetComponent<T>() : nullptr;
  EXPECT_NE(t, nullptr);
  return t;
}

TEST_F(CreatureFarm, ADogOnlyFollowsWhenItMayNeitherFightNorDig) {
  Pet* dog = On<Pet>(Make("dog", kOpen));
  dog->can_attack = dog->can_dig = false;
  // The wolf stands 4 from the dog as something it could fight, so staying in Follow shows that
  // the switched-off flags hold.
  Character* wolf = Make("wolf", kOpen + glm::vec3(0.0f, 0.0f, -4.0f));
  wolf->GetComponent<AnimalWild>()->behavior = AnimalBehavior::None;
  StandAt(kOpen + glm::vec3(2.0f, 0.0f, 0.0f));
  ASSERT_TRUE(RunUntil(4.0f, [&] { return dog->GetState() == PetState::Follow; }));
  EXPECT_EQ(dog->player_target.Get(), player);
  // 150 frames of 0.02 s are 3 seconds, time enough for the dog to drop the player for the wolf if
  // it were going to.
  Frames(150);
  EXPECT_EQ(dog->GetState(), PetState::Follow);
  StandAt(kOpen + glm::vec3(0.0f, 0.0f, 8.0f));
  Frames(250);
  EXPECT_LT(glm::distance(dog->transform().GetPosition(), player->GetPosition()), 4.0f) << "it catches up";
}

// The save remembers a dog that followed: back from another scene (a new object, nobody followed
// yet) it goes after the player from afar; one that never followed waits to be come near.
TEST_F(CreatureFarm, ADogThatFollowedBeforeGoesAfterThePlayerFromAfar) {
  // The same steps run twice, each on a fresh save, and differ only in the remembered flag, so the
  // flag alone explains a different result.
  for (const bool followed : {false, true}) {
    SCOPED_TRACE(followed ? "followed before" : "never followed");
    Reopen();
    Pet* dog = On<Pet>(Make("dog", kOpen));
    dog->can_attack = dog->can_dig = false;
    // Written straight to the save after the dog has had its first frame, so the case relies on
    // the dog reading the value later than its creation.
    if (followed) PlayerData::Get()->SetCustomValue(dog->GetUID() + Pet::kFollowSuffix, 1);
    StandAt(kOpen + glm::vec3(0.0f, 0.0f, 12.0f));
    Frames(200);
    // Compares the state test with the flag itself, so one line demands Follow in one case and
    // forbids it in the other.
    EXPECT_EQ(dog->GetState() == PetState::Follow, followed);
    EXPECT_EQ(dog->HasFollowTarget(), followed);
  }
  // The other half: the loop planted the flag by hand, here real following must write it. The
  // farm's own dog is looked up only now because each Reopen replaced the earlier one.
  Pet* dog = nullptr;
  for (Character* c : Character::GetAll())
    if (c->GetUID() == "FarmDog00000001") dog = c->GetComponent<Pet>();
  ASSERT_NE(dog, nullptr);
  StandAt(dog->transform().GetPosition() + glm::vec3(2.0f, 0.0f, 0.0f));
  ASSERT_TRUE(RunUntil(4.0f, [&] { return dog->GetState() == PetState::Follow; }));
  EXPECT_EQ(PlayerData::Get()->GetCustomValue(dog->GetUID() + Pet::kFollowSuffix), 1) << "remembered";
}

TEST_F(CreatureFarm, ADogFightsAWolfButNotAnEnemyThatNeedsASpecialTool) {
  Pet* dog = On<Pet>(Make("dog", kOpen));
  dog->can_dig = false;
  Character* wolf = Make("wolf", kOpen + glm::vec3(0.0f, 0.0f, -3.0f));
  wolf->GetComponent<AnimalWild>()->behavior = AnimalBehavior::None;
  const auto* axe = dynamic_cast<const GroupData*>(ContentLibrary::Get().Find("group_tool_axe"));
  ASSERT_NE(axe, nullptr);
  wolf->GetDestructible()->required_item = axe;
  StandAt(kOpen + glm::vec3(1.5f, 0.0f, 0.0f));
  // Five seconds with the wolf 3 away, long enough for an attack to begin if the required item did
  // not hold the dog back.
  Frames(250);
  EXPECT_NE(dog->GetState(), PetState::Attack) << "only the right tool hurts it";
  // Only this field changes between the two halves, nobody is moved, so the attack that follows
  // can be put down to the tool rule and not to distance.
  wolf->GetDestructible()->required_item = nullptr;
  ASSERT_TRUE(RunUntil(3.0f, [&] { return dog->GetState() == PetState::Attack; }));
  // Taken once the dog is in Attack; the state alone is not enough, the wolf's hp must really drop
  // below this.
  const int hp = wolf->GetDestructible()->hp;
  ASSERT_TRUE(RunUntil(6.0f, [&] { return wolf->GetDestructible()->hp < hp; })) << "the dog bites";
}

TEST_F(CreatureFarm, ADogDigsUpATreasureUnlessThePlayerGotThereFirst) {
  DigSpot* spot = nullptr;
  for (DigSpot* d : DigSpot::GetAll())
    if (d->destruct && d->destruct->GetUID() == "FarmDigSpot0002") spot = d;
  ASSERT_NE(spot, nullptr);
  // Copied out because Reopen rebuilds the farm in each case; the spot pointer is not used after
  // this.
  const glm::vec3 at = spot->GetPosition();
  for (bool player_first : {true, false}) {
    SCOPED_TRACE(player_first);
    Reopen();
    Pet* dog = On<Pet>(Make("dog", at + glm::vec3(-3.0f, 0.0f, 0.0f)));
    StandAt(at + glm::vec3(-2.0f, 0.0f, -1.0f));
    ASSERT_TRUE(RunUntil(6.0f, [&] { return dog->GetState() == PetState::Dig; }));
    // A Ref turns false when its object is destroyed, so it can be tested after the spot is gone,
    // which a plain pointer could not.
    engine::Ref<engine::Object> target = dog->action_target;
    ASSERT_TRUE(target);
    if (player_first) {
      // Digs the spot directly while the dog is still on its way, then gives the dog three frames
      // to notice that its target is used up.
      target->GetComponent<DigSpot>()->Dig();
      Frames(3);
      EXPECT_NE(dog->GetState(), PetState::Dig) << "nothing left to dig";
    } else {
      ASSERT_TRUE(RunUntil(8.0f, [&] { return !target; })) << "dug up";
      // The uid ties the removal to the spot the dog was placed beside, and shows that it reached
      // the save and not just the scene.
      EXPECT_TRUE(PlayerData::Get()->IsObjectRemoved("FarmDigSpot0002"));
    }
  }
}

TEST_F(CreatureFarm, APetThatCannotReachADigSpotGivesUp) {
  Pet* dog = On<Pet>(Make("dog", kOpen));
  // The dog may still choose the spot 3.5 away but can never get to it, so only the time limit can
  // end the Dig state.
  dog->character->move_enabled = false;
  Make("wolf", kOpen)->Kill();  // nothing else around to do
  const glm::vec3 spot = kOpen + glm::vec3(3.5f, 0.0f, 0.0f);
  StandAt(kOpen + glm::vec3(1.0f, 0.0f, 0.0f));
  engine::Object* dig = engine::Instantiate("Nature/DigSpot", spot, glm::quat(1, 0, 0, 0));
  ASSERT_NE(dig, nullptr);
  ASSERT_TRUE(RunUntil(5.0f, [&] { return dog->GetState() == PetState::Dig; }));
  // The half second is slack for the frame steps; the wait is tied to the constant so that
  // changing the limit does not break the test.
  ASSERT_TRUE(RunUntil(Pet::kDigGiveUp + 0.5f, [&] { return dog->GetState() != PetState::Dig; }));
}

// Keeps the last mount in the list as the horse. The pointer is set in SetUp only, so a test that
// calls Reopen must look the horse up again before the next Mount.
struct RideFarm : CreatureFarm {
  AnimalRide* horse = nullptr;
  void SetUp() override {
    CreatureFarm::SetUp();
    for (AnimalRide* r : AnimalRide::GetAll()) horse = r;
    ASSERT_NE(horse, nullptr) << "the farm has a horse";
  }
  // Goes through the content's ride action, so its condition is checked as well as its effect. A
  // failed ASSERT here leaves only this method, which is why callers can check IsRiding
  // themselves.
  void Mount() {
    StandAt(horse->GetPosition() + glm::vec3(1.0f, 0.0f, 0.0f));
    const auto* ride = dynamic_cast<const ActionRide*>(ContentLibrary::Get().Find("action_ride"));
    ASSERT_NE(ride, nullptr);
    ASSERT_TRUE(ride->CanDoAction(player, horse->select.Get()));
    ride->DoAction(player, horse->select.Get());
    Frames(1);
  }
};

TEST_F(RideFarm, TheKeysSteerTheHorseWithItsOwnBehaviourOffAndGettingDownTurnsItBackOn) {
  Mount();
  ASSERT_TRUE(player->IsRiding());
  EXPECT_FALSE(horse->livestock->IsEnabled());
  const glm::vec3 from = horse->GetPosition();
  input.PressKey(engine::KeyCode::W);
  Frames(100);
  input.ReleaseKey(engine::KeyCode::W);
  const float went = glm::distance(horse->GetPosition(), from);
  // 100 frames are 2 seconds, so this asks for an average above 2.5 a second. It and the next two
  // checks run before any frame follows the key release.
  EXPECT_GT(went, 5.0f) << "two seconds at the ride speed";
  EXPECT_LT(glm::distance(player->GetPosition(), horse->GetPosition()), 0.01f);
  EXPECT_TRUE(player->IsMoving());
  player->StopRide();
  Frames(2);
  EXPECT_FALSE(player->IsRiding());
  EXPECT_TRUE(horse->livestock->IsEnabled());
  // Riding may change the horse's speed; getting down has to put its own back, or it would wander
  // at the ride speed.
  EXPECT_FLOAT_EQ(horse->character->move_speed, horse->regular_speed);
  EXPECT_GT(glm::distance(player->transform().GetPosition(), horse->GetPosition()), 0.8f) << "down beside it";
}

TEST_F(RideFarm, GettingDownAgainstAWallLandsOnTheOpenSide) {
  // The house's wall at x = -7.5 .. -2.5, z = 3.5 .. 8.5 or so: the horse stands along its south side.
  Mount();
  // Ends any movement under way so the horse stays where the next lines put it.
  horse->character->Stop();
  horse->transform().SetPosition(glm::vec3(-5.0f, 0.0f, 2.9f));
  // Facing along x puts the house on one flank and open ground on the other. At z = 2.9 the horse
  // is 0.6 from the wall at 3.5, too little for a rider.
  horse->transform().SetRotation(engine::Transform::LookRotation(glm::vec3(1, 0, 0), glm::vec3(0, 1, 0)));
  Frames(2);
  glm::vec3 down;
  // Asks for the place first, then gets down for real, so both the search and the position the
  // player ends up in are checked.
  ASSERT_TRUE(player->FindDismountPosition(*horse, down));
  player->StopRide();
  Frames(10);
  EXPECT_LT(down.z, 2.9f) << "away from the house, not into it";
  EXPECT_LT(player->transform().GetPosition().z, 3.0f);
}

// Along the field's south fence (z = -2, x = 2 .. 14, its corner post at x = 14), on either side,
// nose to it, in its corner: the rider gets down on the horse's side, touching neither the fence
// nor the horse.
TEST_F(RideFarm, GettingDownByAFenceLandsClearOfItOnTheHorsesSide) {
  struct Case {
    const char* what;
    glm::vec3 at;
    glm::vec3 facing;
  };
  // Distances are from the fence line at z = -2: -1.45 is 0.55 inside, -2.55 is 0.55 outside. The
  // corner case at (12.9, -0.9) is 1.1 from both fence lines.
  const Case cases[] = {
      {"inside, along it", {8.0f, 0.0f, -1.45f}, {1, 0, 0}},
      {"inside, along it a step off", {8.0f, 0.0f, -0.9f}, {1, 0, 0}},
      {"inside, along it, the rider's width off", {8.0f, 0.0f, -0.4f}, {1, 0, 0}},
      {"outside, along it", {8.0f, 0.0f, -2.55f}, {1, 0, 0}},
      {"outside, along it the other way", {8.0f, 0.0f, -2.55f}, {-1, 0, 0}},
      {"nose to it", {8.0f, 0.0f, -3.05f}, {0, 0, 1}},
      {"tail to it", {8.0f, 0.0f, -3.0f}, {0, 0, -1}},
      {"in its corner", {12.9f, 0.0f, -0.9f}, {1, 0, -1}},
      {"across its corner", {14.5f, 0.0f, -2.5f}, {1, 0, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Mount();
    ASSERT_TRUE(player->IsRiding());
    horse->character->Stop();
    horse->transform().SetPosition(c.at);
    // Normalized because the diagonal facings such as (1, 0, -1) are longer than 1.
    horse->transform().SetRotation(engine::Transform::LookRotation(glm::normalize(c.facing), glm::vec3(0, 1, 0)));
    Frames(2);
    player->StopRide();
    Frames(2);
    const glm::vec3 pos = player->transform().GetPosition();
    EXPECT_FALSE(player->IsRiding());
    // Both sides are booleans: a horse at z = -3.05 gives true, so the rider must also be below
    // -2; one at -0.9 gives false, so the rider must not be.
    EXPECT_EQ(pos.z < -2.0f, c.at.z < -2.0f) << "on the horse's side of the fence, at " << pos.x << ", " << pos.z;
    EXPECT_LT(pos.y, 0.3f) << "on the ground, not on the fence";
    // Slightly thinner than the player's capsule, so merely brushing a surface does not count as
    // touching.
    const float radius = player->collide->radius - 0.02f;
    // Stacks spheres up the body every 0.2. The lowest starts at radius + 0.05, leaving its
    // underside 0.05 above the feet so that the ground is not hit; the limit keeps the highest
    // below the top of the capsule.
    for (float h = radius + 0.05f; h < player->collide->height - radius; h += 0.2f)
      for (engine::Collider* col : engine::Physics::OverlapSphere(pos + glm::vec3(0, h, 0), radius))
        EXPECT_TRUE(col->transform().IsChildOf(player->transform()))
            << "touches " << col->object().name << " at height " << h << ", standing at " << pos.x << ", " << pos.z;
    // Gives the next case an unused farm; the horse pointer must then be renewed, as Mount uses
    // it.
    Reopen();
    for (AnimalRide* r : AnimalRide::GetAll()) horse = r;
  }
}

TEST_F(RideFarm, PennedInOnEverySideTheRiderStaysUpUntilThereIsRoom) {
  Mount();
  horse->character->Stop();
  const glm::vec3 at = kOpen + glm::vec3(0.0f, 0.0f, -3.0f);
  horse->transform().SetPosition(at);
  horse->transform().SetRotation(engine::Transform::LookRotation(glm::vec3(0, 0, 1), glm::vec3(0, 1, 0)));
  // Four fence segments, each 2.4 long, round the horse.
  const struct { glm::vec3 corner; float turn; } sides[] = {
      {{-1.2f, 0, -1.2f}, 0}, {{1.2f, 0, -1.2f}, -90}, {{1.2f, 0, 1.2f}, 180}, {{-1.2f, 0, 1.2f}, 90}};
  std::vector<engine::Object*> pen;
  // The corners run round a square with sides of 1.2 + 1.2 = 2.4, exactly one segment, so the four
  // pieces close without a gap.
  for (const auto& side : sides)
    pen.push_back(engine::Instantiate("Farm/FenceSegment", at + side.corner,
                                      engine::Transform::Euler({0.0f, side.turn, 0.0f})));
  Frames(2);
  glm::vec3 down;
  EXPECT_FALSE(player->FindDismountPosition(*horse, down)) << down.x << ", " << down.z << " from " << horse->GetPosition().x << ", " << horse->GetPosition().z;
  player->StopRide();
  Frames(2);
  EXPECT_TRUE(player->IsRiding()) << "no room to get down";
  // A refused dismount must change nothing: the ride goes on, so the horse's own behaviour has to
  // stay off.
  EXPECT_FALSE(horse->livestock->IsEnabled());
  for (engine::Object* side : pen) rt.Destroy(*side);
  // Lets the removal take effect before the dismount is asked for again.
  Frames(2);
  player->StopRide();
  Frames(2);
  EXPECT_FALSE(player->IsRiding());
}

TEST_F(RideFarm, ADeadMountEndsTheRide) {
  Mount();
  horse->character->Kill();
  // StopRide is not called; the ride has to end by itself within two frames of the mount's death.
  Frames(2);
  EXPECT_FALSE(player->IsRiding());
  EXPECT_TRUE(player->collide->IsEnabled());
}

TEST_F(CreatureFarm, ABirdTakesOffAsThePlayerComesNearFromAnySide) {
  Bird* bird = On<Bird>(Make("bird", kOpen));
  ASSERT_TRUE(RunUntil(8.0f, [&] { return bird->GetState() == BirdState::Sit; })) << "it lands first";
  const glm::vec3 sat = bird->transform().GetPosition();
  // Three units behind the bird, where a check limited to its field of view would miss the player.
  // The height is set to 0 below so the player stands on the ground.
  const glm::vec3 behind = sat - bird->transform().Forward() * 3.0f;
  StandAt(glm::vec3(behind.x, 0.0f, behind.z));
  ASSERT_TRUE(RunUntil(2.0f, [&] { return bird->GetState() == BirdState::Alerted; }));
  ASSERT_TRUE(RunUntil(1.0f, [&] { return bird->GetState() == BirdState::Fly; }));
  // The flying model is hidden once the bird has gone, which marks the end of the climb and makes
  // the height check below meaningful.
  ASSERT_TRUE(RunUntil(10.0f, [&] { return !bird->fly_model->IsActiveSelf(); }));
  EXPECT_GT(bird->transform().GetPosition().y, sat.y + 15.0f) << "high above";
  // Uses up the flight time at once instead of waiting for it; the player still stands near the
  // old spot while the bird picks a place to land.
  bird->state_timer = bird->fly_duration;
  ASSERT_TRUE(RunUntil(2.0f, [&] { return bird->GetState() == BirdState::FlyDown; }));
}

TEST_F(CreatureFarm, ABirdWithNowhereToLandKeepsFlyingAndOneWithNoGroundAtStartSits) {
  // Far past the farm's ground, nothing is below.
  const glm::vec3 void_spot(2000.0f, 5.0f, 2000.0f);
  Bird* bird = On<Bird>(Make("bird", void_spot));
  EXPECT_EQ(bird->GetState(), BirdState::Sit) << "it stays where it was put";
  EXPECT_LT(glm::distance(bird->transform().GetPosition(), void_spot), 0.05f);
  // Set 0.1 past the limit so that a single frame is enough to trigger the change.
  bird->state_timer = bird->sit_duration + 0.1f;
  Frames(1);
  EXPECT_EQ(bird->GetState(), BirdState::Fly);
  bird->state_timer = bird->fly_duration + 0.1f;
  Frames(1);
  EXPECT_EQ(bird->GetState(), BirdState::Fly) << "no landing point: on it flies";
  // The timer was just set above fly_duration, so a value under 0.1 proves it was restarted. The
  // state alone could not tell a failed landing attempt from none at all.
  EXPECT_LT(bird->state_timer, 0.1f) << "and tries again after another flight";
}

}  // namespace
}  // namespace tw
