/*
 * Keeps a hint placed over its target and decides each frame whether it shows. The hints share a
 * static list and a watch: with nothing selected they hide and sleep, except the one keeping
 * watch, which wakes the rest once a slot is selected. An awake hint moves to its target, asks
 * `ShownAction` for an action, fills in icon and title, and is then placed on screen.
 */
#include "game/fx/ItemMergeFX.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/UICanvas.h"
#include "game/content/ItemData.h"
#include "game/content/MAction.h"
#include "game/controls/TheCamera.h"
#include "game/fx/WorldIcon.h"
#include "game/player/PlayerCharacter.h"
#include "game/ui/ItemSlot.h"
#include "game/ui/ItemSlotPanel.h"
#include "game/world/Selectable.h"

namespace tw {

// After the selectables (-30) and the panels, so it shows this frame's selection.
TW_REGISTER_COMPONENT(ItemMergeFX, 20)

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

// The statics outlive a runtime, so the hook empties them at shutdown and no pointer to a
// destroyed hint is carried into the next one.
const bool kResetOnShutdown = [] {
  engine::Runtime::AddShutdownHook([] {
    ItemMergeFX::_instance = nullptr;
    ItemMergeFX::hints.clear();
  });
  return true;
}();

void FaceTheCamera(engine::Transform& t) {
  if (const engine::Camera* cam = TheCamera::GetCamera())
    t.SetRotation(engine::Transform::LookRotation(cam->transform().Forward(), kUp));
}

}  // namespace

void ItemMergeFX::OnCreate() {
  _instance = this;
  hints.push_back(this);
  if (engine::Object* group = icon_group.Get()) {
    // A canvas on this component's own object is not remembered, because `SetShown` would then
    // switch off the object that has to run `OnFrame`.
    if (engine::UICanvas* canvas = engine::UICanvas::Of(*group); canvas && &canvas->object() != &object())
      canvas_ = &canvas->object();
    SetShown(false);
  }
}

// A hint that stops running must give up the watch, or the sleeping ones would have nobody to wake
// them.
void ItemMergeFX::OnDeactivate() { watch_.Leave(hints, *this); }

void ItemMergeFX::OnDestroy() {
  if (_instance == this) _instance = nullptr;
  std::erase(hints, this);
}

// Compares with the current state first, so calling it every frame switches objects only on a real
// change.
void ItemMergeFX::SetShown(bool show) {
  engine::Object* group = icon_group.Get();
  if (group && group->IsActiveSelf() != show) group->SetActive(show);
  if (engine::Object* canvas = canvas_.Get(); canvas && canvas->IsActiveSelf() != show) canvas->SetActive(show);
}

// `slot` is written even when the result is null; a returned action guarantees that both the slot
// and its item exist, which `OnFrame` relies on. One able player is enough.
const MAction* ItemMergeFX::ShownAction(ItemSlot*& slot) const {
  Selectable* select = target.Get();
  slot = ItemSlotPanel::GetSelectedSlotInAllPanels();
  const ItemData* item = slot ? slot->GetItem() : nullptr;
  const MAction* action = item ? item->FindMergeAction(select) : nullptr;
  if (!action) return nullptr;
  for (PlayerCharacter* player : PlayerCharacter::GetAll())
    if (action->CanDoAction(player, slot, select)) return action;
  return nullptr;
}

void ItemMergeFX::OnFrame() {
  Selectable* select = target.Get();
  if (!select) {
    runtime().Destroy(object());
    return;
  }
  engine::Object* group = icon_group.Get();
  bool show = false;
  const bool watch = watch_.Keeps(hints, *this);
  if (!ItemSlotPanel::GetSelectedSlotInAllPanels()) {
    // Nothing selected, nothing to show: hide and sleep until an item is selected.
    SetShown(false);
    if (!watch) SleepFrames();
    return;
  }
  if (watch) watch_.WakeAll(hints);
  if (select->IsActive()) {
    transform().SetPosition(select->GetPosition());
    FaceTheCamera(transform());
    ItemSlot* slot = nullptr;
    if (const MAction* action = ShownAction(slot)) {
      show = true;
      if (engine::UIImage* image = icon.Get()) image->SetSprite(slot->GetItem()->icon.ptr);
      if (engine::UIText* text = title.Get()) text->text = action->title;
    }
  }
  // An action alone is not enough: `Place` can still refuse the point, and then the hint stays
  // hidden.
  if (show && group) {
    if (auto* rect = group->GetComponent<engine::UIRect>())
      show = WorldIcon::Place(*rect, transform().GetPosition() + offset);
  }
  SetShown(show);
}

}  // namespace tw
