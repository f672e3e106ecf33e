#include "engine/render/DrawQueue.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/render/Frustum.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace tw::engine {
namespace {

struct Sphere {
  glm::vec3 centre;
  float radius;
};

Sphere WorldSphere(const DrawItem& item) {
  const Bounds& b = item.mesh->bounds;
  // A mesh built in code without RecalculateBounds is still drawn, just never culled.
  if (b.IsEmpty()) return {glm::vec3(item.world[3]), 1e30f};
  const glm::vec3 centre = glm::vec3(item.world * glm::vec4(b.Center(), 1.0f));
  const float scale = std::max({glm::length(glm::vec3(item.world[0])), glm::length(glm::vec3(item.world[1])),
                                glm::length(glm::vec3(item.world[2]))});
  return {centre, glm::length(b.Size()) * 0.5f * scale};
}

bool Drawable(const DrawItem& item) {
  return item.mesh && item.material && !item.mesh->positions.empty() && !item.mesh->indices.empty();
}

bool CastsShadow(const DrawItem& item) {
  const Material& m = *item.material;
  return item.cast_shadows && !m.outline && !m.unlit && !m.IsTransparentQueue();
}

bool SameBatch(const DrawBatch& b, const DrawItem& item, const Mesh* mesh) {
  return b.mesh == mesh && b.material == item.material && b.submesh == item.submesh &&
         b.receive_shadows == item.receive_shadows;
}

// The coarsest stand-in still detailed enough for that many pixels of radius.
const Mesh* Coarsened(const Mesh* mesh, uint32_t submesh, float pixels) {
  while (mesh->coarser && pixels < mesh->coarser_below && submesh < mesh->coarser->SubMeshCount())
    mesh = mesh->coarser.get();
  return mesh;
}

}  // namespace

// Within each opaque render queue, batches go nearest first: a software rasteriser skips the
// shading of every pixel the depth test already rejects, so what is hidden costs little.
void DrawQueue::SortOpaqueFrontToBack() {
  batch_order_.resize(batches_.size());
  for (uint32_t i = 0; i < batch_order_.size(); ++i) batch_order_[i] = i;
  std::stable_sort(batch_order_.begin(), batch_order_.end(), [&](uint32_t a, uint32_t b) {
    const Material& ma = *batches_[a].material;
    const Material& mb = *batches_[b].material;
    if (ma.RenderQueue() != mb.RenderQueue()) return ma.RenderQueue() < mb.RenderQueue();
    if (ma.IsTransparentQueue()) return false;  // already back to front
    return reach_[a] < reach_[b];
  });
  sorted_batches_.clear();
  for (uint32_t i : batch_order_) sorted_batches_.push_back(batches_[i]);
  batches_.swap(sorted_batches_);
}

void DrawQueue::Clear() {
  items_.clear();
  batches_.clear();
  instances_.clear();
  shadow_batches_.clear();
  shadow_instances_.clear();
  culled_ = 0;
}

void DrawQueue::Add(const DrawItem& item) {
  if (Drawable(item)) items_.push_back(item);
}

void DrawQueue::Build(const glm::mat4& view_projection, const glm::vec3& camera_position,
                      const glm::mat4* shadow_view_projection, const DrawCulling& culling) {
  batches_.clear();
  instances_.clear();
  shadow_batches_.clear();
  shadow_instances_.clear();
  culled_ = 0;

  const Frustum view = Frustum::FromMatrix(view_projection);
  const Frustum shadow = shadow_view_projection ? Frustum::FromMatrix(*shadow_view_projection) : Frustum{};
  order_.clear();
  std::vector<uint32_t> casters;
  depth_.assign(items_.size(), 0.0f);
  meshes_.resize(items_.size());
  shadow_meshes_.resize(items_.size());
  const float far_small = culling.draw_distance * culling.draw_distance;
  const float far_small_shadow = culling.small_shadow_distance * culling.small_shadow_distance;
  const bool sweep = glm::dot(culling.shadow_sweep, culling.shadow_sweep) > 0.0f;
  const float detail = culling.pixels_per_unit * (culling.detail_bias > 0.0f ? 1.0f / culling.detail_bias : 0.0f);
  for (uint32_t i = 0; i < items_.size(); ++i) {
    const DrawItem& item = items_[i];
    const Mesh* mesh = item.mesh;
    const Sphere s = WorldSphere(item);
    const glm::vec3 to = s.centre - camera_position;
    const float d2 = glm::dot(to, to);
    if (far_small > 0.0f && s.radius < DrawCulling::kSmallRadius && d2 > far_small) {
      ++culled_;
      continue;
    }
    // The stand-in keeps the submesh ranges only when it has them too.
    if (detail > 0.0f) mesh = Coarsened(mesh, item.submesh, s.radius / std::max(std::sqrt(d2), 1e-3f) * detail);
    meshes_[i] = mesh;
    const bool small_far_shadow = far_small_shadow > 0.0f && s.radius < DrawCulling::kSmallRadius && d2 > far_small_shadow;
    if (shadow_view_projection && !small_far_shadow && CastsShadow(items_[i]) && shadow.IntersectsSphere(s.centre, s.radius) &&
        (!sweep || view.IntersectsSweptSphere(s.centre, s.radius, culling.shadow_sweep))) {
      casters.push_back(i);
      // The shadow map sees the object at its own scale, whatever the camera's distance.
      shadow_meshes_[i] = culling.shadow_texel > 0.0f ? Coarsened(item.mesh, item.submesh, s.radius / culling.shadow_texel)
                                                      : item.mesh;
    }
    if (!view.IntersectsSphere(s.centre, s.radius)) {
      ++culled_;
      continue;
    }
    // Transparent draws sort by their centre; opaque batches by how far their far side
    // reaches, so the ground, which reaches furthest, comes after what stands on it.
    depth_[i] = std::sqrt(d2) + (item.material->IsTransparentQueue() ? 0.0f : s.radius);
    order_.push_back(i);
  }

  // Opaque queues group by material then mesh; transparent ones go back to front. Ties keep
  // submission order so a frame looks the same as the last.
  auto key = [&](uint32_t i) {
    const DrawItem& it = items_[i];
    const int queue = it.material->RenderQueue();
    const bool transparent = it.material->IsTransparentQueue();
    return std::make_tuple(queue, transparent ? -depth_[i] : 0.0f, transparent ? nullptr : it.material,
                           transparent ? nullptr : meshes_[i], transparent ? 0u : it.submesh,
                           transparent ? false : it.receive_shadows);
  };
  std::stable_sort(order_.begin(), order_.end(), [&](uint32_t a, uint32_t b) { return key(a) < key(b); });

  instances_.reserve(order_.size());
  reach_.clear();
  for (uint32_t i : order_) {
    const DrawItem& it = items_[i];
    if (batches_.empty() || !SameBatch(batches_.back(), it, meshes_[i])) {
      batches_.push_back({meshes_[i], it.material, it.submesh, it.receive_shadows,
                          static_cast<uint32_t>(instances_.size()), 0});
      reach_.push_back(1e30f);
    }
    instances_.push_back(it.world);
    ++batches_.back().instance_count;
    reach_.back() = std::min(reach_.back(), depth_[i]);
  }
  SortOpaqueFrontToBack();

  // Depth only needs the shape, so casters share a call whenever they share a mesh.
  std::stable_sort(casters.begin(), casters.end(), [&](uint32_t a, uint32_t b) {
    return std::make_tuple(shadow_meshes_[a], items_[a].submesh) <
           std::make_tuple(shadow_meshes_[b], items_[b].submesh);
  });
  shadow_instances_.reserve(casters.size());
  for (uint32_t i : casters) {
    const DrawItem& it = items_[i];
    const Mesh* mesh = shadow_meshes_[i];
    if (shadow_batches_.empty() || shadow_batches_.back().mesh != mesh || shadow_batches_.back().submesh != it.submesh)
      shadow_batches_.push_back({mesh, nullptr, it.submesh, false, static_cast<uint32_t>(shadow_instances_.size()), 0});
    shadow_instances_.push_back(it.world);
    ++shadow_batches_.back().instance_count;
  }
}

}  // namespace tw::engine
