#pragma once
// Switches a material between the blend modes the effects need (a see-through tree fades).
// Only standard lit materials switch: unlit effects, outlines and grass have their own programs
// and are left as they are. A material "has a colour" when its surface takes the material's
// colour, which is every material except grass (its blades take theirs from its look).
#include "engine/render/Material.h"

namespace tw {

using engine::BlendMode;

class MaterialTool {
 public:
  static constexpr const char* kAlphaTest = "_ALPHATEST_ON";
  static constexpr const char* kAlphaBlend = "_ALPHABLEND_ON";
  static constexpr const char* kAlphaPremultiply = "_ALPHAPREMULTIPLY_ON";

  // The blend, its keywords and its render queue (the blend mode's own for Opaque).
  static void ChangeRenderMode(engine::Material* standard_shader_material, BlendMode blend_mode);
  static bool IsStandard(const engine::Material* material);
  static bool HasColor(const engine::Material* material);
};

}  // namespace tw
