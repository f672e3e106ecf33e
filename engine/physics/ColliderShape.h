#pragma once

#include <memory>

#include <glm/vec3.hpp>

#include "engine/physics/TriangleMesh.h"

namespace tw::engine {

enum class ShapeType { Box, Sphere, Capsule, Mesh };

// Shape dimensions before the owner's scale is applied.
struct ColliderShape {
  ShapeType type = ShapeType::Box;
  glm::vec3 size{1.0f};  // box: full edge lengths
  float radius = 0.5f;   // sphere and capsule
  float height = 2.0f;   // capsule: end to end, caps included
  int direction = 1;     // capsule axis: 0 = X, 1 = Y, 2 = Z
  std::shared_ptr<const TriangleMesh> mesh;  // static meshes only

  static ColliderShape Box(glm::vec3 size) { return {ShapeType::Box, size}; }
  static ColliderShape Sphere(float r) { return {ShapeType::Sphere, glm::vec3(1.0f), r}; }
  static ColliderShape Capsule(float r, float h, int axis = 1) {
    return {ShapeType::Capsule, glm::vec3(1.0f), r, h, axis};
  }
  static ColliderShape Mesh(std::shared_ptr<const TriangleMesh> m) {
    return {ShapeType::Mesh, glm::vec3(1.0f), 0.5f, 2.0f, 1, std::move(m)};
  }
};

}  // namespace tw::engine
