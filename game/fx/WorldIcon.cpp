#include "game/fx/WorldIcon.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/render/Camera.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIRect.h"
#include "game/controls/TheCamera.h"

namespace tw {

bool WorldIcon::Place(engine::UIRect& rect, glm::vec3 world, float world_size) {
  const engine::Camera* camera = TheCamera::GetCamera();
  const engine::UICanvas* canvas = engine::UICanvas::Of(rect.object());
  if (!camera || !canvas) return false;
  const glm::vec3 screen = camera->WorldToScreenPoint(world);
  if (screen.z <= camera->near_clip) return false;
  rect.anchor_min = rect.anchor_max = glm::vec2(0.0f);
  rect.anchored_position = canvas->ScreenToCanvas(glm::vec2(screen));
  if (world_size > 0.0f) {
    // Pixels per world unit at that depth, from the vertical field of view.
    const float focal = static_cast<float>(camera->Viewport().y) * 0.5f / std::tan(glm::radians(camera->fov) * 0.5f);
    const float pixels = world_size * focal / screen.z;
    const float units = pixels / canvas->ScaleFactor();
    rect.size_delta = glm::vec2(units);
  }
  return true;
}

std::optional<glm::vec3> WorldIcon::ScreenToWorld(glm::vec2 pixel, float depth) {
  const engine::Camera* camera = TheCamera::GetCamera();
  if (!camera) return std::nullopt;
  const engine::Ray ray = camera->ScreenPointToRay(pixel);
  // Along the ray to the plane `depth` in front of the camera, not `depth` along the ray.
  const glm::vec3 forward = camera->transform().Forward();
  const float along = glm::dot(ray.direction, forward);
  return ray.origin + ray.direction * (depth / (along > 1e-3f ? along : 1.0f));
}

}  // namespace tw
