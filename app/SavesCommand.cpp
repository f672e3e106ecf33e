// `tillwork saves [--save-dir DIR]`: one line per save in the folder, by name, with its day,
// hour and the date it was last saved; the last save is marked, and a save that reads only from
// its backup (missing or damaged) says so. A save that reads not even from its backup says so
// too and the listing goes on. Nothing in the folder changes.
#include <cmath>
#include <cstdio>
#include <algorithm>

#include "app/Commands.h"
#include "engine/core/Log.h"
#include "engine/platform/LocalTime.h"
#include "game/core/PlayerData.h"
#include "game/core/SaveSystem.h"

namespace tw::app {

namespace {

std::string HourText(float day_time) {
  if (!(day_time >= 0.0f && day_time < 24.0f)) return fmt::format("{}", day_time);
  const int minutes = static_cast<int>(day_time * 60.0f);
  return fmt::format("{:02}:{:02}", minutes / 60, minutes % 60);
}

}  // namespace

CommandRun SetupSaves(CLI::App& /*sub*/) {
  return [](const RunOptions& options) {
    engine::Log::Init("", /*quiet_console=*/true);
    SaveSystem::Open(options.SaveDir(), options.PrefsFile());
    std::vector<std::string> names = SaveSystem::GetAllSave();
    std::sort(names.begin(), names.end());
    if (names.empty()) {
      std::printf("no saves in %s\n", SaveSystem::Folder().c_str());
      return 0;
    }
    const std::string last = SaveSystem::GetLastSave();
    size_t width = 4;
    for (const auto& name : names) width = std::max(width, name.size());
    std::printf("  %-*s  %5s  %5s  %s\n", static_cast<int>(width), "NAME", "DAY", "TIME", "LAST SAVE");
    for (const auto& name : names) {
      const char* mark = name == last ? "*" : " ";
      bool from_backup = false;
      std::unique_ptr<PlayerData> data = SaveSystem::ReadSave(name, from_backup);
      if (!data) {
        std::printf("%s %-*s  does not read\n", mark, static_cast<int>(width), name.c_str());
        continue;
      }
      const std::string saved = engine::LocalTime::FromTicks(data->last_save.ticks).ToString();
      std::printf("%s %-*s  %5d  %5s  %s%s\n", mark, static_cast<int>(width), name.c_str(), data->day,
                  HourText(data->day_time).c_str(), saved.c_str(), from_backup ? "  (from its backup)" : "");
    }
    return 0;
  };
}

}  // namespace tw::app
