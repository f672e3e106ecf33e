#pragma once
// A frame's draws turned into draw calls: culled against the view, opaque draws grouped by
// mesh and material into instanced batches drawn nearest first, transparent ones sorted back
// to front, and shadow casters grouped by mesh alone. Backends only walk the result.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/DrawItem.h"
#include "engine/render/Frustum.h"

namespace tw::engine {

// What a frame leaves out or simplifies by size on screen.
struct DrawCulling {
  static constexpr float kSmallRadius = 1.0f;  // world units of bounding radius
  // Casters under this radius cast only within small_shadow_distance: sacks, leaves, ties,
  // but not fence posts, whose long shadows are a feature of the yard.
  static constexpr float kSmallCasterRadius = 0.4f;
  float pixels_per_unit = 0.0f;  // screen pixels per world unit at distance 1; 0: no levels
  float detail_bias = 1.0f;      // RendererSettings::detail_bias
  float draw_distance = 0.0f;    // RendererSettings::draw_distance
  float small_shadow_distance = 0.0f;  // RendererSettings::small_shadow_distance
  float shadow_texel = 0.0f;     // world units per shadow-map texel; 0: casters at full detail
  // The sun's travel as far as a shadow reaches: a caster whose shadow cannot land in view is
  // left out of the shadow map. Zero keeps every caster in the map's box.
  glm::vec3 shadow_sweep{0.0f};
};

struct DrawBatch {
  const Mesh* mesh = nullptr;
  const Material* material = nullptr;  // null in shadow batches
  uint32_t submesh = 0;
  bool receive_shadows = true;
  uint32_t first_instance = 0;  // into Instances() or ShadowInstances()
  uint32_t instance_count = 0;
};

class DrawQueue {
 public:
  void Clear();
  void Add(const DrawItem& item);

  // The frame's view and culling, before the draws come; shadow_view_projection is null when
  // the frame has no shadows.
  void Begin(const glm::mat4& view_projection, const glm::vec3& camera_position,
             const glm::mat4* shadow_view_projection, const DrawCulling& culling = {});
  // Whether a draw with this bounding sphere could be drawn or cast a shadow into view, by
  // what Begin was given: a caller may leave out what it would not (materials aside).
  bool MaySee(const glm::vec3& centre, float radius) const;
  // Culls and batches what was added, by what Begin was given.
  void Build();
  void Build(const glm::mat4& view_projection, const glm::vec3& camera_position,
             const glm::mat4* shadow_view_projection, const DrawCulling& culling = {}) {
    Begin(view_projection, camera_position, shadow_view_projection, culling);
    Build();
  }
  // Counts draws a caller left out after MaySee.
  void CountCulled(size_t n = 1) { skipped_ += n; }

  // The world bounding sphere of a mesh drawn with that matrix; a mesh without bounds gets a
  // huge one (drawn, never culled).
  static void WorldSphere(const Mesh& mesh, const glm::mat4& world, glm::vec3& centre, float& radius);

  const std::vector<DrawItem>& Items() const { return items_; }
  const std::vector<DrawBatch>& Batches() const { return batches_; }  // in draw order
  const std::vector<glm::mat4>& Instances() const { return instances_; }
  const std::vector<DrawBatch>& ShadowBatches() const { return shadow_batches_; }
  const std::vector<glm::mat4>& ShadowInstances() const { return shadow_instances_; }
  size_t CulledCount() const { return culled_; }

 private:
  void SortOpaqueFrontToBack();
  struct Seen {
    bool drawn, casts;  // in view; may cast (materials aside)
  };
  Seen Judge(const glm::vec3& centre, float radius, float d2) const;

  // What Begin was given.
  Frustum view_, shadow_;
  glm::vec3 camera_position_{0.0f};
  bool shadows_ = false;
  DrawCulling culling_;

  std::vector<DrawItem> items_;
  std::vector<DrawBatch> batches_;
  std::vector<glm::mat4> instances_;
  std::vector<DrawBatch> shadow_batches_;
  std::vector<glm::mat4> shadow_instances_;
  std::vector<uint32_t> order_;
  std::vector<float> reach_;  // per batch: the nearest far side among its instances
  std::vector<uint32_t> batch_order_;
  std::vector<DrawBatch> sorted_batches_;
  std::vector<float> depth_;
  std::vector<const Mesh*> meshes_;  // per item: the mesh drawn, the item's or a coarser one
  std::vector<const Mesh*> shadow_meshes_;  // per caster: the mesh its shadow is drawn with
  size_t culled_ = 0;
  size_t skipped_ = 0;  // CountCulled since Clear
};

}  // namespace tw::engine
