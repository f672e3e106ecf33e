#pragma once
// The item action menu: opened at an item cell (right click, long press, double click or the
// gamepad use button), it lists what can be done with the cell's item now (eat, equip, drop ...)
// and runs the chosen action on the cell. It sits under a HUD, whose player it serves.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "game/ui/ActionSelectorBase.h"
#include "game/ui/ItemSlot.h"

namespace tw {

class PlayerCharacter;
class PlayerUI;

class ActionSelectorUI : public ActionSelectorBase {
 public:
  static constexpr const char* kSoloBool = "Solo";

  engine::Ref<PlayerUI> parent_ui;  // found at creation
  engine::Ref<ItemSlot> slot;       // kept after hiding until the next Show
  engine::Ref<UISlotPanel> prev_panel;  // held the gamepad cursor before the menu took it

  static inline std::vector<ActionSelectorUI*> selector_list;

  void Show(ItemSlot* item_slot);
  void Hide(bool instant = false) override;
  void RefreshSelector();

  void OnClick(UISlot* button) override;
  void OnClickAction(const SAction* action);
  void OnAccept(UISlot* button) override;
  void OnCancel(UISlot* button) override;
  void OnMouseClick(glm::vec3 pos) override;

  // The HUD's player, else the first player.
  PlayerCharacter* GetPlayer() const;
  ItemSlot* GetSlot() const { return slot.Get(); }
  // The first item menu whose player has that id.
  static ActionSelectorUI* Get(int player_id);
  static const std::vector<ActionSelectorUI*>& GetAll() { return selector_list; }

  void OnCreate() override;
  void OnFrame() override;
  void OnDestroy() override;

  template <class F>
  static void Describe(F& f) {
    ActionSelectorBase::Describe(f);
  }
};

}  // namespace tw
