// The bundled world, headless: every gate leads to a scene of the build, to an entry that scene
// has, and that scene has a gate back; an oak felled in the forest grows back there while the
// player is on the farm, as a construction of its own in the save.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "game/content/CraftData.h"
#include "game/core/ExitZone.h"
#include "game/core/PlayerData.h"
#include "game/world/Craftable.h"
#include "game/world/Destructible.h"
#include "game/world/Selectable.h"
#include "tests/game/core/MemorySaveFiles.h"
#include "tests/game/player/FarmWalkFixture.h"

namespace tw {
namespace {

// One exit zone's values, copied out because the zones belong to the loaded scene and the test
// opens one scene after another. go_to_index is matched against the entry_index of a gate in the
// scene named by to.
struct Gate {
  std::string to;
  int go_to_index;
  int entry_index;
};

struct BundledWorld : test::FarmWalkFixture {
  test::MemorySaveFiles saves;

  // Loads the scene and runs two frames in it before the caller looks at its objects; false, with
  // no frame run, when the load fails.
  bool Open(const std::string& scene) {
    if (!scenes.LoadNow(scene)) return false;
    Frames(2);
    return true;
  }
};

TEST_F(BundledWorld, EveryGateLeadsToAnEntryOfASceneWithAGateBack) {
  // Filled for the whole build before anything is compared, since each gate is checked against the
  // gates of another scene.
  std::map<std::string, std::vector<Gate>> gates;
  for (const std::string& scene : scenes.SceneNames()) {
    ASSERT_TRUE(Open(scene)) << scene;
    // A scene without zones gets no key here, so a gate leading to it fails the contains check
    // below just as one to an unknown scene does.
    for (const ExitZone* zone : ExitZone::exit_list) gates[scene].push_back({zone->scene, zone->go_to_index, zone->entry_index});
  }
  for (const char* scene : {"Farm", "Forest", "Mine"}) EXPECT_FALSE(gates[scene].empty()) << scene << " has a way out";
  for (const auto& [scene, list] : gates)
    for (const Gate& gate : list) {
      ASSERT_TRUE(gates.contains(gate.to)) << scene << " leads to " << gate.to << ", not in the build";
      const std::vector<Gate>& there = gates[gate.to];
      int entries = 0, back = 0;
      for (const Gate& g : there) {
        // Each comparison adds 0 or 1. Exactly one gate must carry the wanted index: none leaves
        // the player without an entry, and two make it ambiguous.
        entries += g.entry_index == gate.go_to_index;
        back += g.to == scene;
      }
      EXPECT_EQ(entries, 1) << scene << " -> " << gate.to << " entry " << gate.go_to_index;
      EXPECT_GE(back, 1) << gate.to << " has no gate back to " << scene;
    }
}

TEST_F(BundledWorld, AnOakFelledInTheForestGrowsBackThereWhileThePlayerIsOnTheFarm) {
  ASSERT_TRUE(Open("Forest"));
  const CraftData* oak = CraftData::Get("oak");
  ASSERT_NE(oak, nullptr);
  // Later counts are compared with this one, so the test does not depend on how many oaks the
  // forest has.
  const int oaks = Craftable::CountSceneObjects(oak);
  Selectable* tree = Selectable::GetByUID("ForestOak0001");
  ASSERT_NE(tree, nullptr);
  ASSERT_NE(tree->GetDestructible(), nullptr);
  // Copied before the kill, as the tree must not be used afterwards.
  const glm::vec3 where = tree->transform().GetPosition();
  tree->GetDestructible()->Kill();
  Frames(5);
  EXPECT_EQ(Craftable::CountSceneObjects(oak), oaks - 1);

  PlayerData* pdata = PlayerData::Get();
  const WorldRegrowthData* record = pdata->GetWorldRegrowth("ForestOak0001");
  ASSERT_NE(record, nullptr) << "the felled oak is to grow back";
  EXPECT_EQ(record->data_id, "oak");
  EXPECT_EQ(record->scene, "Forest");
  EXPECT_NEAR(record->time, 48.0f, 0.01f) << "less the frames since the fall";
  // The new oak may stand up to 8 units from the old one; the extra 0.001 only absorbs rounding.
  EXPECT_LT(glm::distance(glm::vec3(record->pos), where), 8.0f + 1e-3f);

  ASSERT_TRUE(Open("Farm"));
  // Sets the countdown to its end instead of running 48 hours of game time. The record is looked
  // up again by its id after the scene change.
  pdata->GetWorldRegrowth("ForestOak0001")->time = 0.0f;  // the two days have passed on the farm
  Frames(20);
  ASSERT_TRUE(pdata->HasWorldRegrowth("ForestOak0001")) << "due, but the forest is not loaded";

  ASSERT_TRUE(Open("Forest"));
  Frames(2);
  EXPECT_FALSE(pdata->HasWorldRegrowth("ForestOak0001"));
  EXPECT_EQ(Craftable::CountSceneObjects(oak), oaks) << "the felled oak is gone, a new one stands";
  // Counts records by content and scene, because the new oak's uid is not known here; the old uid
  // must find nothing, as checked below.
  int saved = 0;
  for (const auto& [uid, built] : pdata->built_constructions) saved += built.construction_id == "oak" && built.scene == "Forest";
  EXPECT_EQ(saved, 1) << "the new oak has its own record, so it stays";
  EXPECT_EQ(Selectable::GetByUID("ForestOak0001"), nullptr) << "the old one stays felled";
}

}  // namespace
}  // namespace tw
