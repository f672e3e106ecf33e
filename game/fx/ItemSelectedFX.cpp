/*
 * Moves with the pointer's floor point each frame, turned to the camera, and updates the icon and
 * title from a cached slot and hovered object. `Refresh` renews that cache on a timer, because the
 * lookups need not run every frame, while position, visibility and the player's ability to act are
 * worked out each frame.
 */
#include "game/fx/ItemSelectedFX.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/content/ItemData.h"
#include "game/content/MAction.h"
#include "game/controls/PlayerControls.h"
#include "game/controls/PlayerControlsMouse.h"
#include "game/controls/TheCamera.h"
#include "game/fx/WorldIcon.h"
#include "game/player/PlayerCharacter.h"
#include "game/ui/ItemSlot.h"
#include "game/ui/ItemSlotPanel.h"
#include "game/world/Selectable.h"

namespace tw {

// After the pointer controls and the panels, so it follows this frame's pointer and selection.
TW_REGISTER_COMPONENT(ItemSelectedFX, 20)

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr float kHoverRange = 999.0f;

const bool kResetOnShutdown = [] {
  engine::Runtime::AddShutdownHook([] { ItemSelectedFX::_instance = nullptr; });
  return true;
}();

void SetShown(engine::Object* o, bool shown) {
  if (o && o->IsActiveSelf() != shown) o->SetActive(shown);
}

}  // namespace

void ItemSelectedFX::OnCreate() {
  _instance = this;
  SetShown(icon_group.Get(), false);
  if (engine::UIText* text = title.Get()) SetShown(&text->object(), false);
}

// Clears the pointer only if it is still this one, so destroying an older instance leaves a newer
// one registered.
void ItemSelectedFX::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}

void ItemSelectedFX::OnFrame() {
  engine::Transform& t = transform();
  if (const PlayerControlsMouse* mouse = PlayerControlsMouse::Get()) t.SetPosition(mouse->floor_pos);
  if (const engine::Camera* cam = TheCamera::GetCamera())
    t.SetRotation(engine::Transform::LookRotation(cam->transform().Forward(), kUp));

  const PlayerControls* controls = PlayerControls::GetFirst();
  PlayerCharacter* player = PlayerCharacter::GetFirst();
  // The cached references are resolved again each frame, since the slot or object may have gone
  // since the last `Refresh`; a null slot gives no item, hence no action and no icon.
  ItemSlot* slot = current_slot.Get();
  Selectable* select = current_select.Get();
  const ItemData* item = slot ? slot->GetItem() : nullptr;
  const MAction* action = item ? item->FindMergeAction(select) : nullptr;
  if (engine::UIText* text = title.Get()) {
    text->text = action ? action->title : std::string();
    // The title needs an action, a player and that player's ability to do it now, so it can change
    // between two refreshes.
    SetShown(&text->object(), action && player && action->CanDoAction(player, slot, select));
  }

  engine::Object* group = icon_group.Get();
  // Hidden on a gamepad and also when there are no player controls at all.
  bool shown = slot && controls && !controls->IsGamePad();
  if (shown && group)
    if (auto* rect = group->GetComponent<engine::UIRect>()) shown = WorldIcon::Place(*rect, t.GetPosition());
  SetShown(group, shown);
  if (engine::UIImage* image = icon.Get()) {
    if (item) image->SetSprite(item->icon.ptr);
    SetShown(&image->object(), item != nullptr);
  }

  timer += runtime().time.delta_time;
  // With a rate of 0.1 and frames of 0.03 s, the fourth frame reaches 0.12 and refreshes. The
  // excess is dropped, so the real interval is slightly longer than the rate.
  if (timer > refresh_rate) {
    timer = 0.0f;
    Refresh();
  }
}

void ItemSelectedFX::Refresh() {
  // The hover search starts from this object's position, which `OnFrame` has already moved to the
  // pointer.
  current_slot = ItemSlotPanel::GetSelectedSlotInAllPanels();
  current_select = Selectable::GetNearestHover(transform().GetPosition(), kHoverRange);
}

}  // namespace tw
