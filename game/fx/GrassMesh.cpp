/*
 * Builds the flat grid once at creation and hands it to the mesh renderer on the same object. A
 * later change to width, height or spacing shows only after another `RefreshMesh`.
 */
#include "game/fx/GrassMesh.h"

#include "engine/core/Object.h"
#include "game/core/RoundHalfEven.h"
#include "game/fx/GrassGeometry.h"

namespace tw {

TW_REGISTER_COMPONENT(GrassMesh, 0)

void GrassMesh::OnCreate() {
  render = GetComponent<engine::MeshRenderer>();
  mesh = render;
  RefreshMesh();
}

void GrassMesh::RefreshMesh() {
  if (engine::MeshRenderer* holder = mesh.Get()) holder->SetMesh(CreateMesh());
}

std::shared_ptr<engine::Mesh> GrassMesh::CreateMesh() const {
  auto m = std::make_shared<engine::Mesh>(kMeshName);
  // A side or spacing under 0.01 gives an empty mesh, which also keeps the divisions below away
  // from zero.
  if (width < kMinSize || height < kMinSize || spacing < kMinSize) return m;
  const int cols = RoundToInt(width / spacing);
  const int rows = RoundToInt(height / spacing);
  const auto index = [cols](int i, int j) { return static_cast<uint32_t>(i * (cols + 1) + j); };
  for (int i = 0; i <= rows; ++i)
    for (int j = 0; j <= cols; ++j) {
      const float x = static_cast<float>(j) * spacing;
      const float z = static_cast<float>(i) * spacing;
      grass::AddVertex(*m, {x - width / 2.0f, 0.0f, z - height / 2.0f}, {x / width, z / height});
    }
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < cols; ++j) {
      const uint32_t a = index(i, j), b = index(i, j + 1), d = index(i + 1, j), e = index(i + 1, j + 1);
      // Both triangles are wound so that their edge cross product points to +y, agreeing with
      // `kNormal`; swapping two indices would turn a triangle's face downwards.
      m->indices.insert(m->indices.end(), {a, e, b, a, d, e});
    }
  grass::FinishBounds(*m);
  return m;
}

}  // namespace tw
