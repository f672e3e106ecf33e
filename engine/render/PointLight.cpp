/*
 * Joins a light to the frames: creation and destruction enter it in and strike it from the
 * RenderService's list, and Desc() takes a fresh copy of its position and fields when asked.
 */
#include "engine/render/PointLight.h"

#include "engine/core/Runtime.h"
#include "engine/render/RenderService.h"

namespace tw::engine {

TW_REGISTER_COMPONENT(PointLight, 0)

PointLightDesc PointLight::Desc() const {
  PointLightDesc d;
  d.position = transform().GetPosition();
  d.color = glm::vec3(color.r, color.g, color.b);
  d.intensity = intensity;
  d.range = range;
  return d;
}

void PointLight::OnCreate() {
  if (RenderService* rs = runtime().GetService<RenderService>()) rs->Add(*this);
}

void PointLight::OnDestroy() {
  if (RenderService* rs = runtime().GetService<RenderService>()) rs->Remove(*this);
}

}  // namespace tw::engine
