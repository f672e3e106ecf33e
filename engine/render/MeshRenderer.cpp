/*
 * Ties a renderer to the render service and looks after its mesh, materials and world box. It
 * joins the service on creation and leaves on destruction; without a service both steps do
 * nothing.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Runtime.h"
#include "engine/render/RenderService.h"

namespace tw::engine {

TW_REGISTER_COMPONENT(MeshRenderer, 0)

void MeshRenderer::SetMesh(std::shared_ptr<Mesh> m) {
  mesh = {m ? m->name : "", std::move(m)};
  // Not in the service's list, so there is nothing to remeasure.
  if (slot_ < 0) return;
  if (RenderService* rs = runtime().GetService<RenderService>()) rs->Remeasure(*this);
}

Material* MeshRenderer::GetMaterial(size_t slot) const { return slot < materials.size() ? materials[slot].get() : nullptr; }

void MeshRenderer::SetMaterial(std::shared_ptr<Material> m, size_t slot) {
  if (slot >= materials.size()) materials.resize(slot + 1);
  materials[slot] = {m ? m->name : "", std::move(m)};
}

Bounds MeshRenderer::WorldBounds() const {
  Bounds out;
  if (!mesh || mesh->bounds.IsEmpty()) return out;
  const glm::mat4& world = transform().LocalToWorld();
  const Bounds& b = mesh->bounds;
  // Bits 0, 1 and 2 of i choose max or min per axis: 5 takes max.x, min.y, max.z. Rotation can
  // make any corner the outermost.
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 corner{(i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y, (i & 4) ? b.max.z : b.min.z};
    out.Grow(glm::vec3(world * glm::vec4(corner, 1.0f)));
  }
  return out;
}

void MeshRenderer::OnCreate() {
  if (RenderService* rs = runtime().GetService<RenderService>()) rs->Add(*this);
}

void MeshRenderer::OnDestroy() {
  if (RenderService* rs = runtime().GetService<RenderService>()) rs->Remove(*this);
}

}  // namespace tw::engine
