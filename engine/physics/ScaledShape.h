#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/physics/ColliderShape.h"

namespace tw::engine {

// A collider shape with the owner's scale baked in, in the collider's own rigid frame (origin at
// the collider's centre). Bullet shapes, closest points and triangulation all start from this.
struct ScaledShape {
  ShapeType type = ShapeType::Box;
  glm::vec3 half_extents{0.5f};  // box
  float radius = 0.5f;           // sphere, capsule
  float half_segment = 0.5f;     // capsule: half the distance between the cap centres
  int axis = 1;                  // capsule
  std::vector<glm::vec3> vertices;  // mesh, scaled
  std::vector<uint32_t> indices;    // mesh, only triangles whose indices are in range

  static ScaledShape Make(const ColliderShape& shape, glm::vec3 scale);

  bool Contains(glm::vec3 local) const;
  // Entry of a ray (unit direction) into a box, sphere or capsule within max_t; a ray that
  // starts inside never hits. Meshes are left to Bullet and always answer false here.
  bool Raycast(glm::vec3 origin, glm::vec3 dir, float max_t, float& t, glm::vec3& normal) const;
  glm::vec3 ClosestPoint(glm::vec3 local) const;
  // Outward-wound triangles in the collider's frame, appended with indices offset to vertices.
  void AppendTriangles(std::vector<glm::vec3>& vertices, std::vector<uint32_t>& indices) const;
};

}  // namespace tw::engine
