/*
 * Keeps one navigation mesh for the running scene, built from the static colliders in the physics
 * world. A scene load builds it and an unload drops it; in between, Mesh builds on demand if none
 * was attempted, while Current only returns what is there. mutex_ guards mesh_ and built_, and
 * callers get a shared_ptr, so a mesh in use outlives a rebuild.
 */
#include "engine/nav/NavMeshService.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "engine/assets/SceneManager.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavMeshModifier.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsService.h"

namespace tw::engine {

NavMeshService& NavMeshService::Of(Runtime& runtime) {
  if (auto* s = runtime.GetService<NavMeshService>()) return *s;
  return runtime.AddService<NavMeshService>(runtime);
}

NavMeshSettings NavMeshService::CurrentSettings() const {
  const SceneManager* scenes = runtime_.GetService<SceneManager>();
  if (!scenes) return settings;
  const SceneSettings::Navigation& n = scenes->Settings().navigation;
  // Starts from the service's own settings, so whatever the scene does not define keeps its value
  // there.
  NavMeshSettings s = settings;
  s.agent_radius = n.agent_radius;
  s.agent_height = n.agent_height;
  s.step_height = n.step_height;
  s.max_slope = n.max_slope;
  s.cell_size = n.cell_size;
  s.cell_height = n.cell_height;
  // The scene's bounds count only with a real extent in x and z; the builder judges y on its own.
  if (n.bounds_min.x < n.bounds_max.x && n.bounds_min.z < n.bounds_max.z) {
    s.bounds_min = n.bounds_min;
    s.bounds_max = n.bounds_max;
  }
  return s;
}

NavGeometry NavMeshService::CollectGeometry() const {
  NavGeometry g;
  PhysicsService& physics = PhysicsService::Of(runtime_);
  physics.SyncTransforms();
  std::vector<glm::vec3> vertices;
  std::vector<uint32_t> indices;
  for (const Collider* c : physics.Colliders()) {
    if (!c->IsInWorld() || !c->IsStatic() || c->is_trigger || !layers.Contains(c->object().GetLayer())) continue;
    uint8_t area = NavGeometry::kDefaultArea;
    if (const auto* mod = c->object().GetComponentInParent<NavMeshModifier>()) {
      if (mod->ignore_from_build) continue;
      // An area of -1 becomes kNotWalkable, and 20 is held at 15.
      area = mod->area < 0 ? NavGeometry::kNotWalkable : static_cast<uint8_t>(std::min(mod->area, 15));
    }
    // AppendTriangles adds to the buffers, and Add expects indices that start at 0 for each mesh.
    vertices.clear();
    indices.clear();
    physics.World().AppendTriangles(c->Handle(), vertices, indices);
    g.Add(vertices, indices, area);
  }
  return g;
}

void NavMeshService::Rebuild() {
  NavGeometry geometry = CollectGeometry();
  std::shared_ptr<NavMesh> mesh;
  if (geometry.TriangleCount() > 0) {
    spdlog::info("navmesh: building scene \"{}\"", runtime_.ActiveSceneName());
    mesh = NavMesh::Build(geometry, CurrentSettings());
  }
  debug_view_.Show(mesh.get());
  // Taken only for the swap, so readers can go on using the old mesh during the long build.
  std::lock_guard lock(mutex_);
  mesh_ = std::move(mesh);
  // Set even when no mesh came out, so a scene with nothing walkable is not rebuilt at each query.
  built_ = true;
}

std::shared_ptr<NavMesh> NavMeshService::Mesh() {
  bool built;
  {
    // Rebuild takes mutex_ itself, so this lock ends before that call.
    std::lock_guard lock(mutex_);
    built = built_;
  }
  if (!built) Rebuild();
  return Current();
}

std::shared_ptr<NavMesh> NavMeshService::Current() const {
  std::lock_guard lock(mutex_);
  return mesh_;
}

bool NavMeshService::FindPath(glm::vec3 from, glm::vec3 to, int32_t area_mask, NavPath& out) {
  // The local shared_ptr keeps the mesh alive if it is replaced during the search.
  std::shared_ptr<NavMesh> mesh = Mesh();
  if (!mesh) {
    out = {};
    return false;
  }
  return mesh->FindPath(from, to, area_mask, out);
}

void NavMeshService::OnSceneLoaded(Scene&) { Rebuild(); }

void NavMeshService::OnFrameEnd() { debug_view_.Update(); }

void NavMeshService::OnSceneUnloading(Scene&) {
  debug_view_.Show(nullptr);
  std::lock_guard lock(mutex_);
  mesh_.reset();
  // Lets the next call to Mesh build again.
  built_ = false;
}

}  // namespace tw::engine
