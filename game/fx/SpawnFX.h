#pragma once
// A short-lived effect (a puff, a splash): its object goes lifetime seconds after it starts.
#include "engine/assets/Field.h"
#include "engine/core/Component.h"

namespace tw {

class SpawnFX : public engine::Component {
 public:
  float lifetime = 5.0f;

  void OnStart() override;

  template <class F>
  static void Describe(F& f) {
    f.Field("lifetime", &SpawnFX::lifetime, {0, 1e6});
  }
};

}  // namespace tw
