#pragma once
// A mount. A player who rides it steers it with the same controls that move the player (keys,
// stick, the touch joystick, pointer clicks and holds); while ridden, the animal's own wild or
// livestock behaviour is off. The player's side of a ride (sitting on ride_root, getting off)
// is PlayerCharacter's.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/assets/Field.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/world/RegistryList.h"

namespace tw::engine {
class Animator;
class Object;
}  // namespace tw::engine

namespace tw {

class AnimalLivestock;
class AnimalWild;
class Character;
class PlayerCharacter;
class Selectable;

class AnimalRide : public engine::Component {
 public:
  // ---- designer fields
  float ride_speed = 5.0f;
  engine::Ref<engine::Object> ride_root;  // where the rider sits; the mount itself without one

  // ---- found at creation and run-time state
  engine::Ref<Character> character;
  engine::Ref<Selectable> select;
  engine::Ref<engine::Animator> animator;
  engine::Ref<AnimalWild> wild;
  engine::Ref<AnimalLivestock> livestock;
  float regular_speed = 2.0f;
  engine::Ref<PlayerCharacter> rider;

  static inline RegistryList<AnimalRide> animal_list;

  void SetRider(PlayerCharacter* player);
  void StopRide();
  void StopMove();

  bool IsDead() const;
  bool IsMoving() const;
  bool IsRidden() const { return static_cast<bool>(rider); }
  glm::vec3 GetMove() const;
  glm::vec3 GetFacing() const;
  glm::vec3 GetPosition() const;
  glm::vec3 GetRidePosition() const;
  Character* GetCharacter() const { return character.Get(); }

  // The closest mount strictly within range; the earlier one wins a tie.
  static AnimalRide* GetNearest(glm::vec3 pos, float range = 999.0f);
  static const std::vector<AnimalRide*>& GetAll() { return animal_list.Items(); }

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;

  template <class F>
  static void Describe(F& f) {
    f.Field("ride_speed", &AnimalRide::ride_speed, {0, 1000}).Field("ride_root", &AnimalRide::ride_root);
  }

 private:
  void SetBehaviourEnabled(bool enabled);
  void OnClickFloor(glm::vec3 pos);
  void OnClickObject(Selectable* target, glm::vec3 pos);
  void OnHold(glm::vec3 pos);

  int ride_slot_ = -1;
};

}  // namespace tw
