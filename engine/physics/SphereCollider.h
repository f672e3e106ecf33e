/*
 * Describes a ball by one radius, listed after the base collider's own fields and turned into a
 * shape on request.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace tw::engine {

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;

  template <class F>
  static void Describe(F& f) {
    Collider::Describe(f);
    f.Field("radius", &SphereCollider::radius, {0, 10000});
  }
  ColliderShape Shape() const override { return ColliderShape::Sphere(radius); }
};

}  // namespace tw::engine
