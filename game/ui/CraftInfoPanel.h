#pragma once
// The recipe sheet: what the recipe makes (and how many), its text, one line per cost (each
// ingredient, each filler group, each object it requires and the station it needs nearby), red
// where the player cannot pay it, and the craft button, usable when every line can be paid.
// It follows the inventory twice a second while it shows.
#include <string>
#include <vector>

#include "engine/assets/Field.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "game/ui/UIPanel.h"

namespace tw {

class CraftData;
class ItemSlot;
class PlayerCharacter;
class PlayerUI;

class CraftInfoPanel : public UIPanel {
 public:
  static constexpr float kRefreshInterval = 0.5f;
  static constexpr const char* kMissingPlayerUI = "Warning: Missing PlayerUI script as parent of ";
  static constexpr int kFilterPaid = 0;
  static constexpr int kFilterMissing = 2;

  engine::Ref<ItemSlot> slot;  // the result
  engine::Ref<engine::UIText> title;
  engine::Ref<engine::UIText> desc;
  engine::Ref<engine::UIButton> craft_btn;
  std::vector<engine::Ref<ItemSlot>> craft_slots;  // the cost lines
  engine::Ref<PlayerUI> parent_ui;                 // found at creation
  const CraftData* data = nullptr;                 // none while hidden
  float update_timer = 0.0f;

  static inline std::vector<CraftInfoPanel*> panel_list;

  static CraftInfoPanel* Get(int player_id);
  static const std::vector<CraftInfoPanel*>& GetAll() { return panel_list; }

  void ShowData(const CraftData* item);
  void RefreshPanel();
  void SlowUpdate() { RefreshPanel(); }
  void OnClickCraft();
  const CraftData* GetData() const { return data; }
  PlayerUI* GetParentUI() const { return parent_ui.Get(); }
  PlayerCharacter* GetPlayer() const;
  int GetPlayerID() const;  // 0 without a player

  void Hide(bool instant = false) override;

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;

  template <class F>
  static void Describe(F& f) {
    UIPanel::Describe(f);
    f.Field("slot", &CraftInfoPanel::slot)
        .Field("title", &CraftInfoPanel::title)
        .Field("desc", &CraftInfoPanel::desc)
        .Field("craft_btn", &CraftInfoPanel::craft_btn)
        .Field("craft_slots", &CraftInfoPanel::craft_slots);
  }
};

}  // namespace tw
