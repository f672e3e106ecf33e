/*
 * Drives the sun, ambient light and sky through the day, and switches selectables on or off by
 * distance from the camera's focus. `OnStart` records the daytime look and jumps straight to the
 * current state; `OnFrame` fades intensities towards day or night values. `ApplyLight` writes
 * those out and `ApplyColours` derives colours from them and the hour, so the fade must come
 * first.
 */
#include "game/fx/TheRender.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderService.h"
#include "game/content/GameData.h"
#include "game/controls/TheCamera.h"
#include "game/core/PlayerData.h"
#include "game/core/TheGame.h"
#include "game/world/Selectable.h"

namespace tw {

// After the game manager (-900), whose clock it reads.
TW_REGISTER_COMPONENT(TheRender, -800)

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

const bool kResetOnShutdown = [] {
  engine::Runtime::AddShutdownHook([] { TheRender::_instance = nullptr; });
  return true;
}();

float MoveTowards(float from, float to, float step) {
  // Returning `to` itself inside the last step prevents overshoot and jitter around the goal.
  if (std::abs(to - from) <= step) return to;
  return from + (to > from ? step : -step);
}

glm::vec3 Rgb(const engine::Color& c) { return {c.r, c.g, c.b}; }
engine::Color FromRgb(glm::vec3 v, float a = 1.0f) { return {v.x, v.y, v.z, a}; }

// Ramps to 1 at peak over `rise` hours before it and back to 0 over `fall` hours after it.
float Bump(float h, float peak, float rise, float fall) {
  const float t = h < peak ? 1.0f - (peak - h) / rise : 1.0f - (h - peak) / fall;
  const float c = std::clamp(t, 0.0f, 1.0f);
  // Smooths the ramp so it starts and ends gently: 0.25 becomes about 0.16, while 0.5 stays 0.5.
  return c * c * (3.0f - 2.0f * c);
}

}  // namespace

void TheRender::OnCreate() { _instance = this; }

void TheRender::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}

bool TheRender::IsNight() const {
  const TheGame* game = TheGame::Get();
  return game && game->IsNight();
}

float TheRender::DayTime() const {
  const PlayerData* pdata = PlayerData::Get();
  // Without player data the hour counts as noon, when `DuskAmount` is 0.
  return pdata ? pdata->day_time : 12.0f;
}

float TheRender::DuskAmount(float h) {
  // Dawn runs from 4.75 to 8 and evening from 15.5 to 19.5, so they never overlap. At 5.5 the dawn
  // ramp is halfway, giving 0.5.
  return std::max(Bump(h, 6.25f, 1.5f, 1.75f), Bump(h, 17.75f, 2.25f, 1.75f));
}

// Reads how far the light has faded rather than the clock, so colours change along with it: day
// 1.0, night 0.5 and a current 0.75 give 0.5. With equal day and night intensities there is no
// fade to read, and it switches at once.
float TheRender::NightAmount() const {
  const GameData& s = TheGame::Settings();
  const float span = s.day_light_dir_intensity - s.night_light_dir_intensity;
  if (std::abs(span) < 1e-4f) return IsNight() ? 1.0f : 0.0f;
  return std::clamp((s.day_light_dir_intensity - light_intensity) / span, 0.0f, 1.0f);
}

void TheRender::OnStart() {
  const GameData& s = TheGame::Settings();
  const bool night = IsNight();
  if (engine::RenderService* rs = engine::RenderService::Find()) {
    // A copy from before the first tint. `ApplyColours` overwrites the live sky, so mixing from
    // that would pile tint upon tint each frame.
    day_sky_ = rs->sky;
    has_sky_ = true;
    dir_light = rs->ActiveSun();
  }
  if (!dir_light) dir_light = runtime().scene().FindFirst<engine::SunLight>();
  ambient_intensity = night ? s.night_light_ambient_intensity : s.day_light_ambient_intensity;
  light_intensity = night ? s.night_light_dir_intensity : s.day_light_dir_intensity;
  shadow_strength = night ? 0.0f : 1.0f;
  if (engine::SunLight* light = dir_light.Get()) {
    // The untouched rotation and colour of the sun, the base for every later turn and tint.
    start_rot = light->transform().GetRotation();
    day_sun_color_ = light->color;
  }
  ApplyLight();
  ApplyColours();
}

void TheRender::OnFrame() {
  const GameData& s = TheGame::Settings();
  const bool night = IsNight();
  // Scaled by frame time, so a fade takes equally long at any frame rate. Ambient, sun and shadow
  // share the step, and the one with the smaller gap finishes first.
  const float step = kFadeSpeed * runtime().time.delta_time;
  ambient_intensity =
      MoveTowards(ambient_intensity, night ? s.night_light_ambient_intensity : s.day_light_ambient_intensity, step);
  light_intensity = MoveTowards(light_intensity, night ? s.night_light_dir_intensity : s.day_light_dir_intensity, step);
  shadow_strength = MoveTowards(shadow_strength, night ? 0.0f : 1.0f, step);
  ApplyLight();
  ApplyColours();

  update_timer += runtime().time.delta_time;
  if (update_timer > s.optim_refresh_rate) {
    update_timer = 0.0f;
    RefreshActiveObjects();
  }
}

void TheRender::ApplyLight() {
  engine::SunLight* light = dir_light.Get();
  if (!light) {
    // Without a light of its own the scene's settings light it; only the ambient follows the hour.
    if (engine::RenderService* rs = engine::RenderService::Find()) rs->sky.ambient_intensity = ambient_intensity;
    return;
  }
  light->ambient_intensity = ambient_intensity;
  light->intensity = light_intensity;
  light->shadow_strength = shadow_strength;
  if (TheGame::Settings().rotate_shadows) {
    const glm::quat turn = glm::angleAxis(glm::radians(SunAngle(DayTime())), kUp);
    // Turns about the world's vertical axis from the starting rotation, so the sun keeps its
    // height and no error builds up over frames.
    light->transform().SetRotation(turn * start_rot);
  }
}

void TheRender::ApplyColours() {
  const float night = NightAmount();
  const float dusk = DuskAmount(DayTime());
  if (engine::SunLight* light = dir_light.Get()) {
    // Dusk warms the day colour first and night is mixed over the result, so at full night the
    // dusk tint is gone.
    const glm::vec3 warm = glm::mix(Rgb(day_sun_color_), Rgb(dawn_color), dusk);
    light->color = FromRgb(glm::mix(warm, Rgb(night_color), night));
  }
  engine::RenderService* rs = engine::RenderService::Find();
  if (!rs || !has_sky_) return;
  // Even at full dusk 40% of the day's zenith remains, and 20% of its horizon; the ground below
  // takes no dusk tint.
  const glm::vec3 zenith = glm::mix(day_sky_.zenith_color, Rgb(dusk_sky_color), dusk * 0.6f);
  const glm::vec3 horizon = glm::mix(day_sky_.horizon_color, Rgb(dusk_horizon_color), dusk * 0.8f);
  rs->sky.zenith_color = glm::mix(zenith, Rgb(night_sky_color), night);
  rs->sky.horizon_color = glm::mix(horizon, Rgb(night_horizon_color), night);
  rs->sky.ground_color = glm::mix(day_sky_.ground_color, Rgb(night_ground_color), night);
}

void TheRender::RefreshActiveObjects() {
  const TheCamera* camera = TheCamera::Get();
  // Without a camera there is no centre to measure from, so the objects keep their current state.
  if (!camera) return;
  const GameData& s = TheGame::Settings();
  const glm::vec3 centre = camera->GetTargetPosOffsetFace(s.optim_facing_offset);
  // A copy: switching an object may start or stop the components that list themselves.
  const std::vector<Selectable*> all = Selectable::GetAll();
  for (Selectable* select : all) {
    if (!select) continue;
    // A range of 40 with a multiplier of 1.5 keeps an object active within 60 units; at exactly 60
    // it is off.
    const float range = select->active_range * s.optim_distance_multiplier;
    select->SetActive(glm::distance(select->GetPosition(), centre) < range, s.optim_turn_off_gameobjects);
  }
}

}  // namespace tw
