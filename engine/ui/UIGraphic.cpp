/*
 * Multiplies colour, tint and optional material colour per channel; group opacity then scales
 * alpha alone.
 */
#include "engine/ui/UIGraphic.h"

namespace tw::engine {

TW_REGISTER_COMPONENT(UIGraphic, 0)

glm::vec4 UIGraphic::DrawColor(float alpha) const {
  glm::vec4 c = color.vec() * tint.vec();
  if (material) c *= material->color;
  c.a *= alpha;
  return c;
}

}  // namespace tw::engine
