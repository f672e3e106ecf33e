#pragma once
// What every generated grass mesh shares: its vertex attributes and its bounds.
#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

namespace tw::grass {

inline constexpr glm::vec3 kNormal{0.0f, 1.0f, 0.0f};
inline constexpr glm::vec4 kTangent{-1.0f, 0.0f, 0.0f, -1.0f};
// Room in the bounds for the blades a grass material grows on the flat mesh, so a patch is not
// culled while its blades are still on screen.
inline constexpr float kBladeRoom = 1.0f;

inline void AddVertex(engine::Mesh& m, glm::vec3 pos, glm::vec2 uv) {
  m.positions.push_back(pos);
  m.normals.push_back(kNormal);
  m.tangents.push_back(kTangent);
  m.uvs.push_back(uv);
}

inline void FinishBounds(engine::Mesh& m) {
  m.RecalculateBounds();
  if (m.positions.empty()) return;
  m.bounds.min -= glm::vec3(kBladeRoom, 0.0f, kBladeRoom);
  m.bounds.max += glm::vec3(kBladeRoom);
}

}  // namespace tw::grass
