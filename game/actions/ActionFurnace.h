#pragma once
// Puts the cell's whole stack (ore) into an idle furnace, which makes as many melt_item from it
// in duration game hours.
#include "game/content/ItemData.h"
#include "game/content/MAction.h"

namespace tw {

class ActionFurnace : public MAction {
 public:
  const ItemData* melt_item = nullptr;
  float duration = 1.0f;  // game hours

  using MAction::CanDoAction;
  using MAction::DoAction;
  bool CanDoAction(PlayerCharacter* character, ItemSlot* slot, Selectable* select) const override;
  void DoAction(PlayerCharacter* character, ItemSlot* slot, Selectable* select) const override;

  template <class F>
  static void Describe(F& f) {
    MAction::Describe(f);
    f.Field("melt_item", &ActionFurnace::melt_item).Field("duration", &ActionFurnace::duration);
  }
};

}  // namespace tw
