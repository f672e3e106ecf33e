#pragma once
// An opened chest. It closes by itself once the player walks away from the chest (beyond 1.2
// times its use range) and on the cancel button, and forgets the chest when it hides.
#include <string>
#include <vector>

#include "game/ui/ItemSlotPanel.h"

namespace tw {

class StoragePanel : public ItemSlotPanel {
 public:
  static constexpr float kCloseRangeFactor = 1.2f;

  static inline std::vector<StoragePanel*> panel_list;

  static StoragePanel* Get(int player_id);
  static const std::vector<StoragePanel*>& GetAll() { return panel_list; }
  static bool IsAnyVisible();

  // Ignored for an empty uid.
  void ShowStorage(PlayerCharacter* player, const std::string& uid, int max);
  const std::string& GetStorageUID() const { return inventory_uid; }

  void RefreshPanel() override;
  void Hide(bool instant = false) override;
  void OnCreate() override;
  void OnDestroy() override;

  template <class F>
  static void Describe(F& f) {
    ItemSlotPanel::Describe(f);
  }
};

}  // namespace tw
