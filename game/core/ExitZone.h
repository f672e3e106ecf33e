#pragma once
// A way out of the scene: a trigger volume that sends the player who walks into it to another
// scene, to the entry point there whose entry_index matches go_to_index. Each zone is also an
// entry point itself: players arriving with its entry_index stand at the zone plus entry_offset,
// facing along the offset's flat direction (TheGame places them at scene start).
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/assets/Field.h"
#include "engine/core/Component.h"

namespace tw {

class ExitZone : public engine::Component {
 public:
  // Entries this early are the player placed inside the zone on arrival, not walking in.
  static constexpr float kArrivalGrace = 0.1f;

  std::string scene;  // blank: the zone does nothing
  int go_to_index = 0;
  int entry_index = 1;
  glm::vec3 entry_offset{0.0f};
  float timer = 0.0f;  // seconds since the zone exists

  // The zones of the loaded scene, in creation order.
  static inline std::vector<ExitZone*> exit_list;

  void EnterZone();
  // The first zone with that entry index, or none.
  static ExitZone* GetIndex(int index);

  void OnCreate() override;
  void OnFrame() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnDestroy() override;

  template <class F>
  static void Describe(F& f) {
    f.Field("scene", &ExitZone::scene)
        .Field("go_to_index", &ExitZone::go_to_index, {-1000000, 1000000})
        .Field("entry_index", &ExitZone::entry_index, {-1000000, 1000000})
        .Field("entry_offset", &ExitZone::entry_offset, {-1000, 1000});
  }
};

}  // namespace tw
