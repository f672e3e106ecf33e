/*
 * Forwards static physics queries to the PhysicsService of the current runtime, keeping no state
 * of its own. Each call looks the service up afresh and copies its results out, so with no current
 * runtime a raycast reports false and a list query returns an empty vector.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsService.h"

namespace tw::engine {
namespace {

// PhysicsService::Of adds the service when the runtime lacks one, so null here means there is no
// runtime, and the first query may be what creates the service.
PhysicsService* CurrentService() {
  Runtime* rt = Runtime::CurrentOrNull();
  return rt ? &PhysicsService::Of(*rt) : nullptr;
}

}  // namespace

bool Physics::Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float max_distance, LayerMask mask,
                      QueryTriggers triggers) {
  // Cleared before the lookup, so a call made without a runtime does not leave the result of an
  // earlier ray in the caller's hit.
  hit = {};
  PhysicsService* s = CurrentService();
  return s && s->Raycast(origin, direction, hit, max_distance, mask, triggers);
}

bool Physics::Raycast(glm::vec3 origin, glm::vec3 direction, float max_distance, LayerMask mask,
                      QueryTriggers triggers) {
  RaycastHit hit;
  return Raycast(origin, direction, hit, max_distance, mask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(glm::vec3 origin, glm::vec3 direction, float max_distance, LayerMask mask,
                                            QueryTriggers triggers) {
  std::vector<RaycastHit> out;
  if (PhysicsService* s = CurrentService()) s->RaycastAll(origin, direction, max_distance, mask, triggers, out);
  return out;
}

std::vector<Collider*> Physics::OverlapSphere(glm::vec3 center, float radius, LayerMask mask, QueryTriggers triggers) {
  std::vector<Collider*> out;
  if (PhysicsService* s = CurrentService()) s->OverlapSphere(center, radius, mask, triggers, out);
  return out;
}

std::vector<Collider*> Physics::OverlapBox(glm::vec3 center, glm::vec3 half_extents, glm::quat rotation,
                                           LayerMask mask, QueryTriggers triggers) {
  std::vector<Collider*> out;
  if (PhysicsService* s = CurrentService()) s->OverlapBox(center, half_extents, rotation, mask, triggers, out);
  return out;
}

void Physics::SyncTransforms() {
  if (PhysicsService* s = CurrentService()) s->SyncTransforms();
}

}  // namespace tw::engine
