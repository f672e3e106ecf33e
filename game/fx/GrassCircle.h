#pragma once
// A flat disc of ground grass around its object: rings `spacing` apart on `precision` spokes,
// made at creation and given to the object's mesh renderer, whose grass material grows the
// blades. See GrassMesh for a rectangle.
#include <memory>

#include "engine/assets/Field.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace tw {

class GrassCircle : public engine::Component {
 public:
  float radius = 1.0f;
  float spacing = 1.0f;
  int precision = 10;

  engine::Ref<engine::MeshRenderer> render;
  engine::Ref<engine::MeshRenderer> mesh;

  std::shared_ptr<engine::Mesh> CreateMesh() const;
  void RefreshMesh();

  void OnCreate() override;

  template <class F>
  static void Describe(F& f) {
    f.Field("radius", &GrassCircle::radius, {0, 10000})
        .Field("spacing", &GrassCircle::spacing, {0, 10000})
        .Field("precision", &GrassCircle::precision, {-1, 100000});
  }
};

}  // namespace tw
