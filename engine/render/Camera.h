#pragma once
// A perspective camera looking along its object's forward (+Z). The first active camera is the
// one the frame is drawn from.
#include "engine/assets/Field.h"
#include "engine/core/Component.h"
#include "engine/render/CameraDesc.h"

namespace tw::engine {

class Camera : public Component {
 public:
  float fov = 60.0f;  // vertical, degrees
  float near_clip = 0.3f;
  float far_clip = 1000.0f;

  template <class F>
  static void Describe(F& f) {
    f.Field("fov", &Camera::fov, {1, 179}).Field("near_clip", &Camera::near_clip, {0.001, 10000}).Field("far_clip", &Camera::far_clip, {0.01, 1e6});
  }

  // The camera the current runtime draws from, or null.
  static Camera* Main();

  CameraDesc Desc() const;
  glm::ivec2 Viewport() const;  // the screen it draws to, in pixels
  // Pixels from the top-left, as the pointer reports them.
  Ray ScreenPointToRay(glm::vec2 pixel) const { return Desc().ScreenPointToRay(pixel, Viewport()); }
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const { return Desc().WorldToScreenPoint(world, Viewport()); }

  void OnCreate() override;
  void OnDestroy() override;
};

}  // namespace tw::engine
