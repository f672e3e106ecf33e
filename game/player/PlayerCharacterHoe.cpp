/*
 * Lets the player hoe a spot of ground, turning it into soil or taking bare soil back. OnFrame
 * watches for a plain walk nearing its target and passes that spot to HoeGroundAuto, which wears
 * the tool once HoeGround has accepted. HoeGround pays the energy and starts a timed action, and
 * FinishHoe changes the ground when that action ends.
 */
#include "game/player/PlayerCharacterHoe.h"

#include <glm/geometric.hpp>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/content/AttributeType.h"
#include "game/content/EquipSlot.h"
#include "game/inventory/InventoryData.h"
#include "game/inventory/InventoryItemData.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerCharacterAnim.h"
#include "game/player/PlayerCharacterAttribute.h"
#include "game/player/PlayerCharacterCraft.h"
#include "game/player/PlayerCharacterRow.h"
#include "game/ui/PlayerUI.h"
#include "game/world/Buildable.h"
#include "game/world/Construction.h"
#include "game/world/Plant.h"

namespace tw {

// After the character (-20), whose walk it watches.
TW_REGISTER_COMPONENT(PlayerCharacterHoe, 0)

namespace {

// Null for an empty hand and for a stack whose item is null, so callers may use GetItem()
// unchecked. The cast lets const methods reach the equipment.
InventoryItemData* HandItem(const PlayerCharacter& character) {
  InventoryData* equip = const_cast<PlayerCharacter&>(character).GetEquipData();
  InventoryItemData* stack = equip ? equip->GetEquippedItem(EquipSlot::Hand) : nullptr;
  return stack && stack->GetItem() ? stack : nullptr;
}

}  // namespace

bool PlayerCharacterHoe::CanHoe() const {
  const PlayerCharacter* body = character.Get();
  const PlayerCharacterAttribute* attributes = body ? body->Attributes() : nullptr;
  if (!attributes || attributes->GetAttributeValue(AttributeType::Energy) < static_cast<float>(hoe_energy)) return false;
  const InventoryItemData* hand = HandItem(*body);
  return hand && hand->GetItem()->HasGroup(hoe_item);
}

bool PlayerCharacterHoe::HoeGround(glm::vec3 pos) {
  if (!CanHoe()) return false;
  // CanHoe has already proved that the body and its attributes exist.
  PlayerCharacter* body = character.Get();
  if (body->IsDoingAction()) return false;  // the progress action would be refused
  body->StopMove();
  body->Attributes()->AddAttribute(AttributeType::Energy, -static_cast<float>(hoe_energy));
  const PlayerCharacterAnim* anim = body->Animation();
  body->TriggerAnim(anim ? anim->hoe_anim : std::string(), pos, 0.0f);
  // The action ends later, when this component may be gone, so the callback holds a reference it
  // can test instead of a bare this.
  engine::Ref<PlayerCharacterHoe> self(this);
  body->TriggerProgressAction(kHoeDuration, [self, pos] {
    if (PlayerCharacterHoe* hoe = self.Get()) hoe->FinishHoe(pos);
  });
  return true;
}

void PlayerCharacterHoe::FinishHoe(glm::vec3 pos) {
  PlayerCharacter* body = character.Get();
  if (!body) return;
  Construction* existing = Construction::GetNearest(pos, hoe_build_radius);
  const Plant* plant = Plant::GetNearest(pos, hoe_build_radius);
  // Hoeing the same spot twice undoes it, but only when no plant is within the radius; otherwise
  // the code goes on and the placement check decides.
  if (existing && !plant && existing->data == hoe_soil) {
    existing->Kill();
    return;
  }
  Construction* soil = Construction::CreateBuildMode(hoe_soil, pos);
  if (!soil) return;
  Buildable* build = soil->GetBuildable();
  build->StartBuild(body);
  // Set before WhyNotBuild, which judges the preview where it stands.
  build->SetBuildPositionTemporary(pos);
  if (const std::string why = build->WhyNotBuild(); why.empty()) {
    build->FinishBuild();
  } else {
    PlayerUI::Notice(body->player_id, "Cannot hoe here: " + why);
    // Not through its selectable: a preview that never stood has no death to count.
    runtime().Destroy(soil->object());
  }
}

void PlayerCharacterHoe::HoeGroundAuto(glm::vec3 pos) {
  PlayerCharacter* body = character.Get();
  if (!body || !HandItem(*body) || !HoeGround(pos)) return;
  // The tool wears per use, whatever its kind of durability.
  if (InventoryData* equip = body->GetEquipData()) equip->AddItemDurability(static_cast<int>(EquipSlot::Hand), -1.0f);
}

bool PlayerCharacterHoe::WantsAutoHoe() const {
  const PlayerCharacter* body = character.Get();
  // A walk towards a target to use or an inventory to drop into has another purpose, and a body
  // already in an action could not start the hoeing.
  if (!body || !body->IsAutoMove() || body->IsDoingAction() || body->GetAutoSelectTarget() ||
      body->GetAutoDropInventory())
    return false;
  // A row's walk hoes its own tiles, and never takes back a tile it passed.
  if (const PlayerCharacterRow* row = GetComponent<PlayerCharacterRow>(); row && (row->IsActive() || row->Deciding()))
    return false;
  // Nor is a walk to a clicked build.
  const PlayerCharacterCraft* craft = body->Crafting();
  if (craft && craft->ClickedBuild()) return false;
  // Strictly less: at exactly hoe_range the body keeps walking.
  return glm::length(body->GetAutoMoveTarget() - body->transform().GetPosition()) < hoe_range;
}

void PlayerCharacterHoe::OnCreate() { character = engine::Ref<PlayerCharacter>(GetComponent<PlayerCharacter>()); }

void PlayerCharacterHoe::OnFrame() {
  // WantsAutoHoe is false without a character, so the dereference holds.
  if (WantsAutoHoe()) HoeGroundAuto(character->GetAutoMoveTarget());
}

}  // namespace tw
