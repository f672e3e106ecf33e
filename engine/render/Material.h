#pragma once
// How a surface looks: a colour, an optional texture and how it blends. Plain data: copy a
// material to vary it per object (see-through obstacles, build previews); draws that share a
// mesh and a material instance batch together.
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/Enum.h"
#include "engine/render/GrassLook.h"
#include "engine/render/Texture.h"

namespace tw::engine {

enum class BlendMode {
  Opaque = 0,
  Cutout = 1,       // opaque where alpha >= alpha_cutoff, nothing elsewhere
  Fade = 2,         // alpha blended, everything fades (ghosts, see-through obstacles)
  Transparent = 3,  // premultiplied: like glass, lighting stays while the surface fades
};
TW_ENUM(BlendMode, Opaque, Cutout, Fade, Transparent)

// The program a material is drawn with.
enum class MaterialShader {
  Standard = 0,  // the mesh's own triangles, lit
  Grass = 1,     // blades grown on the mesh's vertices (GrassLook), lit like the rest
};
TW_ENUM(MaterialShader, Standard, Grass)

// Draw order ranks, as render queues.
inline constexpr int kQueueBackground = 1000;
inline constexpr int kQueueGeometry = 2000;
inline constexpr int kQueueAlphaTest = 2450;
inline constexpr int kQueueTransparent = 3000;
inline constexpr int kQueueOverlay = 4000;
// Queues above this are drawn after the opaque world, back to front.
inline constexpr int kQueueLastOpaque = 2500;

struct Material {
  std::string name;
  glm::vec4 color{1.0f};                    // sRGB, straight alpha
  std::shared_ptr<const Texture> texture;   // multiplied with color; none reads as white
  glm::vec2 uv_scale{1.0f};                 // texture tiling
  glm::vec2 uv_offset{0.0f};
  BlendMode blend = BlendMode::Opaque;
  int render_queue = -1;  // -1: the blend mode's own (2000, 2450, 3000, 3000)
  float alpha_cutoff = 0.5f;
  bool unlit = false;         // colour as is, no sun or shadow: effects, icons in the world
  bool double_sided = false;  // leaves, flat signs
  // Hover outlines: the mesh is drawn grown along its normals by outline_width (world units)
  // and seen from inside, so only a rim around the silhouette shows.
  bool outline = false;
  float outline_width = 0.04f;
  MaterialShader shader = MaterialShader::Standard;
  GrassLook grass;  // read by the Grass shader only
  // Named switches the game sets on materials; the renderer reads none of them.
  std::vector<std::string> keywords;

  int RenderQueue() const;
  bool IsTransparentQueue() const { return RenderQueue() > kQueueLastOpaque; }

  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const;
};

}  // namespace tw::engine
