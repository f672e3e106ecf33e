#pragma once
// A light at its object's position that fades out at its range (torches, camp fires). Any number
// may be active; each frame is lit by the nearest few to the camera (PointLights::kMax).
//   {"component": "PointLight", "color": "#FFB366", "intensity": 1.6, "range": 7}
#include "engine/assets/Field.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/PointLightDesc.h"

namespace tw::engine {

class PointLight : public Component {
 public:
  Color color{1.0f, 0.75f, 0.45f};
  float intensity = 1.0f;
  float range = 6.0f;

  template <class F>
  static void Describe(F& f) {
    f.Field("color", &PointLight::color)
        .Field("intensity", &PointLight::intensity, {0, 100})
        .Field("range", &PointLight::range, {0.01, 1000});
  }

  PointLightDesc Desc() const;

  void OnCreate() override;
  void OnDestroy() override;
};

}  // namespace tw::engine
