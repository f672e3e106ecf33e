#pragma once

#include <memory>

#include "engine/input/KeyCode.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace tw::engine {

class NavMesh;

// Draws a navigation mesh over the world as a translucent sheet, switched by a key. It hooks
// into the window's RenderService as an overlay; without one it only keeps its state.
class NavMeshDebugView {
 public:
  static constexpr KeyCode kToggleKey = KeyCode::F3;
  static constexpr float kLift = 0.04f;  // above the ground, so the sheet is not hidden in it

  NavMeshDebugView();
  ~NavMeshDebugView();
  NavMeshDebugView(const NavMeshDebugView&) = delete;
  NavMeshDebugView& operator=(const NavMeshDebugView&) = delete;

  void SetVisible(bool visible);
  bool IsVisible() const;
  // Takes the mesh's surface anew; null draws nothing.
  void Show(const NavMesh* mesh);
  // Reads the toggle key and keeps the overlay registered; once per frame.
  void Update();

  const Mesh& Sheet() const;

 private:
  // Shared with the overlay, which may outlive this view in the renderer's list.
  struct State {
    bool visible = false;
    Mesh sheet{"navmesh"};
    Material material;
  };
  std::shared_ptr<State> state_;
  int overlay_ = 0;
  const void* service_ = nullptr;  // the RenderService the overlay is in
};

}  // namespace tw::engine
