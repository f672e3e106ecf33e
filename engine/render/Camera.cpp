/*
 * Ties a camera component to the render service: it registers on creation, unregisters on
 * destruction, and packs its transform and lens settings into a CameraDesc on request.
 */
#include "engine/render/Camera.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderService.h"

namespace tw::engine {

TW_REGISTER_COMPONENT(Camera, 0)

Camera* Camera::Main() {
  // When a service exists its answer is final, even if null; the scene search serves only runs
  // without one.
  if (RenderService* rs = RenderService::Find()) return rs->ActiveCamera();
  Runtime* rt = Runtime::CurrentOrNull();
  return rt ? rt->scene().FindFirst<Camera>() : nullptr;
}

CameraDesc Camera::Desc() const {
  // aspect keeps its default of 0, so the projection follows the viewport.
  CameraDesc d;
  d.position = transform().GetPosition();
  d.rotation = transform().GetRotation();
  d.fov_y = fov;
  d.near_clip = near_clip;
  d.far_clip = far_clip;
  return d;
}

glm::ivec2 Camera::Viewport() const {
  if (RenderService* rs = RenderService::Find()) return rs->Viewport();
  return RenderService::kDefaultViewport;
}

void Camera::OnCreate() {
  if (RenderService* rs = runtime().GetService<RenderService>()) rs->Add(*this);
}

void Camera::OnDestroy() {
  if (RenderService* rs = runtime().GetService<RenderService>()) rs->Remove(*this);
}

}  // namespace tw::engine
