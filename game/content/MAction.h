#pragma once
// A merge action: the item that carries it combined with another item or a world object of the
// merge_target group.
//
// Its base rules need the inventory slots and the world's selectables, which live in layers
// above content; those layers fill MAction::rules when they load. Unset rules answer false and
// do nothing.
#include <functional>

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

  struct Rules {
    std::function<bool(const ItemSlot* slot, const GroupData* group)> slot_item_has_group;
    std::function<bool(const Selectable* select, const GroupData* group)> selectable_has_group;
    // The selectable nearest to the character with the group (range 999), or null.
    std::function<Selectable*(PlayerCharacter* character, const GroupData* group)> nearest_with_group;
    std::function<bool(const Selectable* select, PlayerCharacter* character)> in_use_range;
  };
  static inline Rules rules;

  template <class F>
  static void Describe(F& f) {
    SAction::Describe(f);
    f.Field("merge_target", &MAction::merge_target);
  }

 protected:
  MAction() = default;
};

}  // namespace tw
