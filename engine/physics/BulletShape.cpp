/*
 * Turns a scaled shape into the matching Bullet shape. The constructor first takes over the
 * geometry, then builds from that copy, since a mesh shape keeps pointers into it.
 */
#include "engine/physics/BulletShape.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

namespace tw::engine {

BulletShape::BulletShape(ScaledShape shape) : geometry_(std::move(shape)) {
  const ScaledShape& g = geometry_;
  switch (g.type) {
    case ShapeType::Box: {
      auto box = std::make_unique<btBoxShape>(btVector3(g.half_extents.x, g.half_extents.y, g.half_extents.z));
      // Bullet keeps the margin inside the box; a thin box must not be turned inside out by it.
      float smallest = std::min({g.half_extents.x, g.half_extents.y, g.half_extents.z});
      // With a smallest half extent of 0.02 the margin is at most 0.01.
      if (box->getMargin() > smallest * 0.5f) box->setMargin(smallest * 0.5f);
      shape_ = std::move(box);
      break;
    }
    case ShapeType::Sphere:
      shape_ = std::make_unique<btSphereShape>(g.radius);
      break;
    case ShapeType::Capsule:
      // Bullet takes the length between the cap centres: half_segment 0.5 and radius 0.5 pass 1
      // and give a capsule 2 long.
      if (g.axis == 0) shape_ = std::make_unique<btCapsuleShapeX>(g.radius, g.half_segment * 2.0f);
      else if (g.axis == 2) shape_ = std::make_unique<btCapsuleShapeZ>(g.radius, g.half_segment * 2.0f);
      else shape_ = std::make_unique<btCapsuleShape>(g.radius, g.half_segment * 2.0f);
      break;
    case ShapeType::Mesh: {
      // There is nothing to build a triangle tree from, yet Get() still has a shape to return.
      if (g.indices.empty()) {
        shape_ = std::make_unique<btEmptyShape>();
        break;
      }
      btIndexedMesh part;
      part.m_numTriangles = static_cast<int>(g.indices.size() / 3);
      // These pointers lead into geometry_, whose vectors must not change while the shape lives.
      part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(g.indices.data());
      part.m_triangleIndexStride = 3 * sizeof(uint32_t);
      part.m_numVertices = static_cast<int>(g.vertices.size());
      part.m_vertexBase = reinterpret_cast<const unsigned char*>(g.vertices.data());
      part.m_vertexStride = sizeof(glm::vec3);
      part.m_indexType = PHY_INTEGER;
      part.m_vertexType = PHY_FLOAT;
      mesh_ = std::make_unique<btTriangleIndexVertexArray>();
      mesh_->addIndexedMesh(part, PHY_INTEGER);
      shape_ = std::make_unique<btBvhTriangleMeshShape>(mesh_.get(), true);
      break;
    }
  }
}

// Defined here, where the Bullet types are complete. Members die in reverse order: the shape, then
// the mesh it reads, then the geometry.
BulletShape::~BulletShape() = default;

}  // namespace tw::engine
