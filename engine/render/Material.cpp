/*
 * Works out a material's place in the draw order and keeps its list of named switches free of
 * repeats.
 */
#include "engine/render/Material.h"

namespace tw::engine {

int Material::RenderQueue() const {
  // A rank set by hand wins over the blend mode: a Fade material given 2450 is not in the
  // transparent queue.
  if (render_queue >= 0) return render_queue;
  switch (blend) {
    case BlendMode::Opaque: return kQueueGeometry;
    case BlendMode::Cutout: return kQueueAlphaTest;
    case BlendMode::Fade:
    case BlendMode::Transparent: return kQueueTransparent;
  }
  return kQueueGeometry;
}

void Material::EnableKeyword(std::string_view keyword) {
  if (!IsKeywordEnabled(keyword)) keywords.emplace_back(keyword);
}

void Material::DisableKeyword(std::string_view keyword) {
  std::erase_if(keywords, [&](const std::string& k) { return k == keyword; });
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
  return std::find(keywords.begin(), keywords.end(), keyword) != keywords.end();
}

}  // namespace tw::engine
