#pragma once
// What the creature behaviours ask of the camera and of their animation controller.
#include <string>

#include <glm/vec3.hpp>

namespace tw::engine {
class Animator;
}  // namespace tw::engine

namespace tw {

class Selectable;

namespace creature_view {

// The camera's target point is strictly within range of pos; true without any camera, so a
// world nobody looks at still runs.
bool CameraWithin(glm::vec3 pos, float range);
// The controller plays only while the game runs and the object's scripts are on.
void EnableAnimator(engine::Animator* animator, const Selectable* select);
void Trigger(engine::Animator* animator, const std::string& name);
void SetBool(engine::Animator* animator, const std::string& name, bool value);

}  // namespace creature_view
}  // namespace tw
