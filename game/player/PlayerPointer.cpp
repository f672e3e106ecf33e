#include "game/player/PlayerPointer.h"

#include "game/player/PlayerCharacter.h"

namespace tw {

glm::quat PlayerPointer::CameraRotation() { return glm::quat(1.0f, 0.0f, 0.0f, 0.0f); }

bool PlayerPointer::CameraIsFreeRotation() { return false; }

bool PlayerPointer::IsJoystickActive() { return false; }

glm::vec2 PlayerPointer::GetJoystickDir() { return glm::vec2(0.0f); }

bool PlayerPointer::IsDoubleTouch() { return false; }

void PlayerPointer::Subscribe(PlayerCharacter& /*character*/) {}

}  // namespace tw
