#pragma once
// The game time the stations run on: the game hours one frame advances them by, nothing while
// the game is paused or the scene has no game manager (no clock runs then).
#include "engine/core/Time.h"
#include "game/core/TheGame.h"

namespace tw::station_clock {

inline bool Paused() {
  const TheGame* game = TheGame::Get();
  return !game || game->IsPaused();
}

inline float HoursThisFrame() {
  const TheGame* game = TheGame::Get();
  if (!game || game->IsPaused()) return 0.0f;
  return game->GetGameTimeSpeedPerSec() * engine::DeltaTime();
}

}  // namespace tw::station_clock
