#pragma once
// What the body needs from the camera rig and the pointer controls: the camera's yaw (so that
// pushing the stick forward walks away from the camera), whether the camera turns freely, the
// touch joystick and the two-finger touch. Without a rig or pointer controls in the scene the
// answers are a camera looking along +Z, no free rotation and no touch.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>

namespace tw {

class PlayerCharacter;

class PlayerPointer {
 public:
  static glm::quat CameraRotation();   // TheCamera.GetRotation
  static bool CameraIsFreeRotation();  // TheCamera.IsFreeRotation
  static bool IsJoystickActive();      // PlayerControlsMouse.joystick_active
  static glm::vec2 GetJoystickDir();   // PlayerControlsMouse.GetJoystickDir
  static bool IsDoubleTouch();         // PlayerControlsMouse.IsDoubleTouch
  // Connects the character's pointer handlers to the pointer controls' events; they go away
  // with the character.
  static void Subscribe(PlayerCharacter& character);
};

}  // namespace tw
