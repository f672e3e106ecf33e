/*
 * Wraps a PhysicsWorld so that a test can place a collider in one call: Box, Ground and Ball go
 * through Add, which fills in the description and pose, and Steps advances the simulation.
 */
#pragma once

#include "engine/physics/PhysicsWorld.h"

namespace tw::engine::test {

// A world with shorthands for the colliders tests place.
struct PhysicsTestWorld {
  PhysicsWorld world;

  ColliderHandle Add(ColliderShape shape, glm::vec3 position, int layer = 0, bool trigger = false,
                     glm::quat rotation = glm::quat(1, 0, 0, 0), glm::vec3 scale = glm::vec3(1)) {
    ColliderDesc d;
    d.shape = std::move(shape);
    d.layer = layer;
    d.is_trigger = trigger;
    return world.AddCollider(d, {position, rotation, scale});
  }
  ColliderHandle Box(glm::vec3 position, glm::vec3 size, int layer = 0, bool trigger = false) {
    return Add(ColliderShape::Box(size), position, layer, trigger);
  }
  // A 40 x 40 ground slab whose top is at y = 0.
  ColliderHandle Ground(int layer = 0) { return Box({0, -0.5f, 0}, {40, 1, 40}, layer); }
  // The body is attached to the sphere's own collider, so the one returned handle serves for both
  // collider and body calls.
  ColliderHandle Ball(glm::vec3 position, float radius, BodyDesc body = {}) {
    ColliderHandle h = Add(ColliderShape::Sphere(radius), position);
    world.AddBody(h, body);
    return h;
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) world.Step();
  }
};

}  // namespace tw::engine::test
