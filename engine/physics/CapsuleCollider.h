/*
 * A collider shaped as a capsule along one local axis, built from the current fields at each Shape
 * call.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace tw::engine {

class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  // By default two caps of radius 0.5 leave a straight part of 1.
  float height = 2.0f;  // end to end
  int direction = 1;    // 0 = X, 1 = Y, 2 = Z

  template <class F>
  static void Describe(F& f) {
    Collider::Describe(f);
    f.Field("radius", &CapsuleCollider::radius, {0, 10000})
        .Field("height", &CapsuleCollider::height, {0, 10000})
        .Field("direction", &CapsuleCollider::direction);
  }
  ColliderShape Shape() const override { return ColliderShape::Capsule(radius, height, direction); }
};

}  // namespace tw::engine
