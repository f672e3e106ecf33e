/*
 * Builds lighting variants of one shader pair on demand, each in the array slot given by its
 * index. Get and Check both go through Build, which marks the slot as tried.
 */
#include "engine/render/GLProgramVariants.h"

#include <spdlog/spdlog.h>

namespace tw::engine {

bool GLProgramVariants::Build(int index, std::string* error) {
  // Set before the result is known, so a failing variant is not compiled and logged again on every
  // draw.
  tried_[static_cast<size_t>(index)] = true;
  const glsl::LitVariant v = glsl::LitVariant::At(index);
  return programs_[static_cast<size_t>(index)].Build(name_, glsl::Variant(vertex_, v).c_str(),
                                                      glsl::Variant(fragment_, v).c_str(), error);
}

GLProgram* GLProgramVariants::Get(glsl::LitVariant v) {
  const int index = v.Index();
  GLProgram& p = programs_[static_cast<size_t>(index)];
  if (!tried_[static_cast<size_t>(index)]) {
    std::string error;
    if (!Build(index, &error)) spdlog::error("render: {} (variant {}): {}", name_, index, error);
  }
  // An untried slot was built just above, so 0 here means the build failed.
  return p.Id() != 0 ? &p : nullptr;
}

bool GLProgramVariants::Check(std::string* error) {
  glsl::LitVariant all;
  all.cheap = all.soft_shadows = all.textured = true;
  all.point_lights = glsl::LitVariant::kMaxLights;
  for (int index : {0, all.Index()})
    if (!tried_[static_cast<size_t>(index)] && !Build(index, error)) return false;
  return true;
}

}  // namespace tw::engine
