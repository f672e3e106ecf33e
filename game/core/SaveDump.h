#pragma once
// A save data record as JSON, for people reading a save: every field under its name in the
// order of the file, maps as objects in their iteration order with their keys as strings, enums
// by member name, vectors and rotations as objects of their components, the time of the last
// save in ISO 8601. Floats print as the shortest text that reads back as the same float; the
// values JSON has no number for print as "NaN", "Infinity" and "-Infinity".
#include <string>

#include <nlohmann/json.hpp>

namespace tw {

class PlayerData;

class SaveDump {
 public:
  static nlohmann::ordered_json ToJson(const PlayerData& data);
  // Indented; bytes that are not UTF-8 (a damaged string) print as U+FFFD.
  static std::string ToText(const PlayerData& data);
};

}  // namespace tw
