#pragma once
// What the creature behaviours ask of the camera and of their animation controller.
#include <string>

#include <glm/vec3.hpp>

namespace tw::engine {
class Animator;
class Random;
}  // namespace tw::engine

namespace tw {

class Character;
class Selectable;

namespace creature_view {

// The creatures' own random numbers: what they draw (headings, wander spots, probe offsets)
// leaves the world's generator alone, so loot and every other draw of a run fall the same with
// or without animals. Restarted with each runtime.
engine::Random& Rand();
// Every behaviour does nothing while the game is paused.
bool GamePaused();
// The camera's target point is strictly within range of pos; true without any camera, so a
// world nobody looks at still runs.
bool CameraWithin(glm::vec3 pos, float range);
// The controller plays only while the game runs and the object's scripts are on.
void EnableAnimator(engine::Animator* animator, const Selectable* select);
void Trigger(engine::Animator* animator, const std::string& name);
void SetBool(engine::Animator* animator, const std::string& name, bool value);
// The wild and farm animals' switch: while wandering (or dead) on only within max(2 x
// detect_range, 20) of the camera's target, always on otherwise; a creature switched off mid-walk
// stops.
bool UpdateActive(bool was_active, bool wandering, Character* character, float detect_range);
// The booleans every animal's controller is given each frame.
void SetMoveBools(engine::Animator* animator, bool moving, bool running);
// A point drawn round start within range, as wandering animals pick their next spot.
glm::vec3 WanderPoint(glm::vec3 start, float range);
// A random heading about the vertical, for the body and the way the character faces.
void TurnRandomly(Character* character);

}  // namespace creature_view
}  // namespace tw
