/*
 * Holds global tuning values whose member initializers are the defaults, while Describe ties each
 * to its content key and, for numbers, to its bounds.
 */
#pragma once
// The designers' global choices: clock speed, day bounds, lighting, view-distance pass, music.
#include <vector>

#include "engine/assets/Field.h"
#include "game/content/ContentMedia.h"

namespace tw {

class GameData : public engine::Asset {
 public:
  // At 24, one real hour is a full game day and one real second is 24 game seconds.
  float game_time_mult = 24.0f;  // game hours per real hour
  // Both day bounds are limited to 0 to 24 separately. Nothing here requires the end to be above
  // the start, and the defaults, 6 and 2, have it below.
  float start_day_time = 6.0f;
  float end_day_time = 2.0f;

  float day_light_dir_intensity = 1.0f;
  float day_light_ambient_intensity = 1.0f;
  float night_light_dir_intensity = 0.2f;
  float night_light_ambient_intensity = 0.5f;
  bool rotate_shadows = true;

  float optim_refresh_rate = 0.5f;  // seconds
  float optim_distance_multiplier = 1.0f;
  // May be negative, unlike the other optim_ numbers.
  float optim_facing_offset = 10.0f;
  bool optim_turn_off_gameobjects = false;

  std::vector<AudioClipMedia> music_playlist;

  // The settings of the scene's TheData; null without one.
  static const GameData* Get();

  template <class F>
  static void Describe(F& f) {
    // The lower bound is above zero, which leaves out a stopped or backward clock;
    // optim_refresh_rate likewise starts at 0.01.
    f.Field("game_time_mult", &GameData::game_time_mult, {0.001, 1e5})
        .Field("start_day_time", &GameData::start_day_time, {0, 24})
        .Field("end_day_time", &GameData::end_day_time, {0, 24})
        .Field("day_light_dir_intensity", &GameData::day_light_dir_intensity, {0, 100})
        .Field("day_light_ambient_intensity", &GameData::day_light_ambient_intensity, {0, 100})
        .Field("night_light_dir_intensity", &GameData::night_light_dir_intensity, {0, 100})
        .Field("night_light_ambient_intensity", &GameData::night_light_ambient_intensity, {0, 100})
        .Field("rotate_shadows", &GameData::rotate_shadows)
        .Field("optim_refresh_rate", &GameData::optim_refresh_rate, {0.01, 60})
        .Field("optim_distance_multiplier", &GameData::optim_distance_multiplier, {0, 100})
        .Field("optim_facing_offset", &GameData::optim_facing_offset, {-10000, 10000})
        .Field("optim_turn_off_gameobjects", &GameData::optim_turn_off_gameobjects)
        .Field("music_playlist", &GameData::music_playlist);
  }
};

}  // namespace tw
