/*
 * Checks that constructions in the world and their records in the save stay in step. A test
 * creates, places or spawns a construction, changes or removes it, and then compares the scene's
 * lists with the save; several load the farm again to see what the save alone brings back. A ghost
 * gets its record only when its build finishes. A built construction that dies loses its record,
 * while one placed with the scene is marked as removed so that a reload leaves it out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "game/core/BuiltConstructionData.h"
#include "game/core/PlayerCharacterData.h"
#include "game/player/PlayerCharacter.h"
#include "game/world/Craftable.h"
#include "game/world/Selectable.h"
#include "tests/game/world/WorldObjectFixture.h"

namespace tw {
namespace {

using test::WorldObjectFixture;

struct ConstructionTest : WorldObjectFixture {
  // The 48 is the full durability, which a new build's record starts with. As a member it is
  // registered before the constructor body loads the farm.
  ConstructionData& fence = Construct("fence", 48.0f);

  ConstructionTest() { LoadFarm(); }

  // Counts ghosts too, since GetAll lists them.
  static int Count() { return static_cast<int>(Construction::GetAll().size()); }
};

TEST_F(ConstructionTest, ABuildGetsARecordAndComesBackBuiltOnReload) {
  const glm::quat turned = engine::Transform::Euler({0.0f, 90.0f, 0.0f});
  Construction* built = Construction::Create(&fence, {3.0f, 0.0f, 1.0f}, turned);
  ASSERT_NE(built, nullptr);
  EXPECT_TRUE(built->IsBuilt());
  // Copied, because the reload below replaces the object that owns it.
  const std::string uid = built->GetUID();
  const BuiltConstructionData* record = save->GetConstructed(uid);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->construction_id, "fence");
  EXPECT_EQ(record->scene, kScene);
  EXPECT_EQ(glm::vec3(record->pos), glm::vec3(3.0f, 0.0f, 1.0f));
  EXPECT_NEAR(glm::dot(glm::quat(record->rot), turned), 1.0f, 1e-5f);
  EXPECT_FLOAT_EQ(record->durability, 48.0f);

  LoadFarm();
  ASSERT_EQ(Count(), 1);
  Construction* back = Construction::GetAll()[0];
  EXPECT_EQ(back->GetUID(), uid);
  EXPECT_TRUE(back->was_spawned);
  EXPECT_TRUE(back->IsBuilt());
  EXPECT_NEAR(glm::distance(back->GetPosition(), glm::vec3(3.0f, 0.0f, 1.0f)), 0.0f, 1e-4f);
  // A rotation and its negated quaternion are the same turn, so a dot product of -1 is as good as
  // 1.
  EXPECT_NEAR(std::abs(glm::dot(back->transform().GetRotation(), turned)), 1.0f, 1e-5f);
  // Spawning is not building: no second record.
  EXPECT_EQ(save->built_constructions.size(), 1u);
}

// The queries fall into two groups: nearest, in-range and scene counts skip a ghost, while GetAll,
// GetAllOf and GetAllObjectsOf return it. Finishing the build moves the same object into the first
// group as well, without making a new one.
TEST_F(ConstructionTest, AGhostHasNoRecordAndOnlyTheListsSeeIt) {
  Construction* ghost = Construction::CreateBuildMode(&fence, {1.0f, 0.0f, 0.0f});
  ASSERT_NE(ghost, nullptr);
  ghost->GetBuildable()->StartBuild(nullptr);
  EXPECT_FALSE(ghost->IsBuilt());
  EXPECT_FALSE(ghost->HasUID());
  EXPECT_TRUE(save->built_constructions.empty());
  EXPECT_EQ(Construction::GetNearest(glm::vec3(0.0f), 5.0f), nullptr);
  EXPECT_EQ(Construction::CountInRange(glm::vec3(0.0f), 5.0f), 0);
  EXPECT_EQ(Construction::CountInRange(&fence, glm::vec3(0.0f), 5.0f), 0);
  EXPECT_EQ(Craftable::CountSceneObjects(&fence), 0);
  EXPECT_EQ(CraftData::CountSceneObjects(&fence), 0);
  EXPECT_EQ(Construction::GetAll().size(), 1u);
  EXPECT_EQ(Construction::GetAllOf(&fence).size(), 1u);
  EXPECT_EQ(CraftData::GetAllObjectsOf(&fence), std::vector<engine::Object*>{&ghost->object()});

  ghost->GetBuildable()->FinishBuild();
  EXPECT_TRUE(ghost->IsBuilt());
  ASSERT_NE(ghost->SaveData(), nullptr);
  EXPECT_EQ(Construction::GetNearest(glm::vec3(0.0f), 5.0f), ghost);
  EXPECT_EQ(Construction::CountInRange(&fence, glm::vec3(0.0f), 5.0f), 1);
  EXPECT_EQ(CraftData::CountSceneObjects(&fence), 1);
}

TEST_F(ConstructionTest, DeathRemovesTheRecordAndCountsAKillForEveryPlayer) {
  // Two players, switched off so they stand still.
  for (const int id : {0, 1}) {
    // The batch lasts to the end of the loop body, so the id is set and the player switched off
    // while it is still open.
    engine::Runtime::CreationBatch batch(rt);
    auto& player = rt.CreateObject("Player").AddComponent<PlayerCharacter>();
    player.player_id = id;
    player.SetEnabled(false);
  }

  Construction* built = Construction::Create(&fence, glm::vec3(2.0f, 0.0f, 0.0f));
  const std::string uid = built->GetUID();
  built->Kill();  // no destructible: through its selectable
  EXPECT_EQ(save->GetConstructed(uid), nullptr);
  // Dropping the record is enough for a construction that was built: nothing in the scene file
  // would bring it back, so it needs no mark as removed.
  EXPECT_TRUE(save->removed_objects.empty());
  EXPECT_EQ(save->GetPlayerCharacter(0)->GetKillCount("fence"), 1);
  EXPECT_EQ(save->GetPlayerCharacter(1)->GetKillCount("fence"), 1);
  EXPECT_EQ(Count(), 0);
  LoadFarm();
  EXPECT_EQ(Count(), 0);
}

TEST_F(ConstructionTest, AScenePlacedConstructionThatDiesStaysGone) {
  // Set before the load, as the constructor has already loaded the farm without it. It stays set,
  // so the second load would place the fence again if the save did not mark it as removed.
  designer_objects = [this] { PlacedConstruction(fence, {5.0f, 0.0f, 0.0f}, "PlacedFence0001"); };
  LoadFarm();
  ASSERT_EQ(Count(), 1);
  Construction* placed = Construction::GetAll()[0];
  EXPECT_FALSE(placed->was_spawned);
  EXPECT_TRUE(placed->IsBuilt());
  placed->GetSelectable()->Destroy();
  EXPECT_TRUE(save->IsObjectRemoved("PlacedFence0001"));
  LoadFarm();
  EXPECT_EQ(Count(), 0);
  // Looks through the scene itself as well, so a fence that is merely absent from the list would
  // still be caught.
  EXPECT_EQ(rt.scene().FindFirst<Construction>(), nullptr);
}

TEST_F(ConstructionTest, WornOutConstructionsAreKilledByTheClock) {
  Construction* built = Construction::Create(&fence, glm::vec3(2.0f, 0.0f, 0.0f));
  const std::string uid = built->GetUID();
  // Durability is worn down in the record, not on the object, and a single frame must be enough to
  // notice it.
  save->GetConstructed(uid)->durability = 0.0f;
  Frames(1);
  EXPECT_EQ(save->GetConstructed(uid), nullptr);
  EXPECT_EQ(Count(), 0);
}

struct ConstructionSpawnCase {
  const char* name;
  const char* construction_id;
  const char* scene;
  bool spawns;
};

// A uid alone is not enough to spawn. The second case has known content but the wrong scene, the
// third the right scene but content nobody registered; both must give null.
TEST_F(ConstructionTest, SpawnNeedsARecordOfThisSceneNamingKnownContent) {
  const ConstructionSpawnCase cases[] = {
      {"a record here", "fence", kScene, true},
      {"a record of another scene", "fence", "Forest", false},
      {"content that no longer exists", "stone_wall", kScene, false},
  };
  for (const ConstructionSpawnCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Kept as a copy, because the record it comes from is removed at the end of each round.
    const std::string uid =
        save->AddConstruction(c.construction_id, c.scene, glm::vec3(1.0f), QuaternionData(), 0.0f)->uid;
    Construction* spawned = Construction::Spawn(uid, nullptr);
    EXPECT_EQ(spawned != nullptr, c.spawns);
    if (spawned) {
      EXPECT_EQ(spawned->GetUID(), uid);
      EXPECT_TRUE(spawned->IsBuilt());
      // Object and record are both removed and a frame run, so that no case leaves anything for
      // the next one.
      rt.Destroy(spawned->object());
    }
    save->RemoveConstruction(uid);
    Frames(1);
  }
  // An empty uid names no construction, for spawning as well as for lookup.
  EXPECT_EQ(Construction::Spawn("", nullptr), nullptr);
  EXPECT_EQ(Construction::GetByUID(""), nullptr);
}

TEST_F(ConstructionTest, TheCatalogueCreatesEachKindOrNothing) {
  ItemData& bread = DroppableItem("bread");
  engine::Object* item = CraftData::Create(&bread, {1.0f, 0.0f, 0.0f});
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->GetComponent<Item>()->quantity, 1);
  engine::Object* post = CraftData::Create(&fence, {3.0f, 0.0f, 0.0f});
  ASSERT_NE(post, nullptr);
  EXPECT_TRUE(post->GetComponent<Construction>()->IsBuilt());
  // Still one record after two creations: the bread is an item and does not count among the
  // constructions.
  EXPECT_EQ(save->built_constructions.size(), 1u);
  EXPECT_EQ(CraftData::Create(nullptr, glm::vec3(0.0f)), nullptr);
  EXPECT_EQ(CraftData::CountSceneObjects(&bread, glm::vec3(0.0f), 2.0f), 1);
  // The bread lies at distance 1, so a radius of 1 leaves it out while the range of 2 above takes
  // it in: the limit itself is outside.
  EXPECT_EQ(CraftData::CountObjectInRadius(&bread, glm::vec3(0.0f), 1.0f), 0);  // exactly at range
  EXPECT_EQ(CraftData::CountSceneObjects(nullptr), 0);
}

TEST_F(ConstructionTest, DestroyingACraftableRemovesItTheWayItsKindDoes) {
  ItemData& bread = DroppableItem("bread");
  // Both are held as Craftable, so Destroy has to find the right way for each kind: the item
  // leaves dropped_items and the fence leaves built_constructions. No frame runs in between, so
  // lists and save must be up to date at once.
  Craftable* item = Item::Create(&bread, {1.0f, 0.0f, 0.0f}, 1);
  Craftable* built = Construction::Create(&fence, {3.0f, 0.0f, 0.0f});
  ASSERT_EQ(Craftable::GetAll().size(), 2u);
  item->Destroy();
  built->Destroy();
  EXPECT_TRUE(Craftable::GetAll().empty());
  EXPECT_TRUE(save->dropped_items.empty());
  EXPECT_TRUE(save->built_constructions.empty());
}

TEST_F(ConstructionTest, ATemplateWithoutABuildableMakesNothing) {
  // Has an id and a Construction but no Buildable, which Create needs to finish a build. It must
  // return null and leave no record behind, or the save would name a construction that does not
  // exist.
  templates.Add("Rock", {{"name", "Rock"},
                         {"components", {{{"component", "UniqueID"}}, {{"component", "Construction"}}}}});
  ConstructionData& rock = Construct("rock", 0.0f, "Rock");
  EXPECT_EQ(Construction::Create(&rock, glm::vec3(0.0f)), nullptr);
  EXPECT_TRUE(save->built_constructions.empty());
}

}  // namespace
}  // namespace tw
