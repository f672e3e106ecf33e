#pragma once
// A flat rectangle of ground grass, width along x and height along z, centred on its object: a
// grid of vertices `spacing` apart, made at creation and given to the object's mesh renderer,
// whose grass material grows the blades. See GrassCircle for a disc.
#include <memory>

#include "engine/assets/Field.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace tw {

class GrassMesh : public engine::Component {
 public:
  static constexpr const char* kMeshName = "GrassMesh";
  static constexpr float kMinSize = 0.01f;

  float width = 1.0f;
  float height = 1.0f;
  float spacing = 1.0f;

  engine::Ref<engine::MeshRenderer> render;  // found at creation
  engine::Ref<engine::MeshRenderer> mesh;    // the mesh holder: the same renderer

  std::shared_ptr<engine::Mesh> CreateMesh() const;
  void RefreshMesh();

  void OnCreate() override;

  template <class F>
  static void Describe(F& f) {
    f.Field("width", &GrassMesh::width, {0, 10000})
        .Field("height", &GrassMesh::height, {0, 10000})
        .Field("spacing", &GrassMesh::spacing, {0, 10000});
  }
};

}  // namespace tw
