#pragma once
// Cooks one unit of the cell's item (raw meat, a fish) on a burning fire into cooked_item. The
// cooking is a progress action the player may cancel; the food cooks only if the fire still
// burns when it ends, and nothing is used up otherwise.
#include "game/content/ItemData.h"
#include "game/content/MAction.h"

namespace tw {

class ActionCook : public MAction {
 public:
  static constexpr const char* kAnimation = "Craft";

  const ItemData* cooked_item = nullptr;
  float duration = 0.5f;  // seconds
  float energy = 1.0f;    // needed and spent

  using MAction::CanDoAction;
  using MAction::DoAction;
  bool CanDoAction(PlayerCharacter* character, ItemSlot* slot, Selectable* select) const override;
  void DoAction(PlayerCharacter* character, ItemSlot* slot, Selectable* select) const override;

  template <class F>
  static void Describe(F& f) {
    MAction::Describe(f);
    f.Field("cooked_item", &ActionCook::cooked_item)
        .Field("duration", &ActionCook::duration)
        .Field("energy", &ActionCook::energy);
  }
};

}  // namespace tw
