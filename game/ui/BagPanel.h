#pragma once
// The inventory of the bag the player wears. The HUD binds it every frame to the best equipped
// bag, or hides it when none is worn.
#include <string>
#include <vector>

#include "game/ui/ItemSlotPanel.h"

namespace tw {

class BagPanel : public ItemSlotPanel {
 public:
  static inline std::vector<BagPanel*> panel_list;

  static BagPanel* Get(int player_id);
  static const std::vector<BagPanel*>& GetAll() { return panel_list; }

  // Ignored for an empty uid.
  void ShowBag(PlayerCharacter* player, const std::string& uid, int max);
  void HideBag();
  const std::string& GetStorageUID() const { return inventory_uid; }

  void RefreshPanel() override;
  void OnCreate() override;
  void OnDestroy() override;

  template <class F>
  static void Describe(F& f) {
    ItemSlotPanel::Describe(f);
  }
};

}  // namespace tw
