/*
 * Turns ground and obstacle questions into physics raycasts that share one helper. Ground
 * detection averages several downward rays, while the position search trusts a single ray and then
 * checks the layer it struck. With no current runtime there is no physics, and each query reports
 * a miss.
 */
#include "game/player/PhysicsTool.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsService.h"

namespace tw {
namespace {

using engine::PhysicsService;
using engine::QueryTriggers;

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 kDown{0.0f, -1.0f, 0.0f};

PhysicsService* Physics() {
  engine::Runtime* rt = engine::Runtime::CurrentOrNull();
  return rt ? &PhysicsService::Of(*rt) : nullptr;
}

bool Ray(PhysicsService* physics, glm::vec3 origin, glm::vec3 dir, float distance, LayerMask mask,
         RaycastHit& hit) {
  // Cleared first because DetectGround reuses one hit for all its rays; without physics the old
  // values would otherwise remain.
  hit = {};
  return physics && physics->Raycast(origin, dir, hit, distance, mask, QueryTriggers::Ignore);
}

}  // namespace

bool PhysicsTool::DetectGround(const Transform& root, glm::vec3 center, float hdist, float radius,
                               LayerMask ground_layer, float& ground_distance, glm::vec3& ground_normal) {
  ground_normal = kUp;
  ground_distance = 0.0f;
  PhysicsService* physics = Physics();
  const glm::vec3 origins[5] = {center, center + glm::vec3(-radius, 0, 0), center + glm::vec3(radius, 0, 0),
                                center + glm::vec3(0, 0, radius), center + glm::vec3(0, 0, -radius)};
  glm::vec3 point_sum(0.0f), normal_sum(0.0f);
  int counted = 0;
  RaycastHit hit;
  for (const glm::vec3& origin : origins) {
    if (!Ray(physics, origin, kDown, hdist, ground_layer, hit)) continue;
    // A ray that meets the body is dropped, not continued, so ground beneath that collider goes
    // unseen by it.
    if (hit.collider->transform().IsChildOf(root)) continue;  // never stand on oneself
    point_sum += hit.point;
    normal_sum += FlipNormalUp(hit.normal);
    ++counted;
  }
  // The long centre ray is taken whatever it hits, but only once other ground was found.
  const bool long_hit = Ray(physics, center, kDown, hdist + 1.0f, ground_layer, hit);
  if (counted == 0) return false;
  if (long_hit) {
    point_sum += hit.point;
    normal_sum += FlipNormalUp(hit.normal);
    ++counted;
  }
  const float n = static_cast<float>(counted);
  // Signed height of the mean point against the root: hits at y 2 and 1 average 1.5, which for a
  // root at 1.4 gives about 0.1. Negative means the ground is lower.
  ground_distance = point_sum.y / n - root.GetPosition().y;
  glm::vec3 mean = normal_sum / n;
  float len = glm::length(mean);
  // Normals that cancel out (walls met edge-on from both sides) leave no direction; keep up.
  ground_normal = len > 1e-6f ? mean / len : kUp;
  return true;
}

glm::vec3 PhysicsTool::FlipNormalUp(glm::vec3 normal) { return normal.y < 0.0f ? -normal : normal; }

bool PhysicsTool::FindGroundPosition(glm::vec3 pos, float max_y, glm::vec3& ground_pos) {
  return FindGroundPosition(pos, max_y, LayerMask::All(), ground_pos);
}

// The search is centred on pos: with pos.y 5 and max_y 2 the ray runs from 7 down to 3.
bool PhysicsTool::FindGroundPosition(glm::vec3 pos, float max_y, LayerMask ground_layer, glm::vec3& ground_pos) {
  RaycastHit hit;
  // Every layer: the nearest surface decides, ground or not.
  bool found = Ray(Physics(), pos + kUp * max_y, kDown, 2.0f * max_y, LayerMask::All(), hit);
  // Written even when the result is false, for instance with the point of a surface on another
  // layer, so check the result first.
  ground_pos = hit.point;
  return found && IsLayerIsInLayerMask(hit.collider->object().GetLayer(), ground_layer);
}

bool PhysicsTool::RaycastCollisionLayer(glm::vec3 pos, glm::vec3 dir, LayerMask layer, RaycastHit& hit) {
  const float length = glm::length(dir);
  // The negated test also catches a NaN length, and it keeps the division below from dividing by
  // zero.
  if (!(length > 0.0f)) {
    hit = {};
    return false;
  }
  return Ray(Physics(), pos, dir / length, length, layer, hit);
}

bool PhysicsTool::RaycastCollision(glm::vec3 pos, glm::vec3 dir, RaycastHit& hit) {
  return RaycastCollisionLayer(pos, dir, LayerMask::All(), hit);
}

bool PhysicsTool::IsLayerIsInLayerMask(int layer, LayerMask mask) {
  return static_cast<int32_t>(LayerToLayerMask(layer).bits & mask.bits) > 0;
}

LayerMask PhysicsTool::LayerToLayerMask(int layer) {
  // The index wraps to 0..31, since shifting by 32 or more is undefined: layer 33 gives bit 1.
  return LayerMask(1u << (static_cast<uint32_t>(layer) & 31u));
}

}  // namespace tw
