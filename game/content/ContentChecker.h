#pragma once
// The checks of designer content beyond what reading the files finds: every item, construction,
// plant and character has an id, no id is used twice (save data and CraftData::Get key on it),
// each lies where AssetData says its kind is loaded from, and every plant can be made at each
// of its stages and from its main template.
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"

namespace tw {

class ContentChecker {
 public:
  static std::vector<engine::DataError> CheckIds(const engine::AssetDatabase& db);
  static std::vector<engine::DataError> CheckFolders(const engine::AssetDatabase& db);
  // A missing plant_prefab or stage template, or one without the Plant, Buildable and UniqueID
  // a plant is made with.
  static std::vector<engine::DataError> CheckPlants(const engine::AssetDatabase& db);

  // Loads the content under data_dir/content (templates from data_dir/templates) and returns
  // every problem, in file order.
  static std::vector<engine::DataError> Check(const std::string& data_dir);

  // `tillwork check-content`: prints each problem on its own line to out and a summary to err;
  // 1 when there is any problem, else 0.
  static int Run(const std::string& data_dir, std::ostream& out, std::ostream& err);
};

}  // namespace tw
