/*
 * Changes a material's blend mode, keywords and render queue together so they stay in step. The
 * two predicates are null-safe, and `ChangeRenderMode` leaves whatever `IsStandard` rejects
 * untouched.
 */
#include "game/fx/MaterialTool.h"

namespace tw {

namespace {

void Keyword(engine::Material& m, const char* keyword, bool on) {
  if (on)
    m.EnableKeyword(keyword);
  else
    m.DisableKeyword(keyword);
}

}  // namespace

bool MaterialTool::HasColor(const engine::Material* material) {
  return material && material->shader == engine::MaterialShader::Standard;
}

bool MaterialTool::IsStandard(const engine::Material* material) {
  return HasColor(material) && !material->unlit && !material->outline;
}

void MaterialTool::ChangeRenderMode(engine::Material* m, BlendMode mode) {
  if (!IsStandard(m)) return;
  m->blend = mode;
  // Each keyword is set on or off explicitly, so the previous mode's keyword cannot remain; Opaque
  // matches none of the three and clears them all.
  Keyword(*m, kAlphaTest, mode == BlendMode::Cutout);
  Keyword(*m, kAlphaBlend, mode == BlendMode::Fade);
  Keyword(*m, kAlphaPremultiply, mode == BlendMode::Transparent);
  switch (mode) {
    case BlendMode::Opaque: m->render_queue = -1; break;
    case BlendMode::Cutout: m->render_queue = engine::kQueueAlphaTest; break;
    case BlendMode::Fade:
    case BlendMode::Transparent: m->render_queue = engine::kQueueTransparent; break;
  }
}

}  // namespace tw
