#pragma once
// The content of the running game: the asset database loaded from data/content, shared by every
// scene of the run. The first request loads it and logs each problem once; the broken assets are
// left out. Reset when the runtime shuts down.
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TemplateLibrary.h"

namespace tw {

class ContentLibrary {
 public:
  // The folder holding content/, templates/, media/...; TW_DATA_DIR unless set (--data).
  static void SetDataDir(const std::string& data_dir);
  static const std::string& DataDir();

  // Loads on first use.
  static engine::AssetDatabase& Get();
  static bool IsLoaded();
  static void Reset();

  // Lets templates and scenes of that library name content assets, and content name its
  // templates. Whoever sets up a runtime's TemplateLibrary calls this before loading a scene.
  static void Attach(engine::TemplateLibrary& templates);
};

}  // namespace tw
