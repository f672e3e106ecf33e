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

Sphere SphereOf(const DrawItem& item) {
  Sphere s;
  DrawQueue::WorldSphere(*item.mesh, item.world, s.centre, s.radius);
  return s;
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

void DrawQueue::WorldSphere(const Mesh& mesh, const glm::mat4& world, glm::vec3& centre, float& radius) {
  const Bounds& b = mesh.bounds;
  // A mesh built in code without RecalculateBounds is still drawn, just never culled.
  if (b.IsEmpty()) {
    centre = glm::vec3(world[3]);
    radius = 1e30f;
    return;
  }
  centre = glm::vec3(world * glm::vec4(b.Center(), 1.0f));
  const float scale = std::max({glm::length(glm::vec3(world[0])), glm::length(glm::vec3(world[1])),
                                glm::length(glm::vec3(world[2]))});
  radius = glm::length(b.Size()) * 0.5f * scale;
}

void DrawQueue::Begin(const glm::mat4& view_projection, const glm::vec3& camera_position,
                      const glm::mat4* shadow_view_projection, const DrawCulling& culling) {
  view_ = Frustum::FromMatrix(view_projection);
  shadows_ = shadow_view_projection != nullptr;
  shadow_ = shadows_ ? Frustum::FromMatrix(*shadow_view_projection) : Frustum{};
  camera_position_ = camera_position;
  culling_ = culling;
}

DrawQueue::Seen DrawQueue::Judge(const glm::vec3& centre, float radius, float d2) const {
  const bool small = radius < DrawCulling::kSmallRadius;
  const float far_small = culling_.draw_distance * culling_.draw_distance;
  if (far_small > 0.0f && small && d2 > far_small) return {false, false};
  const float far_small_shadow = culling_.small_shadow_distance * culling_.small_shadow_distance;
  const bool sweep = glm::dot(culling_.shadow_sweep, culling_.shadow_sweep) > 0.0f;
  const bool small_caster = radius < DrawCulling::kSmallCasterRadius;
  const bool casts = shadows_ && !(far_small_shadow > 0.0f && small_caster && d2 > far_small_shadow) &&
                     shadow_.IntersectsSphere(centre, radius) &&
                     (!sweep || view_.IntersectsSweptSphere(centre, radius, culling_.shadow_sweep));
  return {view_.IntersectsSphere(centre, radius), casts};
}

bool DrawQueue::MaySee(const glm::vec3& centre, float radius) const {
  const glm::vec3 to = centre - camera_position_;
  const Seen seen = Judge(centre, radius, glm::dot(to, to));
  return seen.drawn || seen.casts;
}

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
  culled_ = skipped_ = 0;
}

void DrawQueue::Add(const DrawItem& item) {
  if (Drawable(item)) items_.push_back(item);
}

void DrawQueue::Build() {
  batches_.clear();
  instances_.clear();
  shadow_batches_.clear();
  shadow_instances_.clear();

  const DrawCulling& culling = culling_;
  culled_ = skipped_;
  order_.clear();
  std::vector<uint32_t> casters;
  depth_.assign(items_.size(), 0.0f);
  meshes_.resize(items_.size());
  shadow_meshes_.resize(items_.size());
  const float detail = culling.pixels_per_unit * (culling.detail_bias > 0.0f ? 1.0f / culling.detail_bias : 0.0f);
  for (uint32_t i = 0; i < items_.size(); ++i) {
    const DrawItem& item = items_[i];
    const Mesh* mesh = item.mesh;
    const Sphere s = SphereOf(item);
    const glm::vec3 to = s.centre - camera_position_;
    const float d2 = glm::dot(to, to);
    const Seen seen = Judge(s.centre, s.radius, d2);
    if (!seen.drawn && !seen.casts) {
      ++culled_;
      continue;
    }
    // The stand-in keeps the submesh ranges only when it has them too.
    if (detail > 0.0f) mesh = Coarsened(mesh, item.submesh, s.radius / std::max(std::sqrt(d2), 1e-3f) * detail);
    meshes_[i] = mesh;
    if (seen.casts && CastsShadow(items_[i])) {
      casters.push_back(i);
      // The shadow map sees the object at its own scale, whatever the camera's distance.
      shadow_meshes_[i] = culling.shadow_texel > 0.0f ? Coarsened(item.mesh, item.submesh, s.radius / culling.shadow_texel)
                                                      : item.mesh;
    }
    if (!seen.drawn) {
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
