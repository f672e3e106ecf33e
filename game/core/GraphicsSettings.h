#pragma once
// The player's graphics quality for the whole game: kept in the preferences under
// "graphics_quality" ("low", "medium", "high"), picked from the renderer at the first start
// (a software renderer gets low), and applied to the running renderer at once. The options
// panel changes it with Set; `--quality` overrides it for one run.
#include <optional>

#include "engine/render/GraphicsQuality.h"

namespace tw {

class GraphicsSettings {
 public:
  static constexpr const char* kPrefKey = "graphics_quality";

  // At the start of a windowed run, once the renderer exists: the command line's level, else
  // the saved one, else the renderer's (saved then). A saved value that is no level is
  // logged and replaced. Headless runs draw nothing and change nothing.
  static void Start(std::optional<engine::GraphicsQuality> command_line);
  // Saves the level and applies it to the current runtime's renderer now.
  static void Set(engine::GraphicsQuality quality);
  // The level in use (high before Start).
  static engine::GraphicsQuality Get();
};

}  // namespace tw
