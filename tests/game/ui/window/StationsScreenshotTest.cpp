// The farm's stations in a real window at 1280x720: the starter chest opened in the storage
// panel, a mixing pot's panel with ingredients laid in and a juice mixed, and the fire pit lit.
// Each screenshot is checked where its icons and flames must be, and kept in TW_TEST_OUTPUT_DIR
// when it is set.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/platform/App.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIRect.h"
#include "game/content/ConstructionData.h"
#include "game/content/ItemData.h"
#include "game/controls/TheCamera.h"
#include "game/core/PlayerData.h"
#include "game/core/UniqueID.h"
#include "game/inventory/InventoryData.h"
#include "game/player/PlayerCharacter.h"
#include "game/ui/MixingPanel.h"
#include "game/ui/StoragePanel.h"
#include "game/world/Construction.h"
#include "game/world/Firepit.h"
#include "game/world/MixingPot.h"
#include "game/world/Storage.h"
#include "tests/game/ui/window/FarmWindowTest.h"

namespace tw {
namespace {

using test::Count;

class StationsScreenshot : public test::FarmWindowTest {
 protected:
  StationsScreenshot() : FarmWindowTest("tillwork stations test") {}

  // Gives 0 both for a missing cell and for one without an icon, so the checks for more than 40
  // pixels also prove that the cell is there.
  static int IconPixels(const engine::Image& img, const ItemSlot* cell) {
    return cell && cell->icon ? Vivid(img, cell->icon->GetComponent<engine::UIRect>()) : 0;
  }
};

TEST_F(StationsScreenshot, TheFarmChestOpensInTheStoragePanel) {
  // This id serves twice: here it finds the chest in the scene, and below it is the key of the
  // chest's inventory in the save.
  engine::Object* chest_object = UniqueID::GetByID("FarmChestStart1");
  ASSERT_NE(chest_object, nullptr);
  Storage* chest = chest_object->GetComponent<Storage>();
  StandAt(chest->GetPosition() + glm::vec3(0.5f, 0.0f, -1.3f));
  chest->OpenStorage(player);
  Steps(40);
  StoragePanel* panel = StoragePanel::Get(player->player_id);
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->IsFullyVisible());

  const engine::Image img = Frame();
  ASSERT_EQ(img.width, kScreen.x);
  const InventoryData* contents = PlayerData::Get()->inventories.get("FarmChestStart1");
  ASSERT_NE(contents, nullptr);
  for (const char* id : {"fishing_rod", "wood", "iron_ore", "empty_bottle"}) {
    SCOPED_TRACE(id);
    // The cell is looked up in the saved inventory instead of being written down here, so the
    // chest's contents may be rearranged. A negative slot means the item was not found and must
    // not reach GetSlotByIndex.
    const int slot = contents->GetFirstItemSlot(id, 99);
    ASSERT_GE(slot, 0);
    EXPECT_GT(IconPixels(img, panel->GetSlotByIndex(slot)), 40) << "its icon in its cell";
  }
  Keep("stations_storage");
}

TEST_F(StationsScreenshot, AMixingPotMixesAJuice) {
  // Worked out before StandAt moves the player: the pot is placed from the player's first
  // position, and the player is then placed from the pot.
  const glm::vec3 at = player->GetPosition() + glm::vec3(1.6f, 0.0f, -1.2f);
  Construction* made = Construction::Create(ConstructionData::Get("mixing_pot"), at);
  ASSERT_NE(made, nullptr);
  MixingPot* pot = made->GetComponent<MixingPot>();
  Steps(2);
  // The pot keeps its ingredients in a storage inventory under its own UID, so what is laid in
  // here is what its panel works on.
  InventoryData* in = InventoryData::Get(InventoryType::Storage, pot->GetUID());
  // Puts a stack straight into the given slot, at the item's full durability and with a fresh id
  // of its own, without passing through the player's inventory.
  auto lay = [&](const char* id, int slot, int quantity) {
    in->AddItemAt(id, slot, quantity, ItemData::Get(id)->durability, UniqueID::GenerateUniqueID());
  };
  lay("berries", 0, 3);
  lay("empty_bottle", 1, 1);
  lay("carrot", 2, 2);
  // Slot 3 stays empty on purpose of the layout: ingredients need not lie side by side for the mix
  // to work.
  lay("tomato", 4, 1);
  StandAt(at + glm::vec3(-0.4f, 0.0f, -1.2f));
  pot->OpenMixing(player);
  Steps(10);
  MixingPanel* panel = MixingPanel::Get();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->CanMix());
  // The berries and the bottle are enough for the juice; the carrots and the tomato are extras,
  // which must neither stop the mix nor, as checked for the carrots, be used up by it.
  panel->OnClickMix();
  Steps(40);
  ASSERT_TRUE(panel->IsFullyVisible());
  ASSERT_EQ(panel->crafed_item, ItemData::Get("berry_juice")) << "a soup wants a drink; the juice is made";

  const engine::Image img = Frame();
  EXPECT_GT(IconPixels(img, panel->result_slot.Get()), 40) << "the juice waits in the result cell";
  EXPECT_GT(IconPixels(img, panel->GetSlotByIndex(2)), 40) << "the carrots are left";
  EXPECT_EQ(IconPixels(img, panel->GetSlotByIndex(0)), 0) << "the berries went into the juice";
  Keep("stations_mixing");
}

TEST_F(StationsScreenshot, TheFarmFirePitBurnsOnceLit) {
  Firepit* fire = UniqueID::GetByID("FarmFirePit0001")->GetComponent<Firepit>();
  // Adds the fuel of one piece of wood, read from the pit itself, so the player needs no wood and
  // the test follows a change of that value.
  fire->AddFuel(fire->wood_add_fuel);
  ASSERT_TRUE(fire->IsOn());
  StandAt(fire->GetPosition() + glm::vec3(-1.4f, 0.0f, 0.4f));
  Steps(20);
  const engine::Camera* camera = engine::Camera::Main();
  ASSERT_NE(camera, nullptr);
  const glm::vec3 point = camera->WorldToScreenPoint(fire->GetPosition() + glm::vec3(0.0f, 0.4f, 0.0f));
  // A point behind the camera can still project to x and y inside the picture, so the depth is
  // checked before the region is built.
  ASSERT_GT(point.z, 0.0f) << "in front of the camera";
  // A square of 160 by 160 pixels, which Count clips to the picture. The 300 flame pixels wanted
  // are a little over 1% of its 25,600.
  const engine::Rect2 around{{point.x - 80.0f, point.y - 80.0f}, {point.x + 80.0f, point.y + 80.0f}};
  const engine::Image img = Frame();
  // Strong red, middling green and little blue: (255, 160, 40) passes, while white fails on green
  // and blue.
  const int flame = Count(img, around, [](glm::u8vec4 c) { return c.r > 230 && c.g > 110 && c.g < 230 && c.b < 90; });
  EXPECT_GT(flame, 300) << "orange and yellow flames over the stones";
  Keep("stations_fire_pit");
}

}  // namespace
}  // namespace tw
