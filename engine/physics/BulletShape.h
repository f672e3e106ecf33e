#pragma once

#include <memory>

#include "engine/physics/ScaledShape.h"

class btCollisionShape;
class btTriangleIndexVertexArray;

namespace tw::engine {

// The Bullet shape of one collider together with what it points into: a triangle mesh shape
// reads the vertices in place.
class BulletShape {
 public:
  explicit BulletShape(ScaledShape shape);
  ~BulletShape();
  BulletShape(const BulletShape&) = delete;
  BulletShape& operator=(const BulletShape&) = delete;

  btCollisionShape* Get() const { return shape_.get(); }
  const ScaledShape& Geometry() const { return geometry_; }

 private:
  ScaledShape geometry_;
  std::unique_ptr<btTriangleIndexVertexArray> mesh_;
  std::unique_ptr<btCollisionShape> shape_;
};

}  // namespace tw::engine
