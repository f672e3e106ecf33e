#pragma once
// The bundled interface layouts of data/ui, made known to a template library under the names
// the layouts use for each other: "ui/" and the path below data/ui ("ui/widgets/ItemSlot").
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/JsonFile.h"
#include "engine/assets/TemplateLibrary.h"
#include "BuildPaths.h"

namespace tw::test {

inline void AddUILayouts(engine::TemplateLibrary& library) {
  const std::filesystem::path root = std::filesystem::path(TW_DATA_DIR) / "ui";
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    std::vector<engine::DataError> errors;
    const std::string shown = entry.path().string();
    auto json = engine::JsonFile::Read(entry.path(), shown, errors);
    for (const auto& e : errors) ADD_FAILURE() << e.ToString();
    if (!json) continue;
    const std::string name = "ui/" + entry.path().lexically_relative(root).replace_extension().generic_string();
    library.Add(name, std::move(*json), shown);
  }
}

}  // namespace tw::test
