#pragma once
// The HUD of one player, on the gameplay tab of the interface. It owns the player's single
// cancel-selection operation that every item selection funnels into, keeps the item panels under
// it bound to the player, and shows the inventory of the bag the player wears.
//
// For now it carries the item panels' part of the HUD; gold, attribute bars, the damage overlay
// and the crafting panel join it as they land.
#include <vector>

#include "engine/assets/Field.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/ui/UIPanel.h"

namespace tw {

class InventoryData;
class ItemSlot;
class ItemSlotPanel;
class PlayerCharacter;

class PlayerUI : public UIPanel {
 public:
  int player_id = 0;

  engine::Event<> onCancelSelection;
  std::vector<engine::Ref<ItemSlotPanel>> item_slot_panels;  // collected at creation

  static inline std::vector<PlayerUI*> ui_list;

  static PlayerUI* Get(int player_id);
  static PlayerUI* GetFirst();  // the first player's
  static const std::vector<PlayerUI*>& GetAll() { return ui_list; }

  PlayerCharacter* GetPlayer() const;
  // Ends every item selection and closes this player's action menus.
  void CancelSelection();

  // The item selection, for the controls.
  ItemSlot* GetSelectedSlot() const;
  int GetSelectedSlotIndex() const;  // -1 without one
  InventoryData* GetSelectedSlotInventory() const;

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;

  template <class F>
  static void Describe(F& f) {
    UIPanel::Describe(f);
    f.Field("player_id", &PlayerUI::player_id);
  }

 private:
  void BindBag();
};

}  // namespace tw
