#pragma once
// An effect of a worn item shown while its wearer plays one animation: the watering can's
// spray while watering. It listens to the wearer's animation triggers once the item is worn.
#include <string>

#include "engine/assets/Field.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace tw {

class EquipItem;

class ItemAnimFX : public engine::Component {
 public:
  std::string anim;  // the animation it answers
  engine::Ref<engine::Object> fx;
  engine::Ref<EquipItem> item;  // found before the first frame

  // Shows fx for duration seconds when anim is this one's.
  void OnAnim(const std::string& anim_name, float duration);

  void OnStart() override;

  template <class F>
  static void Describe(F& f) {
    f.Field("anim", &ItemAnimFX::anim).Field("fx", &ItemAnimFX::fx);
  }

 private:
  engine::Routine ShowFor(float duration);
  engine::RoutineHandle showing_;
};

}  // namespace tw
