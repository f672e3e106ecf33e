/*
 * Copies a navigation mesh's surface into a drawable sheet and has the render service draw it
 * while the view is switched on. Show replaces the sheet, and Update handles the key and registers
 * the overlay once for each new service it meets. The view and its overlay meet only in the shared
 * State, so a change made here shows up the next time the overlay is drawn.
 */
#include "engine/nav/NavMeshDebugView.h"

#include <spdlog/spdlog.h>

#include "engine/input/Input.h"
#include "engine/nav/NavMesh.h"
#include "engine/render/RenderService.h"

namespace tw::engine {

NavMeshDebugView::NavMeshDebugView() : state_(std::make_shared<State>()) {
  Material& m = state_->material;
  m.name = "navmesh";
  m.color = {0.25f, 0.65f, 1.0f, 0.45f};
  m.blend = BlendMode::Fade;
  m.unlit = true;
  m.double_sided = true;
}

NavMeshDebugView::~NavMeshDebugView() {
  // The overlay holds the state; it goes quiet, and the renderer drops it with itself.
  state_->visible = false;
}

void NavMeshDebugView::SetVisible(bool visible) {
  if (state_->visible != visible) spdlog::info("navmesh view {}", visible ? "on" : "off");
  state_->visible = visible;
}

bool NavMeshDebugView::IsVisible() const { return state_->visible; }

const Mesh& NavMeshDebugView::Sheet() const { return state_->sheet; }

void NavMeshDebugView::Show(const NavMesh* mesh) {
  Mesh& sheet = state_->sheet;
  sheet.positions.clear();
  sheet.indices.clear();
  sheet.normals.clear();
  if (mesh) mesh->DebugTriangles(sheet.positions);
  for (glm::vec3& p : sheet.positions) p.y += kLift;
  sheet.indices.resize(sheet.positions.size());
  // DebugTriangles writes three separate vertices per triangle, so the indices simply count up.
  for (size_t i = 0; i < sheet.indices.size(); ++i) sheet.indices[i] = static_cast<uint32_t>(i);
  sheet.normals.assign(sheet.positions.size(), glm::vec3(0, 1, 0));
  sheet.RecalculateBounds();
  sheet.MarkChanged();
}

void NavMeshDebugView::Update() {
  if (const Input* input = Input::Find(); input && input->GetKeyDown(kToggleKey)) SetVisible(!IsVisible());
  RenderService* render = RenderService::Find();
  // Without this check each frame would add another overlay.
  if (!render || render == service_) return;
  service_ = render;
  // The overlay captures the state and not `this`, so it can still run after the view is gone.
  std::shared_ptr<State> state = state_;
  overlay_ = render->AddOverlay([state](Renderer& r) {
    if (state->visible && !state->sheet.indices.empty()) r.Draw(state->sheet, state->material, glm::mat4(1.0f));
  });
}

}  // namespace tw::engine
