#pragma once
#include <cstdint>

#include <glm/glm.hpp>

namespace tw::engine {

class Mesh;
struct Material;

// One submitted draw. The mesh and material must stay alive until the frame ends.
struct DrawItem {
  const Mesh* mesh = nullptr;
  const Material* material = nullptr;
  glm::mat4 world{1.0f};
  uint32_t submesh = 0;
  bool cast_shadows = true;
  bool receive_shadows = true;
};

}  // namespace tw::engine
