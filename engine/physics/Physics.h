#pragma once

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/LayerMask.h"
#include "engine/physics/QueryTriggers.h"
#include "engine/physics/RaycastHit.h"

namespace tw::engine {

class Collider;

// Queries on the current runtime's physics world. Without a running runtime nothing is hit.
// They see the world as of the last step or frame start (see PhysicsService).
class Physics {
 public:
  static constexpr float kFar = 10000.0f;

  static bool Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float max_distance = kFar,
                      LayerMask mask = LayerMask::All(), QueryTriggers triggers = QueryTriggers::Ignore);
  static bool Raycast(glm::vec3 origin, glm::vec3 direction, float max_distance = kFar,
                      LayerMask mask = LayerMask::All(), QueryTriggers triggers = QueryTriggers::Ignore);
  // Nearest first.
  static std::vector<RaycastHit> RaycastAll(glm::vec3 origin, glm::vec3 direction, float max_distance = kFar,
                                            LayerMask mask = LayerMask::All(),
                                            QueryTriggers triggers = QueryTriggers::Ignore);
  static std::vector<Collider*> OverlapSphere(glm::vec3 center, float radius, LayerMask mask = LayerMask::All(),
                                              QueryTriggers triggers = QueryTriggers::Ignore);
  static std::vector<Collider*> OverlapBox(glm::vec3 center, glm::vec3 half_extents,
                                           glm::quat rotation = glm::quat(1, 0, 0, 0),
                                           LayerMask mask = LayerMask::All(),
                                           QueryTriggers triggers = QueryTriggers::Ignore);
  static void SyncTransforms();
};

}  // namespace tw::engine
