// The field of the bundled farm as a new player finds it: two rows of tilled tiles that take
// seeds and water and keep them through a reload, crop rows that nobody sows on or walks
// through, and a refused sowing or hoeing that says why.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "game/content/PlantData.h"
#include "game/inventory/InventoryData.h"
#include "game/player/PlayerCharacterCraft.h"
#include "game/player/PlayerCharacterHoe.h"
#include "game/player/PlayerCharacterInventory.h"
#include "game/ui/PlayerUI.h"
#include "game/world/Buildable.h"
#include "game/world/Construction.h"
#include "game/world/Plant.h"
#include "game/world/Soil.h"
#include "tests/game/player/FarmWalkFixture.h"

namespace tw {
namespace {

struct FarmField : test::FarmWalkFixture {
  void SetUp() override { Open(); }
  void Open() {
    ASSERT_TRUE(OpenFarm());
    Frames(5);
  }
  // The body standing at `at`, facing `towards`.
  void StandAt(glm::vec3 at, glm::vec3 towards) {
    player->transform().SetPosition(at);
    Frames(2);
    player->FaceTorward(towards);
  }
  Soil* TileAt(glm::vec3 pos) { return Soil::GetNearest(pos, 0.1f); }
  static const PlantData* Carrot() { return PlantData::Get("carrot_plant"); }
  // A carrot sown as the seeds' "Sow" sows it: build mode, and the spot confirmed as a click
  // confirms it. The plant, or null where the spot is refused (the preview is dropped).
  Plant* SowAt(glm::vec3 spot) {
    PlayerCharacterCraft* craft = player->Crafting();
    if (!craft) return nullptr;
    Plant* made = nullptr;
    craft->CraftPlantBuildMode(Carrot(), 0, false, [&made](Buildable* built) { made = built->GetComponent<Plant>(); });
    craft->StartCraftBuilding(spot);
    if (!made) craft->CancelBuilding();
    Frames(2);
    return made;
  }
  std::string Notice() const {
    const PlayerUI* hud = PlayerUI::Get(0);
    return hud ? hud->GetNotice() : std::string();
  }

  engine::LogCapture log;
};

TEST_F(FarmField, TheFarmStartsWithTilledTilesThatTakeSeedsAndWater) {
  EXPECT_EQ(Soil::GetAll().size(), 18u) << "two rows of nine";
  Soil* tile = TileAt({11, 0, 3});
  ASSERT_NE(tile, nullptr);
  ASSERT_FALSE(tile->GetWateredUID().empty()) << "a placed tile keeps its water under its own uid";

  StandAt({11, 0, 1.8f}, {11, 0, 3});
  Plant* carrot = SowAt({11, 0, 2.8f});
  ASSERT_NE(carrot, nullptr) << Notice();
  EXPECT_EQ(carrot->soil.Get(), tile);
  EXPECT_TRUE(Notice().empty());
  carrot->Water();
  EXPECT_TRUE(tile->IsWatered());
  const std::string uid = carrot->GetUID();

  Open();  // the scene again: the crop is back on its tile, and the tile is still wet
  Plant* back = Plant::GetByUID(uid);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->soil.Get(), TileAt({11, 0, 3}));
  EXPECT_TRUE(back->HasWater());
}

TEST_F(FarmField, ARefusedSowingOrHoeingSaysWhy) {
  // The plain ground of the field, south of the tiles.
  StandAt({12, 0, 0}, {12, 0, -1});
  EXPECT_EQ(SowAt({12, 0, -1}), nullptr);
  EXPECT_EQ(Notice(), "Cannot sow here: needs tilled soil");
  EXPECT_TRUE(log.Contains("player 0: Cannot sow here: needs tilled soil"));

  // A tile on the cell next to a crop row would sink into its mound and plants: refused.
  InventoryData& items = *player->GetInventoryData();
  int hoe = -1;
  for (const auto& [slot, stack] : items.items)
    if (stack.item_id == "hoe") hoe = slot;
  ASSERT_GE(hoe, 0);
  player->Inventory()->EquipItem(&items, hoe);
  auto* hoeing = player->GetComponent<PlayerCharacterHoe>();
  ASSERT_TRUE(hoeing && hoeing->CanHoe());
  const size_t constructions = Construction::GetAll().size();
  StandAt({3, 0, 2.2f}, {3, 0, 3});
  hoeing->HoeGround({3, 0, 3});
  Frames(50);
  EXPECT_EQ(Construction::GetAll().size(), constructions);
  EXPECT_EQ(Notice(), "Cannot hoe here: something is in the way");

  // Clear of the crops, the same hoe tills.
  StandAt({10, 0, -2}, {10, 0, -1});
  hoeing->HoeGround({10, 0, -1});
  Frames(50);
  EXPECT_EQ(Construction::GetAll().size(), constructions + 1);
  EXPECT_NE(TileAt({10, 0, -1}), nullptr);
}

}  // namespace
}  // namespace tw
