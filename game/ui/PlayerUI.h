#pragma once
// The HUD of one player, on the gameplay tab of the interface. It shows the player's gold, the
// build-mode hint (worded for the device in use: a click, the pad's buttons, a tap) and the
// aiming cursor, flashes the damage overlay, owns the player's single
// cancel-selection operation that every item selection funnels into, keeps the item panels under
// it bound to the player, shows the inventory of the bag the player wears, and opens and closes
// the crafting panel (its craft button, the craft key). The attribute bars under it read their
// player through it. A notice line tells the player for a few seconds what the game refused and
// why, or what it did on its own (the morning save).
#include <string>
#include <vector>

#include "engine/assets/Field.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/ui/UIPanel.h"

namespace tw {

class InventoryData;
class ItemSlot;
class ItemSlotPanel;
class PlayerCharacter;

class PlayerUI : public UIPanel {
 public:
  static constexpr float kDamageFXSpacing = 3.0f;   // seconds between flashes while an attribute is empty
  static constexpr float kDamageFXDuration = 1.0f;
  static constexpr float kNoticeDuration = 4.0f;  // seconds a notice stays
  static constexpr const char* kBuildHintMouse = "Click the ground to build there, right click to cancel";
  static constexpr const char* kBuildHintTouch = "Tap the ground to build there, tap Cancel to stop";

  // The device the player plays with now, as the hints word it.
  enum class Device { Mouse, Touch, Pad };

  int player_id = 0;
  engine::Ref<engine::UIText> gold_value;
  engine::Ref<UIPanel> damage_fx;                // optional
  engine::Ref<engine::UIText> build_mode_text;   // optional
  engine::Ref<engine::UIButton> build_cancel_button;  // optional: ends build mode; shown to a finger
  engine::Ref<engine::UIImage> tps_cursor;       // optional
  engine::Ref<engine::UIButton> craft_button;    // optional: opens and closes the crafting panel
  engine::Ref<engine::UIText> notice_text;       // optional: the notice line

  engine::Event<> onCancelSelection;
  std::vector<engine::Ref<ItemSlotPanel>> item_slot_panels;  // collected at creation
  float damage_fx_timer = 0.0f;  // since the last flash started, minus the spacing

  static inline std::vector<PlayerUI*> ui_list;

  static PlayerUI* Get(int player_id);
  static PlayerUI* GetFirst();  // the first player's
  static const std::vector<PlayerUI*>& GetAll() { return ui_list; }
  static void ShowUI();
  static void HideUI();
  static bool IsUIVisible();

  PlayerCharacter* GetPlayer() const;
  // Ends every item and recipe selection and closes this player's action menus.
  void CancelSelection();
  // The craft button: ends the selection and opens or closes the crafting panel.
  void OnClickCraft();
  // A hit flashes the overlay at once; an empty attribute flashes it every few seconds.
  void DoDamageFX();
  void DoDamageFXInterval();
  bool IsBuildMode() const;
  // The pad in gamepad mode; else the pointer last used: a finger down, or the mouse moved or
  // pressed since.
  Device GetDevice() const;
  // The build-mode hint for that device; the pad's with its accept and cancel buttons.
  static std::string BuildHint(Device device);
  // Shows the line for kNoticeDuration seconds, in place of the one before.
  void ShowNotice(const std::string& text);
  // The notice on that player's HUD (none without one), and in the log either way.
  static void Notice(int player_id, const std::string& text);
  const std::string& GetNotice() const { return notice_; }  // "" once it is gone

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
    f.Field("player_id", &PlayerUI::player_id)
        .Field("gold_value", &PlayerUI::gold_value)
        .Field("damage_fx", &PlayerUI::damage_fx)
        .Field("build_mode_text", &PlayerUI::build_mode_text)
        .Field("build_cancel_button", &PlayerUI::build_cancel_button)
        .Field("tps_cursor", &PlayerUI::tps_cursor)
        .Field("craft_button", &PlayerUI::craft_button)
        .Field("notice_text", &PlayerUI::notice_text);
  }

 private:
  void BindBag();
  void ShowHints();
  void FollowPointer();
  void ToggleCraftPanel();
  void CancelBuild();
  void UpdateNotice();
  engine::Routine DamageFlash();
  engine::RoutineHandle flash_;
  std::string notice_;
  float notice_timer_ = 0.0f;
  bool touch_ = false;  // the pointer last used was a finger
};

}  // namespace tw
