#pragma once
// Opens one unit of the cell's item (a gift, a crate) and gives the player what was inside.
#include <vector>

#include "game/content/ItemData.h"
#include "game/content/SAction.h"

namespace tw {

class ActionOpen : public SAction {
 public:
  std::vector<const ItemData*> items;  // one unit of each is found inside

  using SAction::DoAction;
  void DoAction(PlayerCharacter* character, ItemSlot* slot) const override;

  template <class F>
  static void Describe(F& f) {
    SAction::Describe(f);
    f.Field("items", &ActionOpen::items);
  }
};

}  // namespace tw
