#pragma once
// The framework of the interface leans on panels of later parts (the action menus, the reading
// panel, the shop) and on the advert service. Each fills its slots here when it lands; an empty
// slot answers as if that part were absent (no panel of that kind, no menu to open, no advert
// ready), so the framework runs on its own in tests and tools.
//
// Parts that land in this same library (the item panels, the HUD) are called by name instead.
#include <functional>
#include <string>

namespace tw {

class ItemSlot;

struct UIHooks {
  // ---- action menus (ActionSelector, ActionSelectorUI)
  std::function<void(int player_id)> hide_action_selectors;       // both menus of the player
  std::function<void(int player_id)> hide_item_action_selector;   // ActionSelectorUI.Hide
  std::function<void(ItemSlot& slot)> show_item_action_selector;  // ActionSelectorUI.Show, at the slot

  // ---- HUD and menus (ReadPanel), shop (ShopPanel)
  std::function<bool()> read_panel_fully_visible;  // read panel 0
  std::function<bool()> read_panel_visible;        // read panel 0
  std::function<void()> hide_read_panel;           // read panel 0
  std::function<bool()> read_panel_any_visible;    // ReadPanel.IsAnyVisible
  std::function<bool()> shop_visible;

  // ---- the advert service
  std::function<void(const std::string& game_id)> advert_initialize;
  std::function<bool()> advert_ready;
  std::function<void()> advert_show;

  // The slots of this process.
  static UIHooks& Get();
};

}  // namespace tw
