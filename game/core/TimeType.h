#pragma once
// The two units of content timers: game hours are compared with PlayerData::GetTotalTime, game
// days with PlayerData::day.
#include "engine/assets/Enum.h"

namespace tw {

enum class TimeType {
  GameHours = 0,
  GameDays = 10,
};
TW_ENUM(TimeType, GameHours, GameDays)

}  // namespace tw
