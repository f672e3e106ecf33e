#pragma once
// A merge action: the item that carries it combined with another item or a world object of the
// merge_target group.
#include "game/content/GroupData.h"
#include "game/content/SAction.h"

namespace tw {

class MAction : public SAction {
 public:
  const GroupData* merge_target = nullptr;

  using SAction::CanDoAction;
  using SAction::DoAction;

  // Offered from the item's own menu: works on the nearest selectable of merge_target.
  void DoAction(PlayerCharacter* character, ItemSlot* slot) const override;
  bool CanDoAction(PlayerCharacter* character, ItemSlot* slot) const override;

  virtual void DoAction(PlayerCharacter* character, ItemSlot* slot, ItemSlot* slot_other) const;
  virtual void DoAction(PlayerCharacter* character, ItemSlot* slot, Selectable* select) const;
  // slot_other holds an item of merge_target.
  virtual bool CanDoAction(PlayerCharacter* character, ItemSlot* slot, ItemSlot* slot_other) const;
  // select exists and has merge_target among its active groups.
  virtual bool CanDoAction(PlayerCharacter* character, ItemSlot* slot, Selectable* select) const;

  template <class F>
  static void Describe(F& f) {
    SAction::Describe(f);
    f.Field("merge_target", &MAction::merge_target);
  }

 protected:
  MAction() = default;

 private:
  // The selectable of merge_target nearest to where the character stands (range 999), or null.
  Selectable* NearestTarget(const PlayerCharacter* character) const;
};

}  // namespace tw
