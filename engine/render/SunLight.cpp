/*
 * Turns the light's fields and its object's forward direction into a SunDesc, and registers the
 * light with the render service between creation and destruction.
 */
#include "engine/render/SunLight.h"

#include "engine/core/Runtime.h"
#include "engine/render/RenderService.h"

namespace tw::engine {

TW_REGISTER_COMPONENT(SunLight, 0)

SunDesc SunLight::Desc() const {
  SunDesc d;
  d.direction = transform().Forward();
  d.color = glm::vec3(color.r, color.g, color.b);
  d.intensity = intensity;
  d.shadow_strength = shadow_strength;
  return d;
}

void SunLight::OnCreate() {
  // Without a service yet, nothing is registered; RenderService picks up existing components when
  // it joins.
  if (RenderService* rs = runtime().GetService<RenderService>()) rs->Add(*this);
}

void SunLight::OnDestroy() {
  if (RenderService* rs = runtime().GetService<RenderService>()) rs->Remove(*this);
}

}  // namespace tw::engine
