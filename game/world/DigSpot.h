#pragma once
// A buried treasure. Digging it (a shovel, or a pet) kills its Destructible, which drops the
// treasure as loot and removes the spot for good.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/world/RegistryList.h"

namespace tw {

class Destructible;

class DigSpot : public engine::Component {
 public:
  engine::Ref<Destructible> destruct;  // found at creation

  // Every live dig spot in creation order.
  static inline RegistryList<DigSpot> dig_list;

  void Dig();
  glm::vec3 GetPosition() const;

  // Strictly nearer than range; the earlier entry wins a tie.
  static DigSpot* GetNearest(glm::vec3 pos, float range = 999.0f);
  static const std::vector<DigSpot*>& GetAll() { return dig_list.Items(); }

  void OnCreate() override;
  void OnDestroy() override;

 private:
  int dig_slot_ = -1;
};

}  // namespace tw
