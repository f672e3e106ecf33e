#pragma once

#include <glm/vec3.hpp>

#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/physics/RaycastHit.h"

namespace tw {

using engine::LayerMask;
using engine::RaycastHit;
using engine::Transform;

// The ground and segment questions the player, creatures, placement, spawning and regrowth all
// ask, answered the same way for everyone. Every ray here looks past trigger volumes. Left,
// right, forward and back are the world's -X, +X, +Z and -Z.
class PhysicsTool {
 public:
  // Five rays straight down (centre and four sides) that do not count the body's own colliders,
  // plus a longer unfiltered one from the centre that only adds to a found ground.
  static bool DetectGround(const Transform& root, glm::vec3 center, float hdist, float radius, LayerMask ground_layer,
                           float& ground_distance, glm::vec3& ground_normal);
  static glm::vec3 FlipNormalUp(glm::vec3 normal);
  // The first surface below pos + up * max_y, within 2 * max_y, must be ground for a true.
  static bool FindGroundPosition(glm::vec3 pos, float max_y, glm::vec3& ground_pos);
  static bool FindGroundPosition(glm::vec3 pos, float max_y, LayerMask ground_layer, glm::vec3& ground_pos);
  // The segment from pos to pos + dir.
  static bool RaycastCollisionLayer(glm::vec3 pos, glm::vec3 dir, LayerMask layer, RaycastHit& hit);
  static bool RaycastCollision(glm::vec3 pos, glm::vec3 dir, RaycastHit& hit);
  // Signed on purpose: layer 31's bit reads as negative, so it is never inside any mask.
  static bool IsLayerIsInLayerMask(int layer, LayerMask mask);
  static LayerMask LayerToLayerMask(int layer);
};

}  // namespace tw
