#pragma once
// Lets a flat sprite in the world (a quad) be shaded by what stands between it and the sun.
#include "engine/core/Component.h"

namespace tw {

class SpriteShadow : public engine::Component {
 public:
  void OnStart() override;

  template <class F>
  static void Describe(F&) {}
};

}  // namespace tw
