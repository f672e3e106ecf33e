#pragma once
// A slot panel that shows one inventory of the save data and turns clicks on its cells into
// inventory operations: select a stack, move or swap it, stack equal items, move single items,
// equip and unequip, or use one item on another (a merge action). One selection exists across
// all item panels, so a stack selected in one panel can be clicked into another.
//
// The panel keeps only the key of its inventory (type and uid) and looks the record up again
// whenever it needs it. The operations are in ItemSlotPanelMoves.cpp.
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/inventory/InventoryType.h"
#include "game/ui/ItemSlot.h"
#include "game/ui/UISlotPanel.h"

namespace tw {

class InventoryData;
class ItemData;
class MAction;
struct InventoryItemData;
class PlayerCharacter;
class PlayerUI;

class ItemSlotPanel : public UISlotPanel {
 public:
  bool limit_one_item = false;  // moves in from another inventory go one item at a time

  engine::Event<ItemSlot*> onSelectSlot;
  engine::Event<ItemSlot*, ItemSlot*> onMergeSlot;  // (selected, clicked)

  engine::Ref<PlayerCharacter> current_player;
  InventoryType inventory_type = InventoryType::None;
  std::string inventory_uid;
  int inventory_size = 99;  // cells past this count are hidden
  int selected_slot = -1;
  int selected_right_slot = -1;  // the cell whose item-action menu is open

  // Every live item panel, in creation order (the framework's own registry holds every slot panel).
  static inline std::vector<ItemSlotPanel*> slot_panels;

  // Binds the player when none is set: the HUD's above the panel, else the first player.
  virtual void InitPanel();
  void RefreshPanel() override;

  void SetInventory(InventoryType type, const std::string& uid, int size);
  void SetPlayer(PlayerCharacter* player);
  InventoryData* GetInventory() const;
  const std::string& GetInventoryUID() const { return inventory_uid; }
  bool IsInventorySet() const { return inventory_type != InventoryType::None; }
  bool IsPlayerSet() const { return static_cast<bool>(current_player); }
  PlayerCharacter* GetPlayer() const { return current_player.Get(); }
  int GetPlayerID() const;

  // ---- slot events
  void OnClick(UISlot* slot);
  void OnClickRight(UISlot* slot);
  void OnCancel(UISlot* slot);

  // ---- operations
  void MergeSlots(ItemSlot* selected, ItemSlot* clicked);
  void DoMergeAction(const MAction* action, ItemSlot* slot_action, ItemSlot* slot_other);
  void SwapItems(ItemSlot* slot1, ItemSlot* slot2);
  void SetOneItem(ItemSlot* slot_select, ItemSlot* slot_target);
  void CombineItems(ItemSlot* slot1, ItemSlot* slot2);
  void UseItem(ItemSlot* slot, int quantity = 1);

  // ---- selection
  void CancelSelection();
  void CancelPlayerSelection();
  static void CancelSelectionAll();
  bool HasSlotSelected() const { return selected_slot >= 0; }
  int GetSelectedSlotIndex() const { return selected_slot; }
  ItemSlot* GetSelectedSlot() const { return GetSlotByIndex(selected_slot); }
  ItemSlot* GetSlotByIndex(int slot_index) const;
  // The cell's centre in screen pixels (x, y, 0), where effects fly to; zero without that cell.
  glm::vec3 GetSlotWorldPosition(int slot) const;

  // ---- durability display
  static bool ShouldShowDurability(const ItemData* idata, float durability);
  static int GetFilterLevel(const ItemData* idata, float durability);

  // ---- registry
  static ItemSlotPanel* Get(InventoryType type);
  static ItemSlotPanel* Get(const std::string& inventory_uid);
  static const std::vector<ItemSlotPanel*>& GetAll() { return slot_panels; }
  static ItemSlot* GetSelectedSlotInAllPanels();
  // The first panel of a registry bound to that player.
  template <class P>
  static P* FirstOfPlayer(const std::vector<P*>& panels, int player_id) {
    for (P* panel : panels)
      if (panel->IsPlayerSet() && panel->GetPlayerID() == player_id) return panel;
    return nullptr;
  }

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;

  template <class F>
  static void Describe(F& f) {
    UISlotPanel::Describe(f);
    f.Field("limit_one_item", &ItemSlotPanel::limit_one_item).Field("inventory_size", &ItemSlotPanel::inventory_size, {0, 1000});
  }

 protected:
  // The HUD above this panel, or null.
  PlayerUI* FindParentUI() const;
  // Shows one inventory stack (or an empty cell) with the selection, durability and filter rules.
  void ShowStack(ItemSlot& slot, const InventoryItemData* stack);
  void RunAutoActionsOfShownItems();
  // The item menu of this panel's player, or the first one for a panel of no player.
  static void ShowItemActionSelector(ItemSlot& slot);
  void HideItemActionSelector();

 private:
  // The record of a cell's own panel; null without one.
  static InventoryData* InventoryOf(const ItemSlot* slot);
  void Equip(InventoryData* from, ItemSlot* slot);
  // Unequips the cell's equip slot into target's position; false when slot is no equipment cell.
  bool Unequip(ItemSlot* slot, InventoryData* target, int target_index);
  void MoveOneItem(InventoryData& from, int from_index, InventoryData& to, int to_index);
};

}  // namespace tw
