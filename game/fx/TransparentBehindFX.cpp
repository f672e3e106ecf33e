/*
 * Swaps an obstacle's materials between the shared opaque ones and faded copies. OnCreate builds
 * both lists slot by slot, OnFrame asks IsBehind at each refresh, and SetMaterial writes the
 * chosen list back to the renderers. The lists stay flat, so slot_counts_ is needed to find where
 * each renderer's slots begin.
 */
#include "game/fx/TransparentBehindFX.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "game/controls/TheCamera.h"
#include "game/fx/MaterialTool.h"
#include "game/world/Selectable.h"

namespace tw {

TW_REGISTER_COMPONENT(TransparentBehindFX, 0)

namespace {

// The list is static and outlives a run, so the hook empties it; the bool exists only to register
// that at start-up.
const bool kResetOnShutdown = [] {
  engine::Runtime::AddShutdownHook([] { TransparentBehindFX::see_list.clear(); });
  return true;
}();

}  // namespace

void TransparentBehindFX::OnCreate() {
  see_list.push_back(this);
  select = GetComponent<Selectable>();
  renders.clear();
  materials.clear();
  materials_transparent.clear();
  slot_counts_.clear();
  for (engine::MeshRenderer* r : object().GetComponentsInChildren<engine::MeshRenderer>()) {
    if (!r->IsActiveAndEnabled()) continue;
    renders.emplace_back(r);
    slot_counts_.push_back(r->materials.size());
    for (const auto& slot : r->materials) {
      const std::shared_ptr<engine::Material>& shared = slot.ptr;
      if (!MaterialTool::HasColor(shared.get())) {
        // Null holds the slot's place; without it every later index would shift.
        materials.push_back(nullptr);
        materials_transparent.push_back(nullptr);
        continue;
      }
      // The opaque copy would equal the shared material in everything, so the shared one stands
      // in for it: the obstacle keeps batching with its kind while it is not faded.
      materials.push_back(shared);
      // Copied first, since fading the shared material would fade its other users too. Alpha 0.8
      // at opacity 0.5 becomes 0.4.
      auto fading = std::make_shared<engine::Material>(*shared);
      fading->color.a *= opacity;
      MaterialTool::ChangeRenderMode(fading.get(), BlendMode::Fade);
      materials_transparent.push_back(std::move(fading));
    }
  }
}

void TransparentBehindFX::OnDestroy() { std::erase(see_list, this); }

bool TransparentBehindFX::IsBehind() const {
  const TheCamera* camera = TheCamera::Get();
  if (!camera) return false;
  const glm::vec3 dir = transform().GetPosition() - camera->GetTargetPos();
  // With the front along +z, an obstacle 3 behind the target gives a dot of -3 and counts.
  return glm::length(dir) < distance && glm::dot(dir, camera->GetFacingFront()) < 0.0f;
}

void TransparentBehindFX::OnFrame() {
  if (const Selectable* s = select.Get(); s && !s->IsActive()) return;
  timer += runtime().time.delta_time;
  if (timer < refresh_rate) return;
  timer = 0.0f;
  SetMaterial(IsBehind());
}

void TransparentBehindFX::SetMaterial(bool transparent) {
  is_transparent = transparent;
  const auto& list = transparent ? materials_transparent : materials;
  size_t first = 0;
  // The offset advances in the loop header so that a lost renderer's slots are still skipped:
  // counts 2, 1, 3 start at 0, 2, 3.
  for (size_t i = 0; i < renders.size(); first += slot_counts_[i], ++i) {
    engine::MeshRenderer* r = renders[i].Get();
    if (!r) continue;
    const size_t slots = std::min(r->materials.size(), slot_counts_[i]);
    for (size_t slot = 0; slot < slots && first + slot < list.size(); ++slot) {
      const std::shared_ptr<engine::Material>& pick = list[first + slot];
      if (pick && pick != r->materials[slot].ptr) r->SetMaterial(pick, slot);
    }
  }
}

}  // namespace tw
