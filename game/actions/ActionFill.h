#pragma once
// Fills one unit of the cell's item (an empty bottle) at a water source that never runs dry
// (the pond): it becomes filled_item in the same inventory.
#include "game/content/ItemData.h"
#include "game/content/MAction.h"

namespace tw {

class ActionFill : public MAction {
 public:
  const ItemData* filled_item = nullptr;

  using MAction::CanDoAction;
  using MAction::DoAction;
  void DoAction(PlayerCharacter* character, ItemSlot* slot, Selectable* select) const override;

  template <class F>
  static void Describe(F& f) {
    MAction::Describe(f);
    f.Field("filled_item", &ActionFill::filled_item);
  }
};

}  // namespace tw
