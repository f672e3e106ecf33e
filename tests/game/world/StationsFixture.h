#pragma once
// The bundled farm with its stations, headless: the fire pit, the starter chest, the wild berry
// bush, the well and the pond the scene places, stations made as the game makes them, the bar's
// cells for the item actions, game hours run fast, and saves written to real files in a folder
// of the test's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/core/Object.h"
#include "game/content/ConstructionData.h"
#include "game/content/ContentLibrary.h"
#include "game/content/ItemData.h"
#include "game/core/PlayerData.h"
#include "game/core/SaveSystem.h"
#include "game/core/TheGame.h"
#include "game/core/UniqueID.h"
#include "game/inventory/InventoryData.h"
#include "game/player/PlayerCharacterInventory.h"
#include "game/ui/InventoryPanel.h"
#include "game/world/Construction.h"
#include "game/world/Item.h"
#include "tests/game/player/FarmWalkFixture.h"

namespace tw::test {

struct StationsFixture : FarmWalkFixture {
  // The scene's own stations.
  static constexpr const char* kFirePit = "FarmFirePit0001";
  static constexpr const char* kChest = "FarmChestStart1";
  static constexpr const char* kBush = "FarmBerryBush01";
  static constexpr const char* kWell = "FarmWellWater01";
  static constexpr const char* kPond = "FarmPondFishing1";
  // At this speed a game hour passes in a second of frames.
  static constexpr float kFastSpeed = 3600.0f / 24.0f;

  std::filesystem::path save_dir;

  StationsFixture() {
    static int counter = 0;
    save_dir = std::filesystem::temp_directory_path() /
               ("tw_stations_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::create_directories(save_dir);
    SaveSystem::Open(save_dir, save_dir / "prefs.json");
  }
  ~StationsFixture() override {
    PlayerData::Unload();
    SaveSystem::Close();
    std::filesystem::remove_all(save_dir);
  }

  void SetUp() override {
    ASSERT_TRUE(OpenFarm());
    Frames(5);
  }

  // The component on the scene object with that uid, or null.
  template <class C>
  static C* ByUID(const std::string& uid) {
    engine::Object* o = UniqueID::GetByID(uid);
    return o ? o->GetComponent<C>() : nullptr;
  }
  template <class A>
  static const A& Action(const std::string& id) {
    const A* action = dynamic_cast<const A*>(ContentLibrary::Get().Find(id));
    EXPECT_NE(action, nullptr) << id;
    return *action;
  }
  // A construction made finished, with its record, as the console's spawn does.
  template <class C>
  static C* Build(const std::string& id, glm::vec3 pos) {
    Construction* made = Construction::Create(ConstructionData::Get(id), pos);
    EXPECT_NE(made, nullptr) << id;
    return made ? made->GetComponent<C>() : nullptr;
  }

  InventoryData& Main() const { return *player->GetInventoryData(); }
  PlayerCharacterInventory& Items() const { return *player->Inventory(); }
  // Units of the item across the inventories.
  int Count(const std::string& id) const { return Items().CountItem(ItemData::Get(id)); }
  // A stack in the first empty cell of the bar, shown there once the bar refreshes.
  int Put(const std::string& id, int quantity) {
    const ItemData* item = ItemData::Get(id);
    EXPECT_NE(item, nullptr) << id;
    const int slot = Main().GetFirstEmptySlot();
    Main().AddItemAt(id, slot, quantity, item ? item->durability : 0.0f, UniqueID::GenerateUniqueID());
    Frames(6);
    return slot;
  }
  ItemSlot* Cell(int slot) const {
    InventoryPanel* bar = InventoryPanel::Get(player->player_id);
    return bar ? bar->GetSlotByIndex(slot) : nullptr;
  }
  // The player on the ground beside a point, still, facing it.
  void StandAt(glm::vec3 pos) {
    player->StopMove();
    player->transform().SetPosition(pos);
    Frames(3);
  }
  // Game time, fast.
  void GameHours(float hours) {
    TheGame* game = TheGame::Get();
    ASSERT_NE(game, nullptr);
    game->speed_multiplier = kFastSpeed;
    Frames(static_cast<int>(hours / kDt + 0.5f));
    game->speed_multiplier = 1.0f;
  }
  // The farm again, rebuilt from the save data in memory: a scene change.
  void Reload() {
    ASSERT_TRUE(OpenFarm());
    Frames(5);
  }
  // Saved to a file, forgotten, read back from the file, and the farm started from it.
  void SaveAndLoad() {
    PlayerData::Save("stations", PlayerData::Get());
    ASSERT_TRUE(SaveSystem::DoesFileExist("stations"));
    PlayerData::Unload();
    ASSERT_NE(PlayerData::Load("stations"), nullptr);
    Reload();
  }
  int CustomValue(const std::string& key) const { return PlayerData::Get()->GetCustomValue(key); }
  // World items of that content lying in the scene.
  static std::vector<Item*> Piles(const std::string& id) {
    std::vector<Item*> out;
    for (Item* item : Item::GetAll())
      if (item && item->data && item->data->id == id) out.push_back(item);
    return out;
  }
};

}  // namespace tw::test
