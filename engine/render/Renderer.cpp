/*
 * Collects one frame's draws, lights and overlays and passes them, culled and batched, to the
 * backend's Render. BeginFrame copies the frame description and fixes the shadow fit, culling
 * limits and view, so that MaySee and Draw can judge items as they arrive. EndFrame builds the
 * batches, drops lights out of view, counts the work and publishes the stats. Draws and overlays
 * sent outside a BeginFrame/EndFrame pair are ignored.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

#include "engine/render/Frustum.h"
#include "engine/render/Mesh.h"

namespace tw::engine {

void Renderer::BeginFrame(const FrameDesc& frame) {
  if (in_frame_) spdlog::warn("render: BeginFrame inside a frame; the previous frame's draws are dropped");
  frame_ = frame;
  frame_.viewport = glm::max(frame_.viewport, glm::ivec2(1));
  queue_.Clear();
  overlays_.clear();
  in_frame_ = true;

  // The view, the shadow map's fit and the culling are known from here, so draws can be
  // judged as they come.
  const CameraDesc& cam = frame_.camera;
  const float aspect = cam.AspectFor(frame_.viewport);
  // When any of these is zero the fit is skipped and shadow_ keeps its older value, so the queue
  // and Render get a null pointer instead of it.
  shadows_ = frame_.sun.shadow_strength > 0.0f && frame_.sun.intensity > 0.0f && settings_.shadow_map_size > 0 &&
             settings_.shadow_distance > 0.0f;
  if (shadows_)
    shadow_ = ShadowFit::Compute(cam, aspect, frame_.sun.direction, settings_.shadow_distance,
                                 settings_.shadow_map_size);
  DrawCulling culling;
  // Pixels covered by one world unit at distance 1: a 720-pixel viewport at 60 degrees gives 360 /
  // tan(30°), about 624. The clamp keeps the tangent away from zero and from its pole at 90
  // degrees.
  culling.pixels_per_unit =
      static_cast<float>(frame_.viewport.y) * 0.5f / std::tan(glm::radians(std::clamp(cam.fov_y, 1.0f, 179.0f)) * 0.5f);
  culling.detail_bias = settings_.detail_bias;
  culling.draw_distance = settings_.draw_distance;
  culling.small_shadow_distance = settings_.small_shadow_distance;
  if (shadows_ && settings_.detail_bias > 0.0f) culling.shadow_texel = shadow_.texel_size * settings_.detail_bias;
  // A shadow falls no further than across the map's box (a tall tree's at dusk nearly does).
  if (shadows_ && glm::length(frame_.sun.direction) > 1e-6f)
    culling.shadow_sweep = glm::normalize(frame_.sun.direction) * shadow_.depth;
  view_projection_ = cam.Projection(aspect) * cam.View();
  queue_.Begin(view_projection_, cam.position, shadows_ ? &shadow_.view_projection : nullptr, culling);
}

bool Renderer::MaySee(const glm::vec3& centre, float radius) {
  if (!in_frame_) return false;
  if (queue_.MaySee(centre, radius)) return true;
  // The caller will not submit this object, so it is counted here or the stats would miss it.
  queue_.CountCulled();
  return false;
}

void Renderer::Draw(const DrawItem& item) {
  if (in_frame_) queue_.Add(item);
}

void Renderer::DrawOverlay(const DrawList2D& list) {
  if (in_frame_ && !list.commands.empty()) overlays_.push_back(list);
}

void Renderer::EndFrame() {
  if (!in_frame_) return;
  in_frame_ = false;

  const bool shadows = shadows_;
  queue_.Build();
  DropUnseenLights(Frustum::FromMatrix(view_projection_));

  RenderStats stats;
  // Render fills in a local copy, so Stats() still reports the previous frame until the backend
  // returns.
  stats.frame = stats_.frame + 1;
  stats.items = queue_.Items().size();
  stats.culled = queue_.CulledCount();
  stats.batches = queue_.Batches().size();
  stats.instances = queue_.Instances().size();
  stats.shadow_batches = queue_.ShadowBatches().size();
  stats.shadow_instances = queue_.ShadowInstances().size();
  // Indices become triangles before instances multiply them: 36 indices drawn 10 times count as 12
  // * 10 = 120.
  for (const DrawBatch& b : queue_.Batches())
    stats.triangles += size_t{b.mesh->GetSubMesh(b.submesh).index_count} / 3 * b.instance_count;
  for (const DrawBatch& b : queue_.ShadowBatches())
    stats.shadow_triangles += size_t{b.mesh->GetSubMesh(b.submesh).index_count} / 3 * b.instance_count;
  for (const DrawList2D& list : overlays_) stats.overlay_commands += list.commands.size();

  Render(frame_, queue_, shadows ? &shadow_ : nullptr, overlays_, stats);
  stats_ = stats;
}

// A light none of whose reach is in view lights no pixel, yet every pixel would pay for it.
void Renderer::DropUnseenLights(const Frustum& view) {
  PointLights& pl = frame_.point_lights;
  int kept = 0;
  for (int i = 0; i < std::clamp(pl.count, 0, PointLights::kMax); ++i) {
    const PointLightDesc& l = pl.lights[static_cast<size_t>(i)];
    // Compacts in place: kept never passes i, so no unread light is overwritten. If light 1 of
    // three is unseen, light 2 moves to slot 1 and the count becomes 2.
    if (view.IntersectsSphere(l.position, std::max(l.range, 0.0f))) pl.lights[static_cast<size_t>(kept++)] = l;
  }
  pl.count = kept;
}

bool Renderer::Screenshot(const std::filesystem::path& path) const {
  std::optional<Image> image = ReadLastFrame();
  if (!image) {
    spdlog::error("screenshot: the {} renderer keeps no pixels; {} not written", Name(), path.string());
    return false;
  }
  std::string error;
  if (!image->SavePng(path, &error)) {
    spdlog::error("screenshot: {}", error);
    return false;
  }
  spdlog::info("screenshot: {} ({}x{})", path.string(), image->width, image->height);
  return true;
}

}  // namespace tw::engine
