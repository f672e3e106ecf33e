#pragma once
// Cutting an item with a tool item of the merge_target group (a log with the axe into planks):
// one unit of the cut item becomes one cut_item; the tool stays.
#include "engine/assets/Field.h"
#include "game/content/ItemData.h"
#include "game/content/MAction.h"

namespace tw {

class ActionCut : public MAction {
 public:
  const ItemData* cut_item = nullptr;

  using MAction::CanDoAction;
  using MAction::DoAction;
  void DoAction(PlayerCharacter* character, ItemSlot* slot, ItemSlot* slot_other) const override;

  template <class F>
  static void Describe(F& f) {
    MAction::Describe(f);
    f.Field("cut_item", &ActionCut::cut_item);
  }
};

}  // namespace tw
