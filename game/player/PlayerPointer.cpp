/*
 * Answers the body's questions about camera and pointer by asking the scene's TheCamera and
 * PlayerControlsMouse afresh on each call. Nothing is cached, so a rig or pointer that appears or
 * goes away is noticed at the next call, and a missing one gives a neutral answer instead of a
 * null access. Subscribe works the other way round and forwards pointer events to the character.
 */
#include "game/player/PlayerPointer.h"

#include "game/controls/PlayerControlsMouse.h"
#include "game/controls/TheCamera.h"
#include "game/player/PlayerCharacter.h"

namespace tw {

glm::quat PlayerPointer::CameraRotation() {
  const TheCamera* cam = TheCamera::Get();
  // glm takes w first, so this is the identity rotation.
  return cam ? cam->GetRotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

bool PlayerPointer::CameraIsFreeRotation() {
  const TheCamera* cam = TheCamera::Get();
  return cam && cam->IsFreeRotation();
}

bool PlayerPointer::IsJoystickActive() {
  const PlayerControlsMouse* mouse = PlayerControlsMouse::Get();
  return mouse && mouse->IsJoystickActive();
}

glm::vec2 PlayerPointer::GetJoystickDir() {
  const PlayerControlsMouse* mouse = PlayerControlsMouse::Get();
  return mouse ? mouse->GetJoystickDir() : glm::vec2(0.0f);
}

bool PlayerPointer::IsDoubleTouch() {
  const PlayerControlsMouse* mouse = PlayerControlsMouse::Get();
  return mouse && mouse->IsDoubleTouch();
}

void PlayerPointer::Subscribe(PlayerCharacter& c) {
  PlayerControlsMouse* mouse = PlayerControlsMouse::Get();
  // Without pointer controls nothing is connected, and nothing here tries again later.
  if (!mouse) return;
  // Bound to the character, so none of them runs once it is gone.
  mouse->onClickFloor.Add(c, [&c](glm::vec3 pos) { c.OnClickFloor(pos); });
  mouse->onClickObject.Add(c, [&c](Selectable* select, glm::vec3 pos) { c.OnClickObject(select, pos); });
  mouse->onClick.Add(c, [&c](glm::vec3 pos) { c.OnClick(pos); });
  mouse->onRightClick.Add(c, [&c](glm::vec3 pos) { c.OnRightClick(pos); });
  mouse->onHold.Add(c, [&c](glm::vec3 pos) { c.OnMouseHold(pos); });
  mouse->onRelease.Add(c, [&c](glm::vec3 pos) { c.OnMouseRelease(pos); });
}

}  // namespace tw
