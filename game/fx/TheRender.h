#pragma once
// The day and the night of a scene, and the pass that switches far objects off. One per scene.
//
// The scene's sun turns about the vertical with the hour (noon is where the designers put it)
// and its intensity, the ambient light and the shadows move towards their day or night values
// (GameData) at 0.2 a second, so dusk and dawn fade over a few seconds rather than snap. The
// sun's colour and the sky follow the hour too: warm near sunrise and sunset, moonlit blue at
// night, in step with the fading light.
//
// Every optim_refresh_rate seconds every selectable is switched on or off by its distance to
// the point ahead of the camera's target (Selectable::SetActive), so far farms cost nothing.
#include <glm/gtc/quaternion.hpp>

#include "engine/assets/Field.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/SkyDesc.h"
#include "engine/render/SunLight.h"

namespace tw {

class TheRender : public engine::Component {
 public:
  static constexpr float kFadeSpeed = 0.2f;  // intensity units per second

  // ---- designer colours of the hours (the day's are the scene's own)
  engine::Color dawn_color{1.0f, 0.68f, 0.42f};      // the sun near sunrise and sunset
  engine::Color night_color{0.62f, 0.72f, 1.0f};     // moonlight
  engine::Color dusk_sky_color{0.42f, 0.45f, 0.70f};
  engine::Color dusk_horizon_color{0.98f, 0.70f, 0.48f};
  engine::Color night_sky_color{0.07f, 0.10f, 0.22f};
  engine::Color night_horizon_color{0.16f, 0.21f, 0.36f};
  engine::Color night_ground_color{0.20f, 0.22f, 0.28f};

  // ---- found before the first frame, and run-time state
  engine::Ref<engine::SunLight> dir_light;
  glm::quat start_rot{1.0f, 0.0f, 0.0f, 0.0f};
  float update_timer = 0.0f;
  float ambient_intensity = 1.0f;  // as now lit
  float light_intensity = 1.0f;
  float shadow_strength = 1.0f;

  static TheRender* Get() { return _instance; }
  static inline TheRender* _instance = nullptr;

  // The sun's turn about the vertical at that hour, degrees.
  static float SunAngle(float day_time) { return day_time * 360.0f / 24.0f + 180.0f; }
  // 0 by day, 1 at night, following the fading light.
  float NightAmount() const;
  // 1 near sunrise and sunset, 0 in the middle of the day and of the night.
  static float DuskAmount(float day_time);

  // The camera-distance pass over every selectable; run every optim_refresh_rate seconds.
  void RefreshActiveObjects();

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;

  template <class F>
  static void Describe(F& f) {
    f.Field("dawn_color", &TheRender::dawn_color)
        .Field("night_color", &TheRender::night_color)
        .Field("dusk_sky_color", &TheRender::dusk_sky_color)
        .Field("dusk_horizon_color", &TheRender::dusk_horizon_color)
        .Field("night_sky_color", &TheRender::night_sky_color)
        .Field("night_horizon_color", &TheRender::night_horizon_color)
        .Field("night_ground_color", &TheRender::night_ground_color);
  }

 private:
  void ApplyLight();
  void ApplyColours();
  bool IsNight() const;
  float DayTime() const;

  engine::Color day_sun_color_;
  engine::SkyDesc day_sky_;
  bool has_sky_ = false;
};

}  // namespace tw
