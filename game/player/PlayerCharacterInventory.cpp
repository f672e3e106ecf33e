/*
 * Moves items between the world, the player's records in the save data and the player's needs. The
 * record getters go through PlayerRecord, which makes no record before the component has started.
 * New items are routed by ReceivingInventory to the main inventory or the bag, and fall at the
 * player's feet when they find no room. A pick-up runs in two halves, TakeItem and FinishTake,
 * with a timed action between them, so the second half checks everything again. Spending goes
 * through UseItem, and used units hand their containers back through ReturnContainer.
 */
#include "game/player/PlayerCharacterInventory.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/content/ItemData.h"
#include "game/core/PlayerCharacterData.h"
#include "game/core/PlayerData.h"
#include "game/core/UniqueID.h"
#include "game/inventory/InventoryData.h"
#include "game/player/EquipAttach.h"
#include "game/player/EquipItem.h"
#include "game/fx/ItemTakeFX.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerCharacterAttribute.h"
#include "game/ui/PlayerUI.h"
#include "game/world/Item.h"

namespace tw {

// After the body (-20), so the character it belongs to is known when it starts.
TW_REGISTER_COMPONENT(PlayerCharacterInventory, -15)

namespace {

// A uid matters beyond the stack itself: a bag's contents are stored under the bag's uid, so two
// bags must not share one.
std::string FreshUid() { return UniqueID::GenerateUniqueID(UniqueID::kMinLength, UniqueID::kMaxLength); }

// A world item as the pick-up needs it; none for an item that is gone or has no content. An
// item already on its way out can no longer be picked up, even within the frame it goes.
struct WorldItem {
  // Can be null even when object is set, so callers test both.
  const ItemData* data = nullptr;
  int quantity = 0;
  engine::Object* object = nullptr;
};

WorldItem Look(Item* item) {
  if (!item || item->IsRemoved()) return {};
  return {item->data, item->quantity, &item->object()};
}

// New items fly from where they came from into their cell.
void PlayTakeFX(glm::vec3 from, const ItemData* item, InventoryType inventory, int slot) {
  ItemTakeFX::DoTakeFX(from, item, inventory, slot);
}

}  // namespace

// ---- lifecycle --------------------------------------------------------------------------------

void PlayerCharacterInventory::OnCreate() {
  character = engine::Ref<PlayerCharacter>(GetComponent<PlayerCharacter>());
  for (EquipAttach* point : object().GetComponentsInChildren<EquipAttach>(true))
    equip_attachments.emplace_back(point);
}

void PlayerCharacterInventory::OnStart() {
  PlayerData* pdata = PlayerData::Get();
  if (!pdata || !character) return;
  // Only a player the save data has never seen gets the starting items; the record made just
  // below is what a later load finds.
  const bool saved = pdata->HasInventory(GetPlayerID());
  // The saved flag must be read before this call, which can make the record; read afterwards, it
  // would be true for a new player as well.
  InventoryData* main = GetInventoryData();
  // Set on loaded records too, so a changed inventory_size setting also reaches old saves.
  if (main) main->size = inventory_size;
  if (InventoryData* equip = GetEquipData()) equip->size = kEquipmentSize;
  if (saved || !main) return;
  // Each entry gives one unit, so an item listed twice gives two. Empty entries are skipped.
  for (const ItemData* item : starting_items)
    if (item) main->AddItem(item->id, 1, item->durability, FreshUid());
}

void PlayerCharacterInventory::OnFrame() { UpdateEquippedModels(); }

void PlayerCharacterInventory::OnDestroy() {
  // The models are separate objects made for this component, so they are destroyed with it.
  // Entries for items without a model are empty refs.
  for (auto& [id, model] : equipped_items)
    if (model) runtime().Destroy(model->object());
  equipped_items.clear();
}

// ---- records ----------------------------------------------------------------------------------

int PlayerCharacterInventory::GetPlayerID() const { return character ? character->player_id : -1; }

InventoryData* PlayerCharacterInventory::PlayerRecord(InventoryType type, const std::string& uid) const {
  PlayerData* pdata = PlayerData::Get();
  if (!pdata || !character) return nullptr;
  // Until start of play has looked for a saved inventory, looking must not make one: a new game
  // would then pass for a loaded one and never get its starting items.
  if (!IsStarted()) return pdata->inventories.get(uid);
  return pdata->GetInventory(type, uid);
}

InventoryData* PlayerCharacterInventory::GetInventoryData() const {
  return PlayerRecord(InventoryType::Inventory, PlayerData::GetPlayerUID(GetPlayerID()));
}

InventoryData* PlayerCharacterInventory::GetEquipData() const {
  return PlayerRecord(InventoryType::Equipment, PlayerData::GetPlayerEquipUID(GetPlayerID()));
}

// A stack without a uid is left out because its uid is the key to the bag's own record. The
// pointers lead into the equipment record, so use them before that record changes.
std::vector<const InventoryItemData*> PlayerCharacterInventory::GetAllEquippedBags() const {
  std::vector<const InventoryItemData*> bags;
  if (const InventoryData* equip = GetEquipData())
    for (const auto& [slot, stack] : equip->items) {
      const ItemData* item = stack.GetItem();
      if (!stack.uid.empty() && item && item->bag_size > 0) bags.push_back(&stack);
    }
  return bags;
}

const InventoryItemData* PlayerCharacterInventory::GetBestEquippedBag() const {
  const InventoryItemData* best = nullptr;
  int best_size = 0;
  for (const InventoryItemData* bag : GetAllEquippedBags()) {
    const int size = bag->GetItem()->bag_size;
    // The strict comparison lets the first of equally large bags win: sizes 5, 10, 10 give the
    // second bag. Starting from 0 is enough, since GetAllEquippedBags lists no bag of size 0.
    if (size > best_size) {
      best = bag;
      best_size = size;
    }
  }
  return best;
}

// Reaches one bag at a time. With bags of 5 and 10 slots worn, the 10-slot one is used, and what
// the other holds stays in the record under its own uid. Before start this can be null even with a
// bag worn, because the bag's record is not made then.
InventoryData* PlayerCharacterInventory::GetBagData() const {
  const InventoryItemData* bag = GetBestEquippedBag();
  if (!bag) return nullptr;
  const int size = bag->GetItem()->bag_size;
  InventoryData* data = PlayerRecord(InventoryType::Bag, bag->uid);
  // A bag holds as many slots as the item says, not the default of a new record.
  if (data) data->size = size;
  return data;
}

// One inventory must take the whole quantity; it is not split between the main inventory and the
// bag.
InventoryData* PlayerCharacterInventory::GetValidInventory(const ItemData* item, int quantity) const {
  if (!item) return nullptr;
  if (InventoryData* main = GetInventoryData(); main && main->CanTakeItem(item->id, quantity)) return main;
  if (InventoryData* bag = GetBagData(); bag && bag->CanTakeItem(item->id, quantity)) return bag;
  return nullptr;
}

// ---- queries ----------------------------------------------------------------------------------

int PlayerCharacterInventory::CountItem(const ItemData* item) const {
  // Zero for no item, so HasItem with its default quantity is false for null.
  if (!item) return 0;
  int count = 0;
  // Worn units count as well: 3 in the main inventory, 1 worn and 2 in the bag make 6.
  for (const InventoryData* inv : {GetInventoryData(), GetEquipData(), GetBagData()})
    if (inv) count += inv->CountItem(item->id);
  return count;
}

int PlayerCharacterInventory::CountItemInGroup(const GroupData* group) const {
  int count = 0;
  for (const InventoryData* inv : {GetInventoryData(), GetEquipData(), GetBagData()})
    if (inv) count += inv->CountItemInGroup(group);
  return count;
}

const InventoryItemData* PlayerCharacterInventory::GetFirstItemInGroup(const GroupData* group) const {
  // Same order as spending in UseItem: main inventory, equipment, bag. The result points into a
  // record and is good until that record changes.
  for (const InventoryData* inv : {GetInventoryData(), GetEquipData(), GetBagData()})
    if (const InventoryItemData* stack = inv ? inv->GetFirstItemInGroup(group) : nullptr) return stack;
  return nullptr;
}

bool PlayerCharacterInventory::HasEmptySlot() const {
  const InventoryData* main = GetInventoryData();
  if (main && main->HasEmptySlot()) return true;
  const InventoryData* bag = GetBagData();
  return bag && bag->HasEmptySlot();
}

bool PlayerCharacterInventory::CanTakeItem(const ItemData* item, int quantity) const {
  return GetValidInventory(item, quantity) != nullptr;
}

// ---- picking up and gaining -------------------------------------------------------------------

InventoryData* PlayerCharacterInventory::ReceivingInventory(const ItemData* item, int quantity) const {
  // Unlike GetValidInventory, this names an inventory even when neither has room: the bag if there
  // is one, else the main one. The caller must therefore test for room itself, as GainItem does
  // before it drops the items.
  InventoryData* main = GetInventoryData();
  InventoryData* bag = GetBagData();
  const bool main_takes = main && item && main->CanTakeItem(item->id, quantity);
  return bag && !main_takes ? bag : main;
}

void PlayerCharacterInventory::TakeItem(Item* item) {
  const WorldItem seen = Look(item);
  // For an item that is gone, seen is empty, and the overload below refuses it.
  TakeItem(ReceivingInventory(seen.data, seen.quantity), item);
}

void PlayerCharacterInventory::TakeItem(InventoryData* inventory, Item* item) {
  const WorldItem seen = Look(item);
  // A busy character is refused before anything happens, so neither the turn nor the event occurs
  // for a pick-up that cannot start.
  if (!seen.data || !seen.object || !character || character->is_action || !inventory ||
      !inventory->CanTakeItem(seen.data->id, seen.quantity))
    return;
  character->FaceTorward(seen.object->transform.GetPosition());
  // Fires at the start of the action, when the item still lies in the world and is not yet in the
  // inventory.
  onTakeItem.Invoke(item);
  // Both are looked up again when the action ends: the item may be gone, and a load meanwhile
  // replaces the record.
  engine::Ref<PlayerCharacterInventory> self(this);
  engine::Ref<engine::Object> item_object(seen.object);
  // The callback outlives this call, so it holds refs and a copy of the uid instead of raw
  // pointers. If this component is gone by then, nothing is taken.
  character->TriggerAction(kTakeDuration, [self, uid = inventory->uid, item_object] {
    if (self) self->FinishTake(uid, item_object);
  });
}

void PlayerCharacterInventory::FinishTake(const std::string& inventory_uid, engine::Ref<engine::Object> item_object) {
  Item* item = item_object ? item_object->GetComponent<Item>() : nullptr;
  PlayerData* pdata = PlayerData::Get();
  InventoryData* inventory = pdata ? pdata->inventories.get(inventory_uid) : nullptr;
  const WorldItem seen = Look(item);
  // Room is tested a second time because the inventory may have filled during the action. In that
  // case the item stays where it lies.
  if (!seen.data || !seen.object || !inventory || !inventory->CanTakeItem(seen.data->id, seen.quantity)) return;
  const std::string item_uid = item->GetUID();
  const DroppedItemData* dropped = item_uid.empty() ? nullptr : pdata->GetDroppedItem(item_uid);
  // An item with a dropped-item record keeps its wear: a tool whose record says 12 comes back with
  // 12. Others start at the durability of their content.
  const float durability = dropped ? dropped->durability : seen.data->durability;
  const glm::vec3 from = seen.object->transform.GetPosition();
  // The world item's own uid goes along, not a fresh one, so a bag picked up again still finds its
  // contents.
  const int slot = inventory->AddItem(seen.data->id, seen.quantity, durability, item_uid);
  PlayTakeFX(from, seen.data, inventory->type, slot);
  // Comes last, because the position, uid and durability above are read from the item and its
  // record while both still stand.
  item->TakeItem();
}

void PlayerCharacterInventory::GainItem(const ItemData* item, int quantity) {
  GainItem(item, quantity, BodyPosition());
}

void PlayerCharacterInventory::GainItem(const ItemData* item, int quantity, glm::vec3 source_pos) {
  // Without room in either inventory this still passes one on, and the last overload then drops
  // the items. With no inventory at all, nothing is gained or dropped.
  GainItem(ReceivingInventory(item, quantity), item, quantity, source_pos);
}

void PlayerCharacterInventory::GainItem(InventoryData* inventory, const ItemData* item, int quantity) {
  GainItem(inventory, item, quantity, BodyPosition());
}

// Every other GainItem overload ends here.
void PlayerCharacterInventory::GainItem(InventoryData* inventory, const ItemData* item, int quantity,
                                        glm::vec3 source_pos) {
  if (!item || !inventory || quantity <= 0) return;
  int slot = -1;
  if (inventory->type == InventoryType::Equipment) {
    // One unit is worn, and only in a free slot of its own: equipping over a worn item would
    // erase it. What is not worn falls like any item without room.
    const EquipSlot eslot = item->equip_slot;
    if (eslot == EquipSlot::None || inventory->HasEquippedItem(eslot)) {
      DropAtFeet(item, quantity);
      return;
    }
    inventory->EquipItem(eslot, item->id, item->durability, FreshUid());
    // Of 3 units, one is worn and 2 fall. For a single unit the rest is 0, which DropAtFeet
    // ignores.
    DropAtFeet(item, quantity - 1);
    slot = static_cast<int>(eslot);
  } else {
    // All or nothing: if the whole quantity does not fit, all of it falls and none is stored.
    if (!inventory->CanTakeItem(item->id, quantity)) {
      DropAtFeet(item, quantity);
      return;
    }
    slot = inventory->AddItem(item->id, quantity, item->durability, FreshUid());
  }
  // Reached only when something went into the inventory, as the branches that drop everything
  // return earlier.
  PlayTakeFX(source_pos, item, inventory->type, slot);
}

void PlayerCharacterInventory::DropAtFeet(const ItemData* item, int quantity) {
  // Zero and less are accepted, so callers can pass a remainder without testing it.
  if (!item || quantity <= 0) return;
  Item::Create(item, PlayerPosition(), quantity);
}

// ---- eating and dropping ----------------------------------------------------------------------

void PlayerCharacterInventory::EatItem(int slot) { EatItem(GetInventoryData(), slot); }

void PlayerCharacterInventory::EatItem(InventoryData* inventory, int slot) {
  const ItemData* item = inventory ? inventory->GetItemData(slot) : nullptr;
  if (!item || item->type != ItemType::Consumable || !inventory->IsItemIn(item->id, slot)) return;
  // The unit goes before its container comes back, so a slot emptied by the last unit is free for
  // the container.
  inventory->RemoveItemAt(slot, 1);
  ReturnContainer(inventory, slot, item->container_data, 1);
  if (!character) return;
  // Eating ends sleep.
  character->StopSleep();
  if (PlayerCharacterAttribute* attr = character->Attributes()) {
    attr->AddAttribute(AttributeType::Health, static_cast<float>(item->eat_hp));
    attr->AddAttribute(AttributeType::Energy, static_cast<float>(item->eat_energy));
    attr->AddAttribute(AttributeType::Hunger, static_cast<float>(item->eat_hunger));
    attr->AddAttribute(AttributeType::Thirst, static_cast<float>(item->eat_thirst));
    attr->AddAttribute(AttributeType::Happiness, static_cast<float>(item->eat_happiness));
  }
  // All bonuses of the item run for the same eat_bonus_duration.
  if (PlayerCharacterData* data = character->Data())
    for (const BonusEffectData* bonus : item->eat_bonus)
      if (bonus) data->AddTimedBonus(bonus->type, bonus->value, item->eat_bonus_duration);
}

void PlayerCharacterInventory::DropItem(int slot) { DropItem(GetInventoryData(), slot); }

void PlayerCharacterInventory::DropItem(InventoryData* inventory, int slot) {
  const InventoryItemData* stack = inventory ? inventory->GetItem(slot) : nullptr;
  const ItemData* item = stack ? stack->GetItem() : nullptr;
  if (!item || stack->quantity <= 0) return;
  if (item->CanBeDropped()) {
    // A copy, because stack points into the record and RemoveItemAt below changes it. Its uid and
    // durability go into the world with the item, for a later pick-up.
    const InventoryItemData dropped = *stack;
    // The stack leaves the slot only once it lies in the world.
    Item* world = Item::Create(item, PlayerPosition(), dropped.quantity, dropped.durability, dropped.uid);
    if (!world) return;
    inventory->RemoveItemAt(slot, dropped.quantity);
    // The slot is empty now, so a selection left on it would refer to nothing.
    CancelSelection();
    onDropItem.Invoke(world);
  } else if (item->CanBeBuilt()) {
    // Tried only for items that cannot be dropped; an item that allows both is dropped.
    BuildItem(inventory, slot);
  }
}

// ---- consuming --------------------------------------------------------------------------------

void PlayerCharacterInventory::UseItem(const ItemData* item, int quantity) {
  if (!item) return;
  // One unit per pass lets a cost span inventories: 5 units with 3 in the main inventory and 4 in
  // the bag take 3 and then 2. The records are fetched anew each pass, since using up a worn bag
  // can change which bag counts. Passes that find nothing do nothing, so a caller that needs the
  // full amount checks HasItem first.
  for (int i = 0; i < quantity; ++i) {
    for (InventoryData* inv : {GetInventoryData(), GetEquipData(), GetBagData()})
      if (inv && inv->HasItem(item->id, 1)) {
        UseItem(inv, item, 1);
        break;
      }
  }
}

void PlayerCharacterInventory::UseItem(InventoryData* inventory, const ItemData* item, int quantity) {
  if (!inventory || !item || quantity <= 0) return;
  if (inventory->type == InventoryType::Equipment) {
    // Each used unit leaves its container in the very slot it was worn in.
    for (int i = 0; i < quantity; ++i) {
      int slot = -1;
      for (const auto& [s, stack] : inventory->items)
        if (stack.item_id == item->id && stack.quantity > 0) {
          // The slot is noted and the walk left before anything is removed, as removal changes the
          // map being walked.
          slot = s;
          break;
        }
      // Fewer units worn than asked for: the rest is not spent.
      if (slot < 0) return;
      inventory->RemoveItemAt(slot, 1);
      ReturnContainer(inventory, slot, item->container_data, 1);
    }
    return;
  }
  // Containers come back for the units there were, not for the units asked for.
  const int used = std::clamp(inventory->CountItem(item->id), 0, quantity);
  // The units are counted above, before this removal. Asked for 5 with 3 held, used is 3 and three
  // containers return.
  inventory->RemoveItem(item->id, quantity);
  ReturnContainer(inventory, -1, item->container_data, used);
}

void PlayerCharacterInventory::UseItemInGroup(const GroupData* group, int quantity) {
  if (!group) return;
  // Unit by unit like UseItem, so units of different items and from different inventories can pay
  // one cost together.
  for (int i = 0; i < quantity; ++i) {
    for (InventoryData* inv : {GetInventoryData(), GetEquipData(), GetBagData()})
      if (inv && inv->HasItemInGroup(group, 1)) {
        UseItemInGroup(inv, group, 1);
        break;
      }
  }
}

void PlayerCharacterInventory::UseItemInGroup(InventoryData* inventory, const GroupData* group, int quantity) {
  if (!inventory || !group || quantity <= 0) return;
  // Units are counted per item first and consumed afterwards: the walk must not change the map.
  std::vector<std::pair<const ItemData*, int>> taken;
  int remaining = quantity;
  for (const auto& [slot, stack] : inventory->items) {
    if (remaining <= 0) break;
    const ItemData* item = stack.GetItem();
    if (!item || stack.quantity <= 0 || !item->HasGroup(group)) continue;
    // Asked for 5 with stacks of 3 and 4, this takes 3 from the first and 2 from the second, and
    // the walk then ends.
    const int n = std::min(remaining, stack.quantity);
    remaining -= n;
    // Stacks of the same item share one entry: stacks of 2 and 4 with 5 wanted give a single entry
    // of 5.
    auto same = std::find_if(taken.begin(), taken.end(), [item](const auto& t) { return t.first == item; });
    if (same != taken.end())
      same->second += n;
    else
      taken.emplace_back(item, n);
  }
  // Spending goes by item rather than by slot, through UseItem, so containers are given back here
  // too.
  for (const auto& [item, n] : taken) UseItem(inventory, item, n);
}

void PlayerCharacterInventory::ReturnContainer(InventoryData* inventory, int slot, const ItemData* container,
                                               int quantity) {
  if (!container || quantity <= 0) return;
  if (inventory->type == InventoryType::Equipment) {
    // Worn where the used item was; a slot number that is no equipment slot would hide it.
    if (slot > 0 && !inventory->HasItemIn(slot)) {
      inventory->EquipItem(static_cast<EquipSlot>(slot), container->id, container->durability, FreshUid());
      --quantity;
    }
    // What is left after wearing one; with a quantity of 1 that is 0 and nothing falls.
    DropAtFeet(container, quantity);
    return;
  }
  // A negative slot means the inventory did not take the containers, so they fall rather than
  // vanish.
  if (inventory->AddItem(container->id, quantity, container->durability, FreshUid()) < 0)
    DropAtFeet(container, quantity);
}

// ---- helpers ----------------------------------------------------------------------------------

glm::vec3 PlayerCharacterInventory::BodyPosition() const { return transform().GetPosition(); }

glm::vec3 PlayerCharacterInventory::PlayerPosition() const {
  // Dropped items use this position, while the fly-in effect of gained items starts by default
  // from the body's own transform.
  return character ? character->GetPosition() : transform().GetPosition();
}

void PlayerCharacterInventory::CancelSelection() {
  // There may be no HUD for this player, and then there is no selection to clear.
  if (PlayerUI* hud = PlayerUI::Get(GetPlayerID())) hud->CancelSelection();
}

}  // namespace tw
