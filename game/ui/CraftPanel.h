#pragma once
// The crafting panel's first column: one category cell per recipe group the player crafts from
// (the nearest station's in range, else the player's own). A click on a category opens its
// recipes in the sub-panel; a second click closes them. With a gamepad the panel takes the
// cursor while it shows, and moving over the categories opens each at once.
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/assets/Field.h"
#include "engine/core/Ref.h"
#include "game/ui/UISlotPanel.h"

namespace tw {

class CategorySlot;
class CraftStation;
class CraftSubPanel;
class CraftInfoPanel;
class PlayerCharacter;
class PlayerUI;

class CraftPanel : public UISlotPanel {
 public:
  static constexpr const char* kVisibleBool = "Visible";

  engine::Ref<engine::Animator> animator;  // optional
  engine::Ref<PlayerUI> parent_ui;         // found at creation
  engine::Ref<CraftStation> current_staton;  // the station the categories were made for
  int selected_slot = -1;
  engine::Ref<UISlot> prev_slot;  // the last category opened by gamepad browsing

  static inline std::vector<CraftPanel*> panel_list;

  static CraftPanel* Get(int player_id);
  static const std::vector<CraftPanel*>& GetAll() { return panel_list; }

  void RefreshCategories();
  void OnClick(UISlot* slot);
  void OnAccept(UISlot* slot);
  void OnCancel(UISlot* slot);
  void CancelSelection();
  void CancelSubSelection();
  CategorySlot* GetSelected() const;
  PlayerCharacter* GetPlayer() const;
  int GetPlayerID() const;  // 0 without a player

  void Show(bool instant = false) override;
  void Hide(bool instant = false) override;
  void RefreshPanel() override;

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;

  template <class F>
  static void Describe(F& f) {
    UISlotPanel::Describe(f);
    f.Field("animator", &CraftPanel::animator);
  }

 private:
  CraftSubPanel* SubPanel() const;
  CraftInfoPanel* InfoPanel() const;
  CategorySlot* Category(const engine::Ref<UISlot>& slot) const;
  void SetAnimatorVisible();
};

}  // namespace tw
