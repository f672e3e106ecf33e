#pragma once
// The player's main inventory: the bar of cells at the bottom of the screen. It binds itself to
// the player's inventory once the save data holds it, and the number keys "1" to "9" and "0"
// select its first ten cells.
#include <vector>

#include "game/ui/ItemSlotPanel.h"

namespace tw {

class InventoryPanel : public ItemSlotPanel {
 public:
  engine::Ref<PlayerUI> parent_ui;  // found at creation

  static inline std::vector<InventoryPanel*> panel_list;

  static InventoryPanel* Get(int player_id);
  static const std::vector<InventoryPanel*>& GetAll() { return panel_list; }

  void OnPressShortcut(UISlot* slot);
  void ShowShortcutKeys();

  void InitPanel() override;
  void RefreshPanel() override;
  void OnCreate() override;
  void OnDestroy() override;

  template <class F>
  static void Describe(F& f) {
    ItemSlotPanel::Describe(f);
  }
};

}  // namespace tw
