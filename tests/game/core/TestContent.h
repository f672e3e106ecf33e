#pragma once
// Content built in code for the save-data, inventory and game-loop tests: items and
// constructions registered in the catalogues while the fixture lives, so the tests do not
// depend on the bundled content.
#include <memory>
#include <string>
#include <vector>

#include "game/content/ConstructionData.h"
#include "game/content/CraftData.h"
#include "game/content/ItemData.h"

namespace tw::test {

class TestContent {
 public:
  TestContent() { Clear(); }
  ~TestContent() { Clear(); }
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

  ConstructionData& Construction(const std::string& id, DurabilityType type = DurabilityType::None,
                                 float durability = 0.0f) {
    auto built = std::make_unique<ConstructionData>();
    built->id = id;
    built->name = id;
    built->durability_type = type;
    built->durability = durability;
    ConstructionData& ref = *built;
    constructions_.push_back(std::move(built));
    ConstructionData::construction_data.push_back(&ref);
    return ref;
  }

 private:
  static void Clear() {
    ItemData::ClearCatalogue();
    ConstructionData::ClearCatalogue();
    CraftData::ClearCatalogue();
  }

  std::vector<std::unique_ptr<ItemData>> items_;
  std::vector<std::unique_ptr<ConstructionData>> constructions_;
};

}  // namespace tw::test
