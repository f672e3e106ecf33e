#pragma once
// The crafting panel's second column: the recipes of the open category that the player may
// craft (those craftable from the start and those learned), in their designers' order. A click
// on a recipe shows its sheet (CraftInfoPanel); a second click closes it. With a gamepad,
// moving over the recipes shows each sheet and select crafts.
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/assets/Field.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIText.h"
#include "game/ui/UISlotPanel.h"

namespace tw {

class CraftData;
class CraftInfoPanel;
class GroupData;
class PlayerCharacter;
class PlayerUI;

class CraftSubPanel : public UISlotPanel {
 public:
  static constexpr const char* kVisibleBool = "Visible";

  engine::Ref<engine::UIText> title;       // the category's title
  engine::Ref<engine::Animator> animator;  // optional
  engine::Ref<PlayerUI> parent_ui;         // found at creation
  engine::Ref<UISlot> prev_slot;           // the last recipe shown by gamepad browsing
  const GroupData* current_category = nullptr;  // none while closed

  static inline std::vector<CraftSubPanel*> panel_list;

  static CraftSubPanel* Get(int player_id);
  static const std::vector<CraftSubPanel*>& GetAll() { return panel_list; }

  void ShowCategory(const GroupData* group);
  void RefreshCraftPanel();
  void ShowAnim(bool visible);
  void OnClick(UISlot* slot);
  void OnAccept(UISlot* slot);
  void OnCancel(UISlot* slot);
  void CancelSelection();
  const GroupData* GetCurrentCategory() const { return current_category; }
  PlayerCharacter* GetPlayer() const;
  int GetPlayerID() const;  // 0 without a player
  // The category's recipes for the player in the order they are listed.
  static std::vector<const CraftData*> SortedRecipes(const PlayerCharacter* player, const GroupData* group);

  void Show(bool instant = false) override;
  void Hide(bool instant = false) override;
  void RefreshPanel() override;

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

  template <class F>
  static void Describe(F& f) {
    UISlotPanel::Describe(f);
    f.Field("title", &CraftSubPanel::title).Field("animator", &CraftSubPanel::animator);
  }

 private:
  CraftInfoPanel* InfoPanel() const;
};

}  // namespace tw
