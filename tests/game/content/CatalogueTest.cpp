/*
 * Loads a small content folder and checks the static catalogues built from it: listing order,
 * lookup by id, references between records, craft costs and the craftable listing. The fixture
 * reads the files into a database, fills one catalogue per kind, then the combined CraftData one,
 * and resets them after the test. Lookups are compared by pointer, so a record found through
 * CraftData must be the same object its own kind returns.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Runtime.h"
#include "game/content/CharacterData.h"
#include "game/content/ConstructionData.h"
#include "game/content/ContentLibrary.h"
#include "game/content/ItemData.h"
#include "game/content/PlantData.h"
#include "game/content/TheData.h"
#include "BuildPaths.h"

namespace tw {
namespace {

const std::string kSmall = std::string(TW_FIXTURES_DIR) + "/content_small";

class Catalogue : public ::testing::Test {
 protected:
  void SetUp() override {
    db.LoadFolder(kSmall + "/content");
    // The message is built only when the assertion fails, so front() is not called on an empty
    // list.
    ASSERT_TRUE(db.errors().empty()) << db.errors().front().ToString();
    ItemData::Load(db, "Items");
    ConstructionData::Load(db, "Constructions");
    PlantData::Load(db, "Plants");
    CharacterData::Load(db, "Characters");
    // Takes no database and comes after the four kinds. The combined list expected below holds the
    // ids of those kinds, items first.
    CraftData::Load();
  }
  // gtest calls this before it destroys the fixture, so db still exists during the reset.
  void TearDown() override { ContentLibrary::Reset(); }

  static std::vector<std::string> Ids(const std::vector<const CraftData*>& list) {
    std::vector<std::string> out;
    for (const auto* d : list) out.push_back(d->id);
    return out;
  }
  // Copies the pointers into a list of CraftData pointers and passes it to the overload above.
  // That call does not recurse, because a plain function wins over a template that matches equally
  // well.
  template <class T>
  static std::vector<std::string> Ids(const std::vector<const T*>& list) {
    return Ids(std::vector<const CraftData*>(list.begin(), list.end()));
  }

  engine::AssetDatabase db;
};

TEST_F(Catalogue, KindsLoadFromTheirFolderInPathOrderWithSubfolders) {
  // "Items/Raw/wood.json" sorts before "Items/plank.json".
  EXPECT_EQ(Ids(ItemData::GetAll()), (std::vector<std::string>{"wood", "plank", "stone"}));
  EXPECT_EQ(Ids(ConstructionData::GetAll()), std::vector<std::string>{"workbench"});
  EXPECT_EQ(Ids(CraftData::GetAll()), (std::vector<std::string>{"wood", "plank", "stone", "workbench", "carrot", "chick"}));

  // Loading again replaces the catalogue instead of adding to it: with the subfolder alone, plank
  // is gone from the list and from lookup.
  ItemData::Load(db, "Items/Raw");
  EXPECT_EQ(Ids(ItemData::GetAll()), std::vector<std::string>{"wood"});
  EXPECT_EQ(ItemData::Get("plank"), nullptr);
  // A folder that holds nothing is no error, but it still empties both the list and the
  // dictionary.
  ItemData::Load(db, "Nowhere");
  EXPECT_TRUE(ItemData::GetAll().empty());
  EXPECT_TRUE(ItemData::item_dict.empty());
}

TEST_F(Catalogue, LookupsByIdAndKind) {
  const ItemData* plank = ItemData::Get("plank");
  ASSERT_NE(plank, nullptr);
  EXPECT_EQ(CraftData::Get("plank"), plank);
  EXPECT_EQ(CraftData::Get("workbench"), ConstructionData::Get("workbench"));
  EXPECT_EQ(CraftData::Get("carrot"), PlantData::Get("carrot"));
  EXPECT_EQ(CraftData::Get("chick"), CharacterData::Get("chick"));
  for (const char* absent : {"", "nothing"}) {
    EXPECT_EQ(ItemData::Get(absent), nullptr);
    EXPECT_EQ(CraftData::Get(absent), nullptr);
    EXPECT_EQ(PlantData::Get(absent), nullptr);
  }
  // An id of another kind is not found through this kind.
  EXPECT_EQ(ItemData::Get("workbench"), nullptr);
  EXPECT_EQ(ConstructionData::Get("plank"), nullptr);

  // The typed getters give the record itself when it is of that kind and null otherwise, so
  // callers can use them as a kind test.
  const CraftData* bench = CraftData::Get("workbench");
  EXPECT_EQ(bench->GetConstruction(), ConstructionData::Get("workbench"));
  EXPECT_EQ(bench->GetItem(), nullptr);
  EXPECT_EQ(plank->GetItem(), plank);
  EXPECT_EQ(plank->GetPlant(), nullptr);
  EXPECT_EQ(CraftData::Get("chick")->GetCharacter(), CharacterData::Get("chick"));
}

TEST_F(Catalogue, ReferencesResolveAcrossFolders) {
  const ItemData* plank = ItemData::Get("plank");
  const ConstructionData* bench = ConstructionData::Get("workbench");
  EXPECT_EQ(bench->take_item_data, plank);
  ASSERT_NE(plank->craft_near, nullptr);
  EXPECT_EQ(plank->craft_near->group_id, "bench");
  // The group plank must be crafted near is one the workbench belongs to, which ties the two
  // records together.
  EXPECT_TRUE(bench->HasGroup(plank->craft_near));
}

TEST_F(Catalogue, CraftCostCountsEachOccurrence) {
  CraftCostData cost = ItemData::Get("plank")->GetCraftCost();
  const ItemData* wood = ItemData::Get("wood");
  const ItemData* stone = ItemData::Get("stone");
  // Repeats add up under one key: wood twice and stone once give the counts 2 and 1, and a size of
  // 2 rather than 3.
  EXPECT_EQ(cost.craft_items.Get(wood), 2);
  EXPECT_EQ(cost.craft_items.Get(stone), 1);
  EXPECT_EQ(cost.craft_items.size(), 2u);
  // In the order the designer wrote them.
  EXPECT_EQ(cost.craft_items.begin()->first, wood);
  EXPECT_EQ(cost.craft_fillers.size(), 1u);
  EXPECT_EQ(cost.craft_requirements.Get(CraftData::Get("workbench")), 2);
  EXPECT_EQ(cost.craft_near, db.Find<GroupData>("bench"));

  CraftCostData none = ItemData::Get("wood")->GetCraftCost();
  EXPECT_TRUE(none.craft_items.empty());
  EXPECT_TRUE(none.craft_fillers.empty());
  EXPECT_TRUE(none.craft_requirements.empty());
  EXPECT_EQ(none.craft_near, nullptr);
}

// Takes the player's place in the listing, which therefore can need nothing of a player beyond
// IsIDUnlocked.
struct Unlocks {
  std::set<std::string> ids;
  bool IsIDUnlocked(const std::string& id) const { return ids.count(id) > 0; }
};

TEST_F(Catalogue, CraftableListingNeedsCraftableOrUnlockedAndAQuantity) {
  const GroupData* tools = db.Find<GroupData>("tools");
  // In the group: plank (craftable), carrot (quantity 0), chick (not craftable).
  EXPECT_EQ(Ids(CraftData::GetAllInGroup(tools)), (std::vector<std::string>{"plank", "carrot", "chick"}));

  Unlocks player;
  EXPECT_EQ(Ids(CraftData::GetAllCraftableInGroup(&player, tools)), std::vector<std::string>{"plank"});
  // Unlocking makes up for not being craftable, so chick joins the list. It does not make up for a
  // quantity of 0, so carrot stays out.
  player.ids = {"chick", "carrot"};
  EXPECT_EQ(Ids(CraftData::GetAllCraftableInGroup(&player, tools)), (std::vector<std::string>{"plank", "chick"}));
  // No player: only what is craftable for everyone.
  EXPECT_EQ(Ids(CraftData::GetAllCraftableInGroup(static_cast<const Unlocks*>(nullptr), tools)),
            std::vector<std::string>{"plank"});
  EXPECT_TRUE(CraftData::GetAllCraftableInGroup(&player, nullptr).empty());
}

TEST_F(Catalogue, ClearedWhenTheRuntimeShutsDown) {
  { engine::Runtime rt; }
  // The runtime made in the block above is already destroyed here. The catalogues must be empty
  // even though db still holds the records.
  EXPECT_TRUE(ItemData::GetAll().empty());
  EXPECT_TRUE(ItemData::item_dict.empty());
  EXPECT_TRUE(CraftData::GetAll().empty());
  EXPECT_EQ(CraftData::Get("plank"), nullptr);
  EXPECT_EQ(ConstructionData::Get("workbench"), nullptr);
  EXPECT_EQ(TheData::_instance, nullptr);
}

}  // namespace
}  // namespace tw
