// The bundled farm's props, headless: the sign and the book read in the reading panel, the
// house door, the rabbit trap and its bait, the warmth of a lit fire, a nap in a built bed, the
// chest lid, and what a plant tells the hover tooltip.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/assets/Instantiate.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/actions/ActionRead.h"
#include "game/actions/ActionSetTrap.h"
#include "game/actions/ActionSleep.h"
#include "game/content/BonusType.h"
#include "game/content/CharacterData.h"
#include "game/content/GameData.h"
#include "game/content/PlantData.h"
#include "game/creatures/Character.h"
#include "game/player/PlayerCharacterAttribute.h"
#include "game/ui/ReadPanel.h"
#include "game/ui/StoragePanel.h"
#include "game/ui/TheUI.h"
#include "game/ui/TooltipTarget.h"
#include "game/world/ChestAnim.h"
#include "game/world/Construction.h"
#include "game/world/Destructible.h"
#include "game/world/Door.h"
#include "game/world/Firepit.h"
#include "game/world/Lure.h"
#include "game/world/Plant.h"
#include "game/world/ReadObject.h"
#include "game/world/Selectable.h"
#include "game/world/Storage.h"
#include "game/world/Trap.h"
#include "tests/game/world/StationsFixture.h"

namespace tw {
namespace {

struct Props : test::StationsFixture {
  // Reports a missing object by name and returns null, since a gtest ASSERT cannot be used in a
  // function that returns a value. Callers must check the result before following it, as it is
  // also null when the object lacks the component.
  template <class C>
  C* Named(const std::string& name) {
    engine::Object* o = rt.scene().FindObject(name);
    EXPECT_NE(o, nullptr) << name;
    return o ? o->GetComponent<C>() : nullptr;
  }
  Door& HouseDoor() { return *Named<Door>("Door"); }
  // A trap built by the bait, as the workbench's recipe places one.
  Trap& RabbitTrap() {
    // Built on the first call and kept, so later calls in a test get the same trap. The pointer
    // does not survive a load; after one, find the trap again by its uid.
    if (!trap_) trap_ = Build<Trap>("animal_trap", ByUID<Lure>("FarmRabbitBait01")->GetPosition() + glm::vec3(-1, 0, -1));
    return *trap_;
  }
  Trap* trap_ = nullptr;
  float Bonus(BonusType type) { return player->GetComponent<PlayerCharacterAttribute>()->GetBonusEffectTotal(type); }
};

TEST_F(Props, TheSignAndTheBookReadInTheTextPanelOneAfterTheOther) {
  const ActionRead& read = Action<ActionRead>("action_read");
  ReadPanel* panel = ReadPanel::Get(ReadPanel::kTextPanel);
  ASSERT_NE(panel, nullptr);
  Selectable* sign = Named<Selectable>("GateSign");
  Selectable* book = Named<Selectable>("Book");
  ASSERT_TRUE(sign && book);

  read.DoAction(player, sign);
  EXPECT_TRUE(panel->IsVisible());
  EXPECT_EQ(panel->title->text, "Hollybrook Farm");
  EXPECT_TRUE(TheUI::Get()->IsBlockingPanelOpened());
  // Read with the panel still open: the book takes its place at once.
  read.DoAction(player, book);
  EXPECT_EQ(panel->title->text, "The Farmer's Almanac");
  EXPECT_EQ(panel->desc->text, book->GetComponent<ReadObject>()->text);
  panel->ClickOK();
  // The panel closes over several frames, so its visibility is read only after they have run.
  Frames(30);
  EXPECT_FALSE(ReadPanel::IsAnyVisible());

  read.DoAction(player, Named<Selectable>("MarketStall"));
  EXPECT_FALSE(panel->IsVisible()) << "an object with nothing written on it shows nothing";
}

TEST_F(Props, TheHouseDoorOpensShutsAndStaysOpenOnABodyInTheWay) {
  Door& door = HouseDoor();
  engine::Collider* leaf = door.collide.Get();
  ASSERT_NE(leaf, nullptr);
  EXPECT_FALSE(door.IsOpen());
  EXPECT_FALSE(leaf->is_trigger);

  door.select->Use(player, door.transform().GetPosition());
  EXPECT_TRUE(door.IsOpen()) << "using it opens it";
  EXPECT_TRUE(leaf->is_trigger) << "bodies pass an open door";
  EXPECT_EQ(door.GetTooltipInfo(), "Open");
  Frames(2);

  // A creature's body standing in the doorway: the door will not shut on it.
  engine::Object& body = rt.CreateObject("Visitor");
  body.transform.SetPosition(door.transform().GetPosition());
  // Without gravity the body stays where it was put, in the doorway, for as long as the test needs
  // it there.
  body.AddComponent<engine::Rigidbody>().use_gravity = false;
  body.AddComponent<engine::BoxCollider>().size = {0.4f, 0.4f, 0.4f};
  Frames(2);
  // Toggle returns whether the door moved. Refused, it leaves the door open and its collider a
  // trigger.
  EXPECT_FALSE(door.Toggle());
  EXPECT_TRUE(door.IsOpen());
  rt.Destroy(body);
  // Lets the destroyed body leave the scene before the door checks its doorway again.
  Frames(2);

  EXPECT_TRUE(door.Toggle());
  EXPECT_FALSE(door.IsOpen());
  EXPECT_FALSE(leaf->is_trigger) << "solid again";

  // Opened again first, so that finding it shut after the load says something. HouseDoor is then
  // called anew because door refers to the old scene.
  door.Toggle();
  Reload();
  EXPECT_FALSE(HouseDoor().IsOpen()) << "every load finds the doors shut";
}

TEST_F(Props, TheTrapSpringsOnlyWhenArmedLongEnoughAndIsSetAgain) {
  Trap& trap = RabbitTrap();
  const ActionSetTrap& set = Action<ActionSetTrap>("action_set_trap");
  Selectable* select = trap.GetComponent<Selectable>();
  EXPECT_FALSE(set.CanDoAction(player, select)) << "an armed trap is not offered the set-trap action";

  // The player steps on it: no creature, so it stays armed.
  StandAt(trap.transform().GetPosition());
  // At 50 frames a second this is 2.4 s, which also takes the trap past the 2 s it must be armed
  // before it can spring.
  Frames(120);
  EXPECT_TRUE(trap.IsActive());

  // Springs the trap with no victim, so the arming time can be tested without a creature.
  trap.Trigger(nullptr);
  EXPECT_FALSE(trap.IsActive()) << "armed for more than 2 s: it springs";
  EXPECT_TRUE(trap.triggered_model->IsActiveSelf());
  EXPECT_FALSE(trap.active_model->IsActiveSelf());
  EXPECT_TRUE(set.CanDoAction(player, select));

  set.DoAction(player, select);
  EXPECT_TRUE(trap.IsActive());
  EXPECT_FLOAT_EQ(trap.trigger_timer, 0.0f);
  Frames(50);  // a second after setting it
  trap.Trigger(nullptr);
  EXPECT_TRUE(trap.IsActive()) << "too soon after being set";
  // The 50 frames before and these 60 make 110, or 2.2 s since the trap was set. The refused try
  // in between did not restart the timer.
  Frames(60);
  trap.Trigger(nullptr);
  EXPECT_FALSE(trap.IsActive());

  // A load (a night's too) keeps it sprung until it is set, and then armed.
  const std::string key = trap.GetTriggeredUID();
  ASSERT_FALSE(key.empty());
  // The key is the construction's uid followed by a fixed suffix; cutting the suffix off gives the
  // uid by which the trap is found after a load.
  const std::string uid = key.substr(0, key.size() - std::string(Trap::kTriggeredSuffix).size());
  SaveAndLoad();
  // Looks the trap up on every call, because each load makes a new object for the same uid.
  const auto reloaded = [&] {
    Construction* c = Construction::GetByUID(uid);
    return c ? c->GetComponent<Trap>() : nullptr;
  };
  Trap* loaded = reloaded();
  ASSERT_NE(loaded, nullptr);
  EXPECT_FALSE(loaded->IsActive()) << "sprung as saved";
  EXPECT_TRUE(loaded->triggered_model->IsActiveSelf());
  EXPECT_EQ(loaded->GetTooltipInfo(), "Sprung: set it again");
  set.DoAction(player, loaded->GetComponent<Selectable>());
  // A missing value therefore means armed, and only a sprung trap writes one. Setting it has to
  // remove the value, or the next load would bring it back sprung.
  EXPECT_FALSE(PlayerData::Get()->HasCustomValue(key)) << "an armed trap keeps no record";
  SaveAndLoad();
  ASSERT_NE(reloaded(), nullptr);
  EXPECT_TRUE(reloaded()->IsActive());
}

TEST_F(Props, ACreatureSteppingInSpringsTheTrapAndTakesItsDamage) {
  Trap& trap = RabbitTrap();
  Frames(110);  // armed for over 2 s
  engine::Collider* own = player->GetComponent<engine::Collider>();
  ASSERT_NE(own, nullptr);
  // The trigger callback is called directly, so the outcome depends on who enters and not on how
  // the physics step moves them.
  trap.OnTriggerEnter(*own);
  EXPECT_TRUE(trap.IsActive()) << "the player is no creature";

  // Created 3 units away so that it does not touch the trap before the callback below is made.
  Character* rabbit = Character::Create(CharacterData::Get("rabbit"), trap.transform().GetPosition() + glm::vec3(3, 0, 0));
  ASSERT_NE(rabbit, nullptr);
  Frames(2);
  Destructible* body = rabbit->GetDestructible();
  ASSERT_NE(body, nullptr);
  trap.OnTriggerEnter(*rabbit->GetComponent<engine::Collider>());
  EXPECT_FALSE(trap.IsActive());
  EXPECT_TRUE(body->IsDead()) << "a rabbit of 10 hp caught by a trap of 50";
}

TEST_F(Props, ALureDrawsWithinItsOwnRangeAndTheNearerWins) {
  Lure* bait = ByUID<Lure>("FarmRabbitBait01");
  ASSERT_NE(bait, nullptr);
  const glm::vec3 at = bait->GetPosition();
  // The bait is found from 9 units away and no longer from 10.5, so its range ends between the
  // two.
  EXPECT_EQ(Lure::GetNearestInRange(at + glm::vec3(9.0f, 0.0f, 0.0f)), bait);
  EXPECT_EQ(Lure::GetNearestInRange(at + glm::vec3(10.5f, 0.0f, 0.0f)), nullptr) << "out of its range";

  engine::Object* second = engine::Instantiate("Farm/Bait", at + glm::vec3(6.0f, 0.0f, 0.0f), glm::quat(1, 0, 0, 0));
  ASSERT_NE(second, nullptr);
  Frames(1);
  // The point asked about is 5 from the first bait and 6 - 5 = 1 from the second. Both are in
  // range, so distance decides.
  EXPECT_EQ(Lure::GetNearestInRange(at + glm::vec3(5.0f, 0.0f, 0.0f)), second->GetComponent<Lure>());
  second->GetComponent<Lure>()->Kill();
  Frames(2);
  EXPECT_EQ(Lure::GetNearestInRange(at + glm::vec3(5.0f, 0.0f, 0.0f)), bait) << "an eaten lure draws no more";
}

TEST_F(Props, ALitFireWarmsThePlayerNearItAndTwoFiresAddUp) {
  Firepit* fire = ByUID<Firepit>(kFirePit);
  ASSERT_NE(fire, nullptr);
  StandAt(fire->GetPosition() + glm::vec3(-1.5f, 0.0f, 0.0f));
  EXPECT_FLOAT_EQ(Bonus(BonusType::HappyUp), 0.0f) << "a cold pit warms nobody";
  fire->AddFuel(fire->wood_add_fuel);
  Frames(2);
  EXPECT_FLOAT_EQ(Bonus(BonusType::HappyUp), 3.0f);

  // The player stands 1.5 from the first fire, and this one goes 3 from it on the same side, so
  // the player is midway with 1.5 to each: 3 + 3 = 6.
  Firepit* second = Build<Firepit>("camp_fire", fire->GetPosition() + glm::vec3(-3.0f, 0.0f, 0.0f));
  ASSERT_NE(second, nullptr);
  Frames(2);
  EXPECT_FLOAT_EQ(Bonus(BonusType::HappyUp), 6.0f) << "each lit fire in range adds its own";
  EXPECT_FLOAT_EQ(Bonus(BonusType::EnergyUp), 0.0f);

  // Now 5 from the first fire and about 5.8 from the second, the root of 3 * 3 + 5 * 5.
  StandAt(fire->GetPosition() + glm::vec3(0.0f, 0.0f, -5.0f));
  EXPECT_FLOAT_EQ(Bonus(BonusType::HappyUp), 0.0f) << "out of both ranges";
}

TEST_F(Props, ANapInABuiltBedSpeedsTimeAndRestores) {
  Construction* bed = Build<Construction>("bed", Pos() + glm::vec3(2.0f, 0.0f, 0.0f));
  ASSERT_NE(bed, nullptr);
  const ActionSleep& nap = Action<ActionSleep>("action_sleep");
  auto* attributes = player->GetComponent<PlayerCharacterAttribute>();
  // Starting at 20 leaves energy room to rise, while hunger starts at the bottom and must not drop
  // below 0 during the nap.
  attributes->SetAttribute(AttributeType::Energy, 20.0f);
  attributes->SetAttribute(AttributeType::Hunger, 0.0f);

  nap.DoAction(player, bed->GetComponent<Selectable>());
  ASSERT_TRUE(player->IsSleeping());
  // On the mattress, not on the ground beside the bed.
  const glm::vec3 local = bed->transform().InverseTransformPoint(player->transform().GetPosition());
  EXPECT_NEAR(local.y, 0.52f, 0.05f);
  EXPECT_GT(local.z, 0.5f) << "feet at the foot end, the head towards the pillow";
  EXPECT_LT(std::abs(local.x), 0.1f);
  EXPECT_FLOAT_EQ(TheGame::Get()->speed_multiplier, nap.sleep_speed_mult);
  const float start = PlayerData::Get()->GetTotalTime();
  Frames(100);
  EXPECT_TRUE(player->IsSleeping()) << "lying on the bed is no walk that wakes";
  EXPECT_NEAR(bed->transform().InverseTransformPoint(player->transform().GetPosition()).y, 0.52f, 0.05f) << "it holds the sleeper up";
  const float hours = PlayerData::Get()->GetTotalTime() - start;
  // 100 frames are 2 s. The game's time factor and the nap's multiplier turn them into game
  // seconds, and 3600 into hours.
  EXPECT_NEAR(hours, 2.0f * TheGame::Settings().game_time_mult * nap.sleep_speed_mult / 3600.0f, 0.01f);
  // Energy: its own rate and the bed's gain over those hours; hunger stays empty.
  EXPECT_GT(attributes->GetAttributeValue(AttributeType::Energy), 20.0f + hours * 8.0f);
  EXPECT_FLOAT_EQ(attributes->GetAttributeValue(AttributeType::Hunger), 0.0f);

  nap.DoAction(player, Named<Selectable>("GateSign"));
  EXPECT_TRUE(player->IsSleeping()) << "only a construction is slept in (and sleeping again changes nothing)";
  player->StopSleep();
  EXPECT_FLOAT_EQ(TheGame::Get()->speed_multiplier, 1.0f);
  // Up beside the bed on the floor, clear of it.
  Frames(5);
  const glm::vec3 up = bed->transform().InverseTransformPoint(player->transform().GetPosition());
  EXPECT_NEAR(up.y, 0.0f, 0.1f) << "on the floor, not on the mattress";
  // Half the bed's width, 0.5, plus the player's radius: any nearer and the body would still
  // overlap the bed.
  EXPECT_GT(std::abs(up.x), 0.5f + player->collide->radius) << "beside the bed";
}

TEST_F(Props, WakingByABedHemmedInOnOneSideGetsUpOnTheOther) {
  // Against the house's south wall (z = 3.5 or so), its long side to the wall.
  Construction* bed = Build<Construction>("bed", glm::vec3(-5.0f, 0.0f, 2.6f));
  ASSERT_NE(bed, nullptr);
  // Turned by -90 degrees about Y, the bed's local +X points along world +Z, where the wall is.
  // Only its local -X side, towards smaller z, is left to get up on.
  bed->transform().SetRotation(engine::Transform::Euler({0.0f, -90.0f, 0.0f}));  // its +X side to the wall
  Frames(2);
  const ActionSleep& nap = Action<ActionSleep>("action_sleep");
  nap.DoAction(player, bed->GetComponent<Selectable>());
  ASSERT_TRUE(player->IsSleeping());
  Frames(10);
  player->StopSleep();
  Frames(5);
  const glm::vec3 pos = player->transform().GetPosition();
  EXPECT_LT(pos.y, 0.1f);
  // The bed is centred on z = 2.6 and is 0.5 wide to each side, so below 2.1 the player is clear
  // of it on the side away from the wall.
  EXPECT_LT(pos.z, 2.6f - 0.5f) << "on the open side, at " << pos.x << ", " << pos.z;
}

TEST_F(Props, TheChestLidOpensWithItsPanelAndShutsAfter) {
  Storage* chest = ByUID<Storage>(kChest);
  ChestAnim* anim = chest->GetComponent<ChestAnim>();
  ASSERT_NE(anim, nullptr);
  engine::Object* lid = anim->chest_lid.Get();
  const glm::quat shut = anim->start_rot;
  // The open pose is the shut one turned about X by kOpenAngle, so it follows whatever rotation
  // the lid starts with.
  const glm::quat open = glm::quat(glm::radians(glm::vec3(ChestAnim::kOpenAngle, 0.0f, 0.0f))) * shut;
  StandAt(chest->GetPosition() + glm::vec3(0.0f, 0.0f, -1.2f));
  chest->OpenStorage(player);
  Frames(5);
  // Multiplying by the inverse of the target leaves the turn still to go, as an angle in radians
  // that nears 0 as the lid arrives.
  const float partly = glm::angle(lid->transform.GetLocalRotation() * glm::inverse(open));
  EXPECT_GT(partly, 0.05f) << "turning, not there yet";
  Frames(40);
  EXPECT_LT(glm::angle(lid->transform.GetLocalRotation() * glm::inverse(open)), 0.01f);
  StoragePanel::Get(player->player_id)->Hide();
  Frames(40);
  EXPECT_LT(glm::angle(lid->transform.GetLocalRotation() * glm::inverse(shut)), 0.01f);
}

TEST_F(Props, APlantTellsItsStageTheTimeToTheNextAndItsWater) {
  Plant* carrot = Plant::Create(PlantData::Get("carrot_plant"), {11.0f, 0.0f, 3.0f}, 0);
  ASSERT_NE(carrot, nullptr);
  Frames(2);
  // Stages are counted from 1 for the player, so growth_stage 0 reads as stage 1.
  EXPECT_EQ(carrot->GetTooltipInfo(), "Stage 1 of 3\nNeeds water to grow");
  carrot->Water();
  // No frame runs after the watering: the text is put together when asked for, so it cannot lag
  // behind the plant's state.
  EXPECT_EQ(carrot->GetTooltipInfo(), "Stage 1 of 3\nNext stage in 1 day\nWatered");
  const TooltipTarget* target = carrot->GetComponent<TooltipTarget>();
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->GetData(), PlantData::Get("carrot_plant"));
  EXPECT_EQ(target->GetStateLines(), carrot->GetTooltipInfo());

  Firepit* fire = ByUID<Firepit>(kFirePit);
  EXPECT_EQ(fire->GetComponent<TooltipTarget>()->GetStateLines(), "Out: add wood to light it");
  // Fuel is counted in game hours, so 2.5 reads as 2 h 30 min. The text is read before a frame can
  // burn any of it.
  fire->AddFuel(2.5f);
  EXPECT_EQ(fire->GetTooltipInfo(), "Burning: 2 h 30 min of fuel");
}

}  // namespace
}  // namespace tw
