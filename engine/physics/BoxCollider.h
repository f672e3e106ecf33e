/*
 * A collider shaped as a box, built from the current size at each Shape call.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace tw::engine {

class BoxCollider : public Collider {
 public:
  glm::vec3 size{1.0f};

  template <class F>
  static void Describe(F& f) {
    // The fields shared by all colliders come before the box's own.
    Collider::Describe(f);
    f.Field("size", &BoxCollider::size, {0, 10000});
  }
  ColliderShape Shape() const override { return ColliderShape::Box(size); }
};

}  // namespace tw::engine
