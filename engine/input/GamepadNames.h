#pragma once
// Gamepad buttons and axes as SDL's GameController API lays them out (an Xbox-style pad), named
// the way SDL names them ("a", "dpup", "leftshoulder"; "leftx", "righttrigger").
#include <optional>
#include <string>
#include <string_view>

namespace tw::engine {

enum class PadButton : int {
  A = 0, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
  DpadUp, DpadDown, DpadLeft, DpadRight, Misc1, Paddle1, Paddle2, Paddle3, Paddle4, Touchpad,
  None = -1,
};
inline constexpr int kPadButtonCount = 21;

// Sticks read -1..1 with SDL's orientation (y grows downwards); triggers read 0..1.
enum class PadAxis : int {
  LeftX = 0, LeftY, RightX, RightY, TriggerLeft, TriggerRight,
  None = -1,
};
inline constexpr int kPadAxisCount = 6;

std::optional<PadButton> PadButtonFromName(std::string_view name);
std::string PadButtonName(PadButton button);
std::optional<PadAxis> PadAxisFromName(std::string_view name);
std::string PadAxisName(PadAxis axis);

}  // namespace tw::engine
