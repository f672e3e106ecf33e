// Exit zones in two small scenes built in code: walking into one changes the scene, arriving
// through one puts the players at its entry point, and the ways a zone or an entry can be wrong.
#include "game/core/ExitZone.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsService.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/PlayerData.h"
#include "game/core/TheGame.h"
#include "game/player/PlayerCharacter.h"

namespace tw {
namespace {

struct Zone {
  glm::vec3 pos;
  std::string scene;
  int go_to_index;
  int entry_index;
  glm::vec3 entry_offset;
};

// "Farm" and "Forest" each hold a game manager, a player standing at (0, 0, -6) and the zones the
// test gives them; "Mine" is not in the build.
class ExitZoneTest : public ::testing::Test {
 protected:
  engine::Runtime rt;
  engine::PhysicsService& physics = engine::PhysicsService::Of(rt);
  std::map<std::string, std::vector<Zone>> zones;
  std::map<std::string, int> loads;

  void SetUp() override {
    PlayerData* pd = PlayerData::NewGame("exits");
    pd->play_time = 100.0f;
    pd->current_scene = "Farm";
    zones["Farm"] = {{{0, 0, 10}, "Forest", 2, 1, {0, 0, -3}}};
    zones["Forest"] = {{{20, 0, 0}, "Farm", 1, 1, {0, 0, 3}}, {{-20, 0, 0}, "Farm", 1, 2, {3, 0, 0}},
                       {{-30, 0, 0}, "Farm", 1, 2, {0, 0, 3}}};
    rt.SetSceneLoader(
        [this](engine::Runtime& r, const std::string& name) {
          ++loads[name];
          r.CreateObject("Game").AddComponent<TheGame>();
          engine::Object& body = r.CreateObject("Player");
          body.transform.SetPosition({0, 0, -6});
          // Switched off, the body neither falls nor walks: the test moves it.
          body.AddComponent<PlayerCharacter>().SetEnabled(false);
          body.AddComponent<engine::Rigidbody>().is_kinematic = true;
          auto& capsule = body.AddComponent<engine::CapsuleCollider>();
          capsule.center = {0, 0.9f, 0};
          for (const Zone& z : zones[name]) {
            engine::Object& o = r.CreateObject("Exit");
            o.transform.SetPosition(z.pos);
            auto& box = o.AddComponent<engine::BoxCollider>();
            box.is_trigger = true;
            box.size = {4, 3, 2};
            box.center = {0, 1.5f, 0};
            auto& exit = o.AddComponent<ExitZone>();
            exit.scene = z.scene;
            exit.go_to_index = z.go_to_index;
            exit.entry_index = z.entry_index;
            exit.entry_offset = z.entry_offset;
          }
          return true;
        },
        [](const std::string& name) { return name == "Farm" || name == "Forest"; });
  }

  void Open(const std::string& scene) {
    ASSERT_TRUE(rt.LoadSceneNow(scene));
    rt.Frame(0.02f);
  }
  void Seconds(float s) {
    for (float t = 0.0f; t < s; t += 0.02f) rt.Frame(0.02f);
  }
  engine::Object& Player() { return *rt.scene().FindObject("Player"); }
  glm::vec3 PlayerPos() { return Player().transform.GetPosition(); }
  void WalkTo(glm::vec3 p) {
    Player().transform.SetPosition(p);
    Seconds(0.1f);
  }
};

TEST_F(ExitZoneTest, WalkingIntoAnExitTakesThePlayerToTheMatchingEntryOfTheNextScene) {
  Open("Farm");
  Seconds(0.2f);
  WalkTo({0, 0, 10});
  EXPECT_TRUE(TheGame::Get()->scene_transition) << "the fade has begun";
  EXPECT_EQ(rt.ActiveSceneName(), "Farm");
  Seconds(1.1f);
  ASSERT_EQ(rt.ActiveSceneName(), "Forest");
  EXPECT_EQ(PlayerData::Get()->current_entry_index, 2);
  // Entry 2 is the first of the two zones that have it, at its offset, facing along it.
  EXPECT_EQ(PlayerPos(), glm::vec3(-17, 0, 0));
  EXPECT_NEAR(Player().transform.Forward().x, 1.0f, 1e-5f);

  // And back through the other zone, to the Farm's entry 1.
  WalkTo({20, 0, 0});
  Seconds(1.1f);
  EXPECT_EQ(rt.ActiveSceneName(), "Farm");
  EXPECT_EQ(PlayerPos(), glm::vec3(0, 0, 7));
  EXPECT_EQ(loads["Forest"], 1);
}

TEST_F(ExitZoneTest, AZoneWithinItsFirstTenthOfASecondIgnoresAnEntry) {
  zones["Farm"][0].pos = {0, 0, -6};  // the player stands in it from the start
  Open("Farm");
  EXPECT_FALSE(TheGame::Get()->scene_transition);
  ExitZone* zone = ExitZone::GetIndex(1);
  ASSERT_NE(zone, nullptr);
  EXPECT_LE(zone->timer, ExitZone::kArrivalGrace);
  // Once the grace is over, stepping out and in again counts.
  WalkTo({0, 0, 0});
  WalkTo({0, 0, -6});
  EXPECT_TRUE(TheGame::Get()->scene_transition);
}

TEST_F(ExitZoneTest, ABlankSceneAMissingSceneAndAnUnknownEntryChangeNothing) {
  zones["Farm"] = {{{0, 0, 10}, "", 1, 1, {}}, {{10, 0, 0}, "Mine", 1, 2, {}}};
  Open("Farm");
  Seconds(0.2f);
  engine::LogCapture log;
  WalkTo({0, 0, 10});
  EXPECT_FALSE(TheGame::Get()->scene_transition) << "blank: the zone does nothing";
  WalkTo({10, 0, 0});
  EXPECT_FALSE(TheGame::Get()->scene_transition);
  EXPECT_TRUE(log.Contains("Scene don't exist: Mine"));
  Seconds(1.1f);
  EXPECT_EQ(rt.ActiveSceneName(), "Farm");

  // An entry that no zone of the scene has: the players stay where the scene put them.
  TheGame::GoToScene("Forest", 7);
  Seconds(0.04f);
  EXPECT_EQ(PlayerPos(), glm::vec3(0, 0, -6));
  EXPECT_TRUE(log.Contains("No exit zone with entry index 7 in Forest"));
  EXPECT_EQ(ExitZone::GetIndex(7), nullptr);
  EXPECT_EQ(ExitZone::exit_list.size(), 3u) << "the Farm's zones left with their scene";
}

}  // namespace
}  // namespace tw
