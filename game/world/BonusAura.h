#pragma once
// A bonus the player enjoys while standing near the object: the warmth of a lit fire, the calm
// of a shrine. The player's attributes add the effect of every aura whose range holds them to
// their total of that bonus type.
//
// An aura counts only while its object is active and the component enabled, so one on the part
// of an object that shows only sometimes (the flames of a fire pit) grants its bonus only then.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/assets/Field.h"
#include "engine/core/Component.h"
#include "game/content/BonusEffectData.h"
#include "game/content/BonusType.h"
#include "game/world/RegistryList.h"

namespace tw {

class BonusAura : public engine::Component {
 public:
  const BonusEffectData* effect = nullptr;
  float range = 5.0f;

  static inline RegistryList<BonusAura> aura_list;
  static const std::vector<BonusAura*>& GetAll() { return aura_list.Items(); }

  // The sum of the effects of that type of the auras that are on and lie strictly closer than
  // their range to pos.
  static float GetTotal(BonusType type, glm::vec3 pos);

  bool IsOn() const { return IsActiveAndEnabled() && effect; }
  bool Reaches(glm::vec3 pos) const;
  glm::vec3 GetPosition() const;

  void OnCreate() override;
  void OnDestroy() override;

  template <class F>
  static void Describe(F& f) {
    f.Field("effect", &BonusAura::effect).Field("range", &BonusAura::range, {0, 1000});
  }

 private:
  int list_slot_ = -1;
};

}  // namespace tw
