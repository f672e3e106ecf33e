#pragma once
// The framework of the interface leans on panels of later parts (item panels, the action menus,
// the HUD, the reading panel, the shop) and on the advert service. Each fills its slots here
// when it lands; an empty slot answers as if that part were absent (no panel of that kind, no
// selection to cancel, no advert ready), so the framework runs on its own in tests and tools.
//
// A part that lands in this same library may instead be called by name, and its slots removed.
#include <functional>
#include <string>

namespace tw::engine {
class Object;
}  // namespace tw::engine

namespace tw {

class UISlot;
class UISlotPanel;

struct UIHooks {
  // ---- item panels (ItemSlotPanel, InventoryPanel, EquipPanel, StoragePanel)
  std::function<bool(const UISlot&)> slot_holds_item;                 // an ItemSlot showing an item
  std::function<bool(const UISlotPanel&)> is_inventory_or_equip_panel;
  std::function<void()> cancel_item_selection_all;                    // ItemSlotPanel.CancelSelectionAll
  std::function<bool()> storage_any_visible;                          // StoragePanel.IsAnyVisible

  // ---- action menus (ActionSelector, ActionSelectorUI)
  std::function<void(int player_id)> hide_action_selectors;

  // ---- HUD and menus (PlayerUI, ReadPanel), shop (ShopPanel)
  std::function<bool(const engine::Object& root)> has_player_ui_under;
  std::function<void()> cancel_player_ui_selections;  // every PlayerUI.CancelSelection
  std::function<bool()> read_panel_fully_visible;     // read panel 0
  std::function<bool()> read_panel_visible;           // read panel 0
  std::function<void()> hide_read_panel;              // read panel 0
  std::function<bool()> read_panel_any_visible;       // ReadPanel.IsAnyVisible
  std::function<bool()> shop_visible;

  // ---- the advert service
  std::function<void(const std::string& game_id)> advert_initialize;
  std::function<bool()> advert_ready;
  std::function<void()> advert_show;

  // The slots of this process.
  static UIHooks& Get();
};

}  // namespace tw
