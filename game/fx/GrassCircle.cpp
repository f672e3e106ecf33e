/*
 * Builds a flat disc mesh around the local origin and hands it to the object's MeshRenderer.
 * Vertices lie on spokes cut by evenly spaced rings, with one shared centre, and the triangles
 * then join neighbouring spokes.
 */
#include "game/fx/GrassCircle.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/core/Object.h"
#include "game/core/RoundHalfEven.h"
#include "game/fx/GrassGeometry.h"
#include "game/fx/GrassMesh.h"

namespace tw {

TW_REGISTER_COMPONENT(GrassCircle, 0)

void GrassCircle::OnCreate() {
  render = GetComponent<engine::MeshRenderer>();
  mesh = render;
  RefreshMesh();
}

void GrassCircle::RefreshMesh() {
  if (engine::MeshRenderer* holder = mesh.Get()) holder->SetMesh(CreateMesh());
}

std::shared_ptr<engine::Mesh> GrassCircle::CreateMesh() const {
  auto m = std::make_shared<engine::Mesh>(GrassMesh::kMeshName);
  // Bad sizes yield an empty mesh and never reach the divisions below.
  if (precision <= 0 || radius < GrassMesh::kMinSize || spacing < GrassMesh::kMinSize) return m;
  // Spacing is a wish: radius 1 with spacing 0.3 rounds 3.33 to 3 rings, each 0.333 apart.
  const int rings = std::max(RoundToInt(radius / spacing), 1);
  grass::AddVertex(*m, glm::vec3(0.0f), {0.5f, 0.5f});
  // precision + 1 spokes: the last repeats the first, so the texture's seam has vertices of its own.
  for (int s = 0; s <= precision; ++s) {
    const float angle = glm::radians(static_cast<float>(s) * 360.0f / static_cast<float>(precision));
    const glm::vec3 dir(std::cos(angle), 0.0f, std::sin(angle));
    for (int k = 0; k < rings; ++k) {
      const glm::vec3 p = dir * (static_cast<float>(k + 1) / static_cast<float>(rings) * radius);
      const glm::vec2 uv(std::clamp(p.x / (2.0f * radius) + 0.5f, 0.0f, 1.0f),
                         std::clamp(p.z / (2.0f * radius) + 0.5f, 0.0f, 1.0f));
      grass::AddVertex(*m, p, uv);
    }
  }
  // Index 0 is the centre. With 3 rings, spoke 2 and ring 1 give 1 + 6 + 1 = 8, matching the order
  // of insertion above.
  const auto v = [rings](int s, int k) { return static_cast<uint32_t>(1 + s * rings + k); };
  for (int s = 0; s < precision; ++s) {
    // The winding here and below makes the faces point up, towards +y.
    m->indices.insert(m->indices.end(), {0u, v(s + 1, 0), v(s, 0)});
    for (int k = 1; k < rings; ++k)
      m->indices.insert(m->indices.end(),
                        {v(s, k - 1), v(s + 1, k - 1), v(s, k), v(s + 1, k - 1), v(s + 1, k), v(s, k)});
  }
  grass::FinishBounds(*m);
  return m;
}

}  // namespace tw
