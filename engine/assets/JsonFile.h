#pragma once
// Reading designer JSON files. Comments are allowed so designers can annotate templates and
// scenes; a file that cannot be read or parsed becomes one DataError naming the line and column.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/ReadContext.h"

namespace tw::engine {

class JsonFile {
 public:
  // `shown` is the file name used in messages. Nullopt (and one error) when unreadable.
  static std::optional<nlohmann::json> Read(const std::filesystem::path& path, const std::string& shown,
                                            std::vector<DataError>& errors);
  static std::optional<nlohmann::json> Parse(const std::string& text, const std::string& shown,
                                             std::vector<DataError>& errors);
  // A JSON pointer token: '~' and '/' inside keys are escaped so paths stay unambiguous.
  static std::string EscapeKey(const std::string& key);
};

}  // namespace tw::engine
