/*
 * Supplies a mesh collider's triangles, converting the source mesh only when it differs from the
 * one converted last.
 */
#include "engine/physics/MeshCollider.h"

#include <spdlog/spdlog.h>

#include "engine/assets/Field.h"
#include "engine/core/Object.h"

namespace tw::engine {

ColliderShape MeshCollider::Shape() const {
  const Mesh* source = mesh.get();
  if (!source) {
    triangles_.reset();
    converted_from_ = nullptr;
    return ColliderShape::Mesh(nullptr);
  }
  // The address alone is not enough: another mesh may later sit at the same one, which the id
  // tells apart, and the revision tells of changes to the same mesh.
  if (!triangles_ || converted_from_ != source || converted_id_ != source->Id() ||
      converted_revision_ != source->Revision()) {
    // Triangles that point past the vertices are left out; say so once per mesh version.
    if (std::string problem = source->Validate(); !problem.empty()) {
      spdlog::warn("MeshCollider on \"{}\": mesh \"{}\" {}", object().name, mesh.path.empty() ? source->name : mesh.path,
                   problem);
    }
    // A new object each time, as shapes handed out earlier may still share the old triangles.
    auto t = std::make_shared<TriangleMesh>();
    t->vertices = source->positions;
    t->indices = source->indices;
    triangles_ = std::move(t);
    converted_from_ = source;
    converted_id_ = source->Id();
    converted_revision_ = source->Revision();
  }
  return ColliderShape::Mesh(triangles_);
}

void MeshCollider::SetMesh(const Mesh& source) {
  mesh.path.clear();
  // The collider keeps its own copy, so later edits to source do not reach it.
  mesh.ptr = std::make_shared<Mesh>(source);
  Refresh();
}

}  // namespace tw::engine

using tw::engine::MeshCollider;
TW_REGISTER_COMPONENT(MeshCollider, 0)
