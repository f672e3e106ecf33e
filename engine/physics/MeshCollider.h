#pragma once

#include <memory>

#include "engine/assets/Media.h"
#include "engine/physics/Collider.h"
#include "engine/physics/TriangleMesh.h"
#include "engine/render/Mesh.h"

namespace tw::engine {

// Static triangle geometry: ground, buildings, rocks. The triangles come from the mesh media
// named in data, or from a mesh built in code.
class MeshCollider : public Collider {
 public:
  Media<Mesh> mesh;

  template <class F>
  static void Describe(F& f) {
    Collider::Describe(f);
    f.Field("mesh", &MeshCollider::mesh);
  }
  ColliderShape Shape() const override;
  void SetMesh(const Mesh& source);

 private:
  // Converted once per source mesh and revision; shared with the world.
  mutable std::shared_ptr<const TriangleMesh> triangles_;
  mutable const Mesh* converted_from_ = nullptr;
  mutable uint64_t converted_id_ = 0;
  mutable uint64_t converted_revision_ = 0;
};

}  // namespace tw::engine
