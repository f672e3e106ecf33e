#pragma once
// Bait that draws wild animals: an animal wandering within a lure's range heads for it (the
// wild animals ask GetNearestInRange), and one that reaches it eats it (Kill).
#include <vector>

#include <glm/vec3.hpp>

#include "engine/assets/Field.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/world/RegistryList.h"

namespace tw {

class Selectable;

class Lure : public engine::Component {
 public:
  static constexpr float kNoRange = 999.0f;  // distances this far never count

  float range = 10.0f;  // animals closer than this notice it
  engine::Ref<Selectable> selectable;  // found at creation

  static inline RegistryList<Lure> lure_list;
  static const std::vector<Lure*>& GetAll() { return lure_list.Items(); }

  // The nearest lure that pos lies strictly within the range of, or none.
  static Lure* GetNearestInRange(glm::vec3 pos);
  // The nearest lure strictly closer than range, whatever its own range.
  static Lure* GetNearest(glm::vec3 pos, float range = kNoRange);

  // Eaten: gone through its selectable (with its save record), or destroyed without one.
  void Kill();
  glm::vec3 GetPosition() const;

  void OnCreate() override;
  void OnDestroy() override;

  template <class F>
  static void Describe(F& f) {
    f.Field("range", &Lure::range, {0, 1000});
  }

 private:
  int list_slot_ = -1;
};

}  // namespace tw
