// The player's equipment: equipping and unequipping, swapping and merging slots, wear of
// usage-count items and the models of equipped items on the body (the rest of
// PlayerCharacterInventory is in PlayerCharacterInventory.cpp).
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/assets/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "game/content/ItemData.h"
#include "game/core/PlayerData.h"
#include "game/inventory/InventoryData.h"
#include "game/player/EquipAttach.h"
#include "game/player/EquipItem.h"
#include "game/player/PlayerCharacterInventory.h"

namespace tw {

namespace {

// A bag's own inventory can never hold the bag: it would be out of reach with all it carries.
bool IsOwnBag(const InventoryData* inventory, const InventoryItemData* incoming) {
  // The match is by uid, so two bags of the same item stay distinct, and a stack with an empty uid
  // never counts as the bag itself.
  return inventory && incoming && inventory->type == InventoryType::Bag && !incoming->uid.empty() &&
         inventory->uid == incoming->uid;
}

// The single item at islot goes on in eslot, and the worn one takes its place, both with their
// durability and uid. Both are copies: the slots they came from change on the way.
void Exchange(InventoryData& inventory, int islot, InventoryData& equip, EquipSlot eslot, InventoryItemData incoming,
              InventoryItemData worn) {
  // Both callers pass an incoming stack of exactly one unit, so taking one empties islot. Both
  // slots are cleared before either is filled, so neither item is put where the other still lies.
  inventory.RemoveItemAt(islot, 1);
  equip.UnequipItem(eslot);
  equip.EquipItem(eslot, incoming.item_id, incoming.durability, incoming.uid);
  inventory.AddItemAt(worn.item_id, islot, 1, worn.durability, worn.uid);
}

// A linear scan by item id over the slots: models are keyed by id, so one remaining wearer in
// whichever slot is enough to keep a model.
bool HoldsId(const InventoryData& inventory, const std::string& item_id) {
  for (const auto& [slot, stack] : inventory.items)
    if (stack.item_id == item_id) return true;
  return false;
}

}  // namespace

// ---- equipping --------------------------------------------------------------------------------

void PlayerCharacterInventory::EquipItem(int islot) { EquipItem(GetInventoryData(), islot); }

// The target slot comes from the item's own equip_slot. An empty slot, a null inventory or an item
// that is not equipment leaves everything unchanged.
void PlayerCharacterInventory::EquipItem(InventoryData* inventory, int islot) {
  const ItemData* item = inventory ? inventory->GetItemData(islot) : nullptr;
  if (item && item->type == ItemType::Equipment) EquipItemTo(inventory, islot, item->equip_slot);
}

void PlayerCharacterInventory::EquipItemTo(int islot, EquipSlot eslot) {
  EquipItemTo(GetInventoryData(), islot, eslot);
}

void PlayerCharacterInventory::EquipItemTo(InventoryData* inventory, int islot, EquipSlot eslot) {
  InventoryData* equip = GetEquipData();
  // The source must not be the equipment itself, and slot values of zero or below name no place on
  // the body.
  if (!inventory || !equip || inventory->type == InventoryType::Equipment || static_cast<int>(eslot) <= 0) return;
  const InventoryItemData* stack = inventory->GetItem(islot);
  if (!stack || stack->quantity < 1 || !stack->GetItem()) return;
  // Copied because stack points into the inventory, whose slot is changed below while the item's
  // id, durability and uid are still needed.
  const InventoryItemData moved = *stack;
  const InventoryItemData* worn_stack = equip->GetEquippedItem(eslot);
  if (!worn_stack) {
    // One unit of a stack is worn; the rest stays.
    equip->EquipItem(eslot, moved.item_id, moved.durability, moved.uid);
    inventory->RemoveItemAt(islot, 1);
    return;
  }
  const InventoryItemData worn = *worn_stack;
  // A swap needs a source of exactly one unit, because the worn item goes back into that same
  // slot: with 5 units there, 4 would remain in its way. A worn bag is also refused when the
  // source is its own inventory.
  if (moved.quantity != 1 || moved.GetItem()->type != ItemType::Equipment || IsOwnBag(inventory, &worn)) return;
  Exchange(*inventory, islot, *equip, eslot, moved, worn);
}

// ---- unequipping ------------------------------------------------------------------------------

void PlayerCharacterInventory::UnequipItem(EquipSlot eslot) {
  // The main inventory is tried first and the bag second. The destination is settled before
  // anything is removed, so a refused item never leaves the body.
  InventoryData* equip = GetEquipData();
  const InventoryItemData* worn_stack = equip ? equip->GetEquippedItem(eslot) : nullptr;
  if (!worn_stack) return;
  const InventoryItemData worn = *worn_stack;
  InventoryData* target = GetInventoryData();
  if (!target || !target->CanTakeItem(worn.item_id, 1)) {
    target = GetBagData();
    // Taking off the bag itself cannot fall back on the bag's own inventory, so with a full main
    // inventory the bag stays on.
    if (IsOwnBag(target, &worn) || (target && !target->CanTakeItem(worn.item_id, 1))) target = nullptr;
  }
  if (!target) return;  // no room: it stays worn
  equip->UnequipItem(eslot);
  target->AddItem(worn.item_id, 1, worn.durability, worn.uid);
}

void PlayerCharacterInventory::UnequipItemTo(EquipSlot eslot, int islot) {
  UnequipItemTo(GetInventoryData(), eslot, islot);
}

// Takes the worn item to one chosen slot: it lands in an empty slot, joins a stack of the same
// item, or trades places with a single piece made for the same equip slot. In every other case
// nothing moves.
void PlayerCharacterInventory::UnequipItemTo(InventoryData* inventory, EquipSlot eslot, int islot) {
  InventoryData* equip = GetEquipData();
  if (!inventory || !equip || inventory->type == InventoryType::Equipment) return;
  const InventoryItemData* worn_stack = equip->GetEquippedItem(eslot);
  const ItemData* item = worn_stack ? worn_stack->GetItem() : nullptr;
  if (!item || IsOwnBag(inventory, worn_stack)) return;
  // Unequipping below removes the entry worn_stack points to, so the values that travel with the
  // item are saved first.
  const InventoryItemData worn = *worn_stack;
  const InventoryItemData* there = inventory->GetItem(islot);
  // Room for one more unit is required: with inventory_max 20, a stack of 19 takes the worn item
  // and a stack of 20 does not.
  const bool stacks =
      there && there->item_id == worn.item_id && there->quantity > 0 && there->quantity < item->inventory_max;
  if (!inventory->HasItemIn(islot) || stacks) {
    equip->UnequipItem(eslot);
    inventory->AddItemAt(worn.item_id, islot, 1, worn.durability, worn.uid);
    return;
  }
  const ItemData* other = there->GetItem();
  // The piece lying there will be worn in exchange, so it has to be a single unit of equipment
  // with the same equip_slot as the item coming off.
  if (there->quantity != 1 || !other || other->type != ItemType::Equipment || other->equip_slot != item->equip_slot)
    return;
  Exchange(*inventory, islot, *equip, eslot, *there, worn);
}

// Unlike UnequipItem, the worn item is used up and goes to no inventory; what is handed back is
// its container_data, if the item's data is found.
void PlayerCharacterInventory::RemoveEquipItem(EquipSlot eslot) {
  InventoryData* equip = GetEquipData();
  const InventoryItemData* worn = equip ? equip->GetEquippedItem(eslot) : nullptr;
  if (!worn) return;
  // Looked up before unequipping, since worn may not be read once its entry is gone. The slot is
  // already free when the container is returned to it.
  const ItemData* item = worn->GetItem();
  equip->UnequipItem(eslot);
  if (item) ReturnContainer(equip, static_cast<int>(eslot), item->container_data, 1);
}

// ---- slots ------------------------------------------------------------------------------------

void PlayerCharacterInventory::SwapItems(InventoryData* inventory_data1, int slot1, InventoryData* inventory_data2,
                                         int slot2) {
  if (!inventory_data1 || !inventory_data2) return;
  // A swap moves both stacks, so each one is checked against the inventory it would enter.
  if (IsOwnBag(inventory_data2, inventory_data1->GetItem(slot1)) ||
      IsOwnBag(inventory_data1, inventory_data2->GetItem(slot2)))
    return;
  PlayerData::SwapInventoryItems(inventory_data1, slot1, inventory_data2, slot2);
}

void PlayerCharacterInventory::CombineItems(InventoryData* inventory_data1, int slot1, InventoryData* inventory_data2,
                                            int slot2) {
  if (!inventory_data1 || !inventory_data2) return;
  // Combining a slot with itself would count one stack twice, 3 units passing for 6.
  if (inventory_data1 == inventory_data2 && slot1 == slot2) return;
  const InventoryItemData* a = inventory_data1->GetItem(slot1);
  const InventoryItemData* b = inventory_data2->GetItem(slot2);
  const ItemData* item = a ? a->GetItem() : nullptr;
  if (!item || !b || a->item_id != b->item_id || a->quantity + b->quantity >= item->inventory_max ||
      IsOwnBag(inventory_data2, a))
    return;
  PlayerData::CombineInventoryItems(inventory_data1, slot1, inventory_data2, slot2);
}

// ---- wear -------------------------------------------------------------------------------------

void PlayerCharacterInventory::UpdateAllEquippedItemsDurability(bool weapon, float value) {
  // The value is added, so wear is passed as a negative number: durability 10 with -1 becomes 9.
  // The weapon flag picks either weapons or everything else, and items with another durability
  // type are left alone. Nothing is removed here when durability reaches zero.
  InventoryData* equip = GetEquipData();
  if (!equip) return;
  for (auto& [slot, stack] : equip->items) {
    const ItemData* item = stack.GetItem();
    if (item && item->durability_type == DurabilityType::UsageCount && item->IsWeapon() == weapon)
      stack.durability += value;
  }
}

// ---- equipped models --------------------------------------------------------------------------

EquipAttach* PlayerCharacterInventory::GetEquipAttachment(EquipSlot slot, EquipSide side) const {
  if (slot == EquipSlot::None) return nullptr;
  // The first match in list order wins, and Default on either side matches all sides. Asked for
  // Left, a Default point listed before a Left one is returned, so the order of equip_attachments
  // matters.
  for (const engine::Ref<EquipAttach>& point : equip_attachments)
    if (point && point->slot == slot &&
        (point->side == side || point->side == EquipSide::Default || side == EquipSide::Default))
      return point.Get();
  return nullptr;
}

tw::EquipItem* PlayerCharacterInventory::GetEquippedWeaponMesh() const {
  const InventoryData* equip = GetEquipData();
  const InventoryItemData* weapon = equip ? equip->GetEquippedWeapon() : nullptr;
  // Models are found by item id, not by slot. The result is null both when no entry exists yet and
  // when the item was recorded without a model.
  const engine::Ref<tw::EquipItem>* model = weapon ? equipped_items.get(weapon->item_id) : nullptr;
  return model ? model->Get() : nullptr;
}

tw::EquipItem* PlayerCharacterInventory::GetEquippedItemMesh(EquipSlot slot) const {
  const InventoryData* equip = GetEquipData();
  const InventoryItemData* worn = equip ? equip->GetEquippedItem(slot) : nullptr;
  const engine::Ref<tw::EquipItem>* model = worn ? equipped_items.get(worn->item_id) : nullptr;
  return model ? model->Get() : nullptr;
}

// Brings the models in line with the equipment in two passes: spawn for newly worn ids, then drop
// those no longer worn. Two slots holding the same id share one model, and without equipment data
// every model is removed.
void PlayerCharacterInventory::UpdateEquippedModels() {
  const InventoryData* equip = GetEquipData();
  if (equip)
    for (const auto& [slot, stack] : equip->items)
      if (!stack.item_id.empty() && !equipped_items.contains(stack.item_id)) SpawnEquippedModel(stack.item_id);
  // Ids are collected first because erasing from equipped_items while looping over it would upset
  // the iteration.
  std::vector<std::string> gone;
  for (const auto& [item_id, model] : equipped_items)
    if (!equip || !HoldsId(*equip, item_id)) gone.push_back(item_id);
  for (const std::string& item_id : gone) {
    // An entry may hold an empty reference, for an item worn without a model; then only the entry
    // is erased.
    if (const engine::Ref<tw::EquipItem>* model = equipped_items.get(item_id); model && *model)
      runtime().Destroy((*model)->object());
    equipped_items.erase(item_id);
  }
}

void PlayerCharacterInventory::SpawnEquippedModel(const std::string& item_id) {
  // Stays empty unless a prefab with an EquipItem is made, and is recorded either way.
  engine::Ref<tw::EquipItem> model;
  const ItemData* item = ItemData::Get(item_id);
  if (item && item->equipped_prefab) {
    // glm's constructor takes w first, so this is the identity rotation.
    const glm::quat upright(1.0f, 0.0f, 0.0f, 0.0f);
    engine::Object* made = engine::Instantiate(item->equipped_prefab, BodyPosition(), upright);
    tw::EquipItem* held = made ? made->GetComponent<tw::EquipItem>() : nullptr;
    if (held) {
      held->data = item;
      held->target = GetEquipAttachment(item->equip_slot, item->equip_side);
      // Only models with a separate left or right child need the two side targets; each may be
      // null when the body has no fitting point.
      if (held->child_left || held->child_right) {
        held->target_left = GetEquipAttachment(item->equip_slot, EquipSide::Left);
        held->target_right = GetEquipAttachment(item->equip_slot, EquipSide::Right);
      }
      model = held;
    } else if (made) {
      spdlog::warn("{}: equipped_prefab {} has no EquipItem at its root; the item is worn without a model",
                   item->file.empty() ? item->id : item->file, item->equipped_prefab.name);
      // The instance would otherwise remain in the world with no entry in equipped_items to remove
      // it by.
      runtime().Destroy(*made);
    }
  }
  // Also without a model, so the item is not looked at again every frame.
  equipped_items.insert_or_assign(item_id, model);
}

}  // namespace tw
