#pragma once
// Draws a mesh with the object's world transform while the object is active. Material slot i
// draws submesh i; extra slots draw the last submesh again (a second pass), and a mesh with
// no material shows in the default grey. Designers write:
//   {"component": "MeshRenderer", "mesh": "cube", "materials": ["color:#8a5a2b"]}
#include <memory>
#include <vector>

#include "engine/assets/Field.h"
#include "engine/assets/Media.h"
#include "engine/core/Component.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace tw::engine {

class MeshRenderer : public Component {
 public:
  Media<Mesh> mesh;
  std::vector<Media<Material>> materials;
  bool cast_shadows = true;
  bool receive_shadows = true;

  template <class F>
  static void Describe(F& f) {
    f.Field("mesh", &MeshRenderer::mesh)
        .Field("materials", &MeshRenderer::materials)
        .Field("cast_shadows", &MeshRenderer::cast_shadows)
        .Field("receive_shadows", &MeshRenderer::receive_shadows);
  }

  Mesh* GetMesh() const { return mesh.get(); }
  // Prefer this to assigning `mesh`: the render service, which passes over renderers out of
  // view by where they last stood, learns of the new shape at once rather than within 16 frames.
  void SetMesh(std::shared_ptr<Mesh> m);
  size_t MaterialCount() const { return materials.size(); }
  Material* GetMaterial(size_t slot = 0) const;
  // Replaces one slot (growing the list when needed); share a material between renderers to
  // keep them in one batch, give each its own copy to vary it alone.
  void SetMaterial(std::shared_ptr<Material> m, size_t slot = 0);
  // The mesh's box in world space (empty without a mesh).
  Bounds WorldBounds() const;

  void OnCreate() override;
  void OnDestroy() override;

 private:
  friend class RenderService;
  int slot_ = -1;  // place in the render service's list
};

}  // namespace tw::engine
