#pragma once
// What the player wears and holds. Its cells are equipment cells, each showing the item worn in
// its own equip slot, so nothing here goes by position.
#include <vector>

#include "game/ui/ItemSlotPanel.h"

namespace tw {

class EquipPanel : public ItemSlotPanel {
 public:
  engine::Ref<PlayerUI> parent_ui;  // found at creation

  static inline std::vector<EquipPanel*> panel_list;

  static EquipPanel* Get(int player_id);
  static const std::vector<EquipPanel*>& GetAll() { return panel_list; }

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
