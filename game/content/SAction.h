#pragma once
// The base of every action: a shared, read-only content asset naming something the player can do
// with an object or an item. An action keeps no per-use state; what a use needs later is captured
// in the callbacks it starts. Concrete actions derive from this, AAction or MAction.
#include <string>

#include "engine/assets/Field.h"

namespace tw {

class PlayerCharacter;
class Selectable;
class ItemSlot;

class SAction : public engine::Asset {
 public:
  std::string title;  // label of the action's menu button

  virtual void DoAction(PlayerCharacter* character, Selectable* select) const;
  virtual void DoAction(PlayerCharacter* character, ItemSlot* slot) const;
  virtual bool CanDoAction(PlayerCharacter* character, Selectable* select) const;
  virtual bool CanDoAction(PlayerCharacter* character, ItemSlot* slot) const;
  // The label of the action's button in the menu of that item cell: the title, unless the
  // action reads otherwise there (equipping an item already worn takes it off).
  virtual std::string GetTitle(PlayerCharacter* character, ItemSlot* slot) const;

  bool IsAuto() const;   // an AAction: never in a menu, runs by itself
  bool IsMerge() const;  // an MAction: combines with another party

  template <class F>
  static void Describe(F& f) {
    f.Field("title", &SAction::title);
  }

 protected:
  SAction() = default;
};

}  // namespace tw
