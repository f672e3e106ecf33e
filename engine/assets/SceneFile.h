#pragma once
// A scene as written in data/scenes/<Name>.json:
//   {"lighting":   {"sun_direction": [..], "sun_color": "#FFF1D6", "ambient_intensity": 1, ...},
//    "navigation": {"agent_radius": 0.5, "agent_height": 2, "step_height": 0.4, ...},
//    "objects":    [{"template": "House", "position": [..], "overrides": {...}},
//                   {"name": "Sun", "components": [...]}]}
// Objects are the same descriptions templates use.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/ReadContext.h"
#include "engine/assets/SceneSettings.h"

namespace tw::engine {

class SceneFile {
 public:
  std::string name;
  std::string file;
  SceneSettings settings;
  nlohmann::json objects = nlohmann::json::array();

  // Nullopt when the file cannot be used at all; problems in parts of it are added to
  // `errors` and the rest is kept.
  static std::optional<SceneFile> Read(const std::filesystem::path& path, const std::string& name,
                                       std::vector<DataError>& errors);
  static std::optional<SceneFile> FromJson(const nlohmann::json& json, const std::string& name,
                                           const std::string& file, std::vector<DataError>& errors);
};

}  // namespace tw::engine
