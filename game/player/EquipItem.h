#pragma once
// The model of an equipped item (ItemData.equipped_prefab). It lives at the root of the scene
// and copies the pose of the attach point it was given after everything else has moved this
// frame, so it follows animated hands. A model whose attach point is gone removes itself; the
// player's inventory makes and removes models as the equipment changes.
//
// Combat and animation read the attack timings and animation names of the held weapon here.
#include <string>

#include <glm/vec3.hpp>

#include "engine/assets/Field.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace tw {

class EquipAttach;
class ItemData;
class PlayerCharacter;

class EquipItem : public engine::Component {
 public:
  // Run after every other frame update (animation included).
  static constexpr int kExecutionOrder = 900;

  const ItemData* data = nullptr;
  std::string attack_melee_anim = "Attack";
  std::string attack_ranged_anim = "Shoot";
  float attack_windup = 0.7f;   // seconds from the start of an attack to the hit
  float attack_windout = 0.7f;  // seconds from the hit to the end
  // Parts held in the other hand (a bow and its arrow); each follows its own attach point.
  engine::Ref<engine::Object> child_left;
  engine::Ref<engine::Object> child_right;

  engine::Ref<EquipAttach> target;
  engine::Ref<EquipAttach> target_left;
  engine::Ref<EquipAttach> target_right;
  glm::vec3 start_scale{1.0f};  // the model's local scale at creation

  PlayerCharacter* GetCharacter() const;

  void OnCreate() override;
  void OnFrame() override;

  template <class F>
  static void Describe(F& f) {
    f.Field("attack_melee_anim", &EquipItem::attack_melee_anim)
        .Field("attack_ranged_anim", &EquipItem::attack_ranged_anim)
        .Field("attack_windup", &EquipItem::attack_windup, {0, 60})
        .Field("attack_windout", &EquipItem::attack_windout, {0, 60})
        .Field("child_left", &EquipItem::child_left)
        .Field("child_right", &EquipItem::child_right);
  }
};

}  // namespace tw
