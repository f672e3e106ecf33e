#pragma once
// Fills one unit of the cell's item (an empty bottle) from what an item provider holds (a well
// that refills over time): the provider gives one of its items up and the container becomes
// filled_item in the same inventory.
#include "game/content/ItemData.h"
#include "game/content/MAction.h"

namespace tw {

class ActionFillProvider : public MAction {
 public:
  const ItemData* filled_item = nullptr;

  using MAction::CanDoAction;
  using MAction::DoAction;
  bool CanDoAction(PlayerCharacter* character, ItemSlot* slot, Selectable* select) const override;
  void DoAction(PlayerCharacter* character, ItemSlot* slot, Selectable* select) const override;

  template <class F>
  static void Describe(F& f) {
    MAction::Describe(f);
    f.Field("filled_item", &ActionFillProvider::filled_item);
  }
};

}  // namespace tw
