/*
 * Settles a run's folders: a path given in the options wins, an empty one falls back to its
 * default.
 */
#include "app/RunOptions.h"

#include "engine/platform/DataFolder.h"
#include "engine/platform/Prefs.h"
#include "BuildPaths.h"

namespace tw::app {

std::filesystem::path RunOptions::DataDir() const { return data_dir.empty() ? std::filesystem::path(TW_DATA_DIR) : data_dir; }

std::filesystem::path RunOptions::SaveDir() const {
  return save_dir.empty() ? engine::DataFolder::DefaultPath() : save_dir;
}

// A save_dir of "mysaves" gives "mysaves/prefs.json".
std::filesystem::path RunOptions::PrefsFile() const {
  return save_dir.empty() ? engine::Prefs::DefaultPath() : save_dir / "prefs.json";
}

}  // namespace tw::app
