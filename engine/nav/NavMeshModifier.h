#pragma once

#include "engine/core/Component.h"

namespace tw::engine {

// Changes how the static colliders of its object and its children enter the navigation mesh.
class NavMeshModifier : public Component {
 public:
  int area = 0;                    // 0-15; -1 blocks the way but is never walked on
  bool ignore_from_build = false;  // leave these colliders out altogether

  template <class F>
  static void Describe(F& f) {
    f.Field("area", &NavMeshModifier::area, {-1, 15}).Field("ignore_from_build", &NavMeshModifier::ignore_from_build);
  }
};

}  // namespace tw::engine
