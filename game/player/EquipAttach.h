#pragma once
// A point on the player's figure (a hand, the head, the back) where the models of equipped
// items are held. The player's inventory finds every one of them below the body at creation and
// hands the matching one to each equipped model.
#include "engine/assets/Field.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/content/EquipSide.h"
#include "game/content/EquipSlot.h"

namespace tw {

class PlayerCharacter;

class EquipAttach : public engine::Component {
 public:
  EquipSlot slot = EquipSlot::None;
  EquipSide side = EquipSide::Default;
  float scale = 1.0f;  // the held model is scaled by this

  engine::Ref<PlayerCharacter> character;  // up the parent chain, at creation

  PlayerCharacter* GetCharacter() const { return character.Get(); }

  void OnCreate() override;

  template <class F>
  static void Describe(F& f) {
    f.Field("slot", &EquipAttach::slot).Field("side", &EquipAttach::side).Field("scale", &EquipAttach::scale, {0.001, 1000});
  }
};

}  // namespace tw
