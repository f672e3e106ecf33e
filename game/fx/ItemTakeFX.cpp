/*
 * Spawns an icon from the shared template and flies it to an inventory slot or the gold counter.
 * The static makers instantiate the effect and set its destination. From then on each frame finds
 * the target's world point anew, steps towards it while shrinking, and projects the icon back to
 * the screen. It ends on arrival, on timeout, or when the slot it heads for is empty.
 */
#include "game/fx/ItemTakeFX.h"

#include <glm/geometric.hpp>

#include "engine/assets/Instantiate.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIText.h"
#include "game/content/AssetData.h"
#include "game/content/ItemData.h"
#include "game/controls/TheCamera.h"
#include "game/fx/WorldIcon.h"
#include "game/inventory/InventoryData.h"
#include "game/ui/ItemSlotPanel.h"
#include "game/ui/PlayerUI.h"

namespace tw {

TW_REGISTER_COMPONENT(ItemTakeFX, 0)

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

ItemTakeFX* Make(glm::vec3 pos, const ItemData* item) {
  const AssetData* assets = AssetData::Get();
  // Callers must expect null: a missing item, asset data or template makes no effect.
  if (!item || !assets || !assets->item_take_fx) return nullptr;
  engine::Object* o = engine::Instantiate(assets->item_take_fx, pos, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  return o ? o->GetComponent<ItemTakeFX>() : nullptr;
}

}  // namespace

ItemTakeFX* ItemTakeFX::DoTakeFX(glm::vec3 pos, const ItemData* item, InventoryType inventory, int target_slot) {
  ItemTakeFX* fx = Make(pos, item);
  if (fx) fx->SetItem(item, inventory, target_slot);
  return fx;
}

ItemTakeFX* ItemTakeFX::DoCoinTakeFX(glm::vec3 pos, const ItemData* item, int player_id) {
  ItemTakeFX* fx = Make(pos, item);
  if (fx) fx->SetCoin(item, player_id);
  return fx;
}

// The start position and scale are the fixed reference for shrinking; `DoMoveToward` overwrites
// the live ones every frame.
void ItemTakeFX::OnCreate() {
  start_pos = transform().GetPosition();
  start_scale = transform().GetLocalScale();
}

void ItemTakeFX::SetItem(const ItemData* item, InventoryType inventory, int slot) {
  inventory_target = inventory;
  slot_target = slot;
  is_coin = false;
  ShowIcon(item);
}

void ItemTakeFX::SetCoin(const ItemData* item, int player_id) {
  target_player = player_id;
  is_coin = true;
  ShowIcon(item);
}

void ItemTakeFX::ShowIcon(const ItemData* item) {
  engine::UIImage* image = icon.Get();
  if (!image || !item) return;
  image->SetSprite(item->icon.ptr);
  PlaceIcon();
}

void ItemTakeFX::OnStart() {
  // Catches an effect whose destination was never set, as `slot_target` starts at -1. Coins have
  // no slot and are exempt. The setter has to run before this.
  if (!is_coin && slot_target < 0) runtime().Destroy(object());
}

void ItemTakeFX::OnFrame() {
  timer += runtime().time.delta_time;
  if (timer > kLifetime) {
    runtime().Destroy(object());
    return;
  }
  glm::vec3 target;
  // Without a target this frame the effect stays where it is, with its timer still running, so it
  // cannot linger past `kLifetime`.
  if (FindTarget(target)) DoMoveToward(target);
  PlaceIcon();
}

// Writes `target` only when it returns true. Besides searching, it can end the effect, when the
// slot's stack or the panel's inventory is gone.
bool ItemTakeFX::FindTarget(glm::vec3& target) {
  glm::vec3 screen{0.0f};
  if (is_coin) {
    const PlayerUI* hud = PlayerUI::Get(target_player);
    const engine::UIText* gold = hud ? hud->gold_value.Get() : nullptr;
    const engine::UIRect* rect = gold ? gold->GetComponent<engine::UIRect>() : nullptr;
    if (!rect) return false;
    const glm::vec2 c = rect->GetScreenRect().Center();
    screen = {c.x, c.y, 0.0f};
  } else {
    const ItemSlotPanel* panel = ItemSlotPanel::Get(inventory_target);
    if (!panel) return false;
    const InventoryData* inventory = panel->GetInventory();
    // The stack it flies to is gone (used, moved, dropped): nothing to arrive at.
    if (!inventory || !inventory->HasItemIn(slot_target)) {
      runtime().Destroy(object());
      return false;
    }
    screen = panel->GetSlotWorldPosition(slot_target);
  }
  // Repeated every frame because the camera may move: the same screen point then lies elsewhere in
  // the world.
  const std::optional<glm::vec3> world = WorldIcon::ScreenToWorld(glm::vec2(screen), target_depth);
  if (!world) return false;
  target = *world;
  return true;
}

void ItemTakeFX::DoMoveToward(glm::vec3 target_pos) {
  engine::Transform& t = transform();
  const glm::vec3 pos = t.GetPosition();
  const float remaining = glm::distance(pos, target_pos);
  // Capped at the remaining distance so that a long frame lands on the target instead of passing
  // it: at speed 10, a 0.1 s frame moves 1 unit, but only 0.4 if that is all that is left.
  const float step = std::min(fx_speed * runtime().time.delta_time, remaining);
  // The tiny threshold avoids dividing by zero when the icon is already on the target.
  if (remaining > 1e-6f) t.SetPosition(pos + (target_pos - pos) / remaining * step);
  const float whole = glm::distance(start_pos, target_pos);
  // Scale follows the share of the way left before this step: 10 units in all with 4 to go gives
  // 0.4 of the start scale. A target on the start point gives 0, not a division by zero.
  t.SetLocalScale(start_scale * (whole > 1e-6f ? remaining / whole : 0.0f));
  if (const engine::Camera* cam = TheCamera::GetCamera())
    t.SetRotation(engine::Transform::LookRotation(cam->transform().Forward(), kUp));
  if (remaining < kArrived) runtime().Destroy(object());
}

void ItemTakeFX::PlaceIcon() {
  engine::UIImage* image = icon.Get();
  if (!image) return;
  engine::UIRect* rect = image->GetComponent<engine::UIRect>();
  if (!rect) return;
  // The size carries the shrinking scale over to the screen icon; x stands for all axes, as the
  // scale is multiplied uniformly.
  const bool shown = WorldIcon::Place(*rect, transform().GetPosition(), icon_size * transform().GetLocalScale().x);
  if (image->object().IsActiveSelf() != shown) image->object().SetActive(shown);
}

}  // namespace tw
