#pragma once
// Content built in code for the save-data, inventory and game-loop tests: items and
// constructions registered in the catalogues while the fixture lives, so the tests do not
// depend on the bundled content. Items go straight into the catalogue; constructions are only
// found through their catalogue's own index, so they are written as content files of a
// scratch folder and loaded from there.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Enum.h"

#include "game/content/ConstructionData.h"
#include "game/content/CraftData.h"
#include "game/content/ItemData.h"
#include "game/content/PlantData.h"

namespace tw::test {

class TestContent {
 public:
  TestContent() { Clear(); }
  ~TestContent() {
    Clear();
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
    if (!plant_folder_.empty()) std::filesystem::remove_all(plant_folder_);
  }
  TestContent(const TestContent&) = delete;
  TestContent& operator=(const TestContent&) = delete;

  ItemData& Item(const std::string& id, DurabilityType type = DurabilityType::None, float durability = 0.0f,
                 int inventory_max = 20) {
    auto item = std::make_unique<ItemData>();
    item->id = id;
    item->name = id;
    item->durability_type = type;
    item->durability = durability;
    item->inventory_max = inventory_max;
    ItemData& ref = *item;
    items_.push_back(std::move(item));
    ItemData::item_data.push_back(&ref);
    ItemData::item_dict.emplace(id, &ref);
    return ref;
  }

  // Adds a construction to the catalogue (constructions made earlier are loaded again).
  void Construction(const std::string& id, DurabilityType type = DurabilityType::None, float durability = 0.0f) {
    if (folder_.empty()) {
      std::string pattern = (std::filesystem::temp_directory_path() / "tw_content_XXXXXX").string();
      folder_ = mkdtemp(pattern.data());
      std::filesystem::create_directories(folder_ / "Constructions");
    }
    std::ofstream(folder_ / "Constructions" / (id + ".json"))
        << "{\"kind\": \"ConstructionData\", \"id\": \"" << id << "\", \"durability_type\": \""
        << engine::EnumName(type) << "\", \"durability\": " << durability << "}";
    db_ = std::make_unique<engine::AssetDatabase>();
    db_->LoadFolder(folder_);
    ConstructionData::Load(*db_, "Constructions");
  }

  // Plant kinds without templates, all at once (loading again would replace the records the
  // tests hold); tests give them theirs afterwards.
  void Plants(const std::vector<std::string>& ids) {
    std::string pattern = (std::filesystem::temp_directory_path() / "tw_plants_XXXXXX").string();
    plant_folder_ = mkdtemp(pattern.data());
    std::filesystem::create_directories(plant_folder_ / "Plants");
    for (const std::string& id : ids)
      std::ofstream(plant_folder_ / "Plants" / (id + ".json")) << "{\"kind\": \"PlantData\", \"id\": \"" << id << "\"}";
    plant_db_ = std::make_unique<engine::AssetDatabase>();
    plant_db_->LoadFolder(plant_folder_);
    PlantData::Load(*plant_db_, "Plants");
  }

 private:
  static void Clear() {
    PlantData::ClearCatalogue();
    ItemData::ClearCatalogue();
    ConstructionData::ClearCatalogue();
    CraftData::ClearCatalogue();
  }

  std::vector<std::unique_ptr<ItemData>> items_;
  std::filesystem::path folder_;
  std::unique_ptr<engine::AssetDatabase> db_;
  std::filesystem::path plant_folder_;
  std::unique_ptr<engine::AssetDatabase> plant_db_;
};

}  // namespace tw::test
