#pragma once

#include <memory>
#include <mutex>

#include "engine/core/LayerMask.h"
#include "engine/core/Service.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshDebugView.h"

namespace tw::engine {

class Runtime;

// Builds the navigation mesh of each scene when it loads, from the static, solid colliders of
// the layers it is told, and answers path requests on it. The settings are the scene file's
// "navigation" block when a SceneManager runs the scenes, else the ones set here.
class NavMeshService : public Service {
 public:
  explicit NavMeshService(Runtime& runtime) : runtime_(runtime) {}

  // Without a SceneManager; with one, its bounds still apply to scenes that give none.
  NavMeshSettings settings;
  LayerMask layers = LayerMask::All();  // whose colliders are walked on or around

  // What the next build uses.
  NavMeshSettings CurrentSettings() const;

  // The runtime's service, added on first use; it then builds for the scene already loaded.
  static NavMeshService& Of(Runtime& runtime);

  // The scene's mesh; null when it has nothing walkable. Main thread: may build.
  std::shared_ptr<NavMesh> Mesh();
  // What Mesh() last gave, without building; safe from any thread.
  std::shared_ptr<NavMesh> Current() const;
  void Rebuild();
  // The triangle soup a rebuild would start from.
  NavGeometry CollectGeometry() const;

  bool FindPath(glm::vec3 from, glm::vec3 to, int32_t area_mask, NavPath& out);

  // The mesh drawn over the world, toggled with F3 in a window.
  NavMeshDebugView& DebugView() { return debug_view_; }

  void OnFrameEnd() override;
  void OnSceneLoaded(Scene& scene) override;
  void OnSceneUnloading(Scene& scene) override;

 private:
  Runtime& runtime_;
  mutable std::mutex mutex_;
  std::shared_ptr<NavMesh> mesh_;
  bool built_ = false;
  NavMeshDebugView debug_view_;
};

}  // namespace tw::engine
