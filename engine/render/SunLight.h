#pragma once
// The scene's directional light: it shines along its object's forward (+Z). While one is
// active it sets the sun and the ambient intensity; otherwise the scene's lighting settings do.
#include "engine/assets/Field.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/SunDesc.h"

namespace tw::engine {

class SunLight : public Component {
 public:
  Color color{1.0f, 0.95f, 0.85f};
  float intensity = 1.0f;
  float shadow_strength = 1.0f;  // 0: no shadows
  float ambient_intensity = 1.0f;

  template <class F>
  static void Describe(F& f) {
    f.Field("color", &SunLight::color)
        .Field("intensity", &SunLight::intensity, {0, 100})
        .Field("shadow_strength", &SunLight::shadow_strength, {0, 1})
        .Field("ambient_intensity", &SunLight::ambient_intensity, {0, 100});
  }

  SunDesc Desc() const;

  void OnCreate() override;
  void OnDestroy() override;
};

}  // namespace tw::engine
