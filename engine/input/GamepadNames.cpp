/*
 * Casts straight between the engine's pad enums and SDL's, which holds only while both number
 * their buttons and axes alike; the asserts stop the build if the counts or the spot-checked
 * entries drift apart. An unknown name gives nullopt, and a value outside SDL's tables gives an
 * empty string.
 */
#include "engine/input/GamepadNames.h"

#include <SDL_gamecontroller.h>

namespace tw::engine {

static_assert(kPadButtonCount == SDL_CONTROLLER_BUTTON_MAX);
static_assert(kPadAxisCount == SDL_CONTROLLER_AXIS_MAX);
static_assert(static_cast<int>(PadButton::DpadRight) == SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
static_assert(static_cast<int>(PadButton::Touchpad) == SDL_CONTROLLER_BUTTON_TOUCHPAD);
static_assert(static_cast<int>(PadAxis::TriggerRight) == SDL_CONTROLLER_AXIS_TRIGGERRIGHT);

// SDL's name tables are plain lookups (case-insensitive) that need no initialised subsystem.
std::optional<PadButton> PadButtonFromName(std::string_view name) {
  // SDL reads up to a terminating NUL, which a string_view does not promise, hence the copy.
  std::string copy(name);
  SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(copy.c_str());
  if (b == SDL_CONTROLLER_BUTTON_INVALID) return std::nullopt;
  return static_cast<PadButton>(b);
}

std::string PadButtonName(PadButton button) {
  const char* s = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(button));
  // SDL gives null for a value such as None (-1), and a std::string must not be built from null.
  return s ? s : "";
}

std::optional<PadAxis> PadAxisFromName(std::string_view name) {
  std::string copy(name);
  // SDL also reads "+leftx"/"-leftx" (half axes of its mapping strings); whole axes only here.
  if (!copy.empty() && (copy[0] == '+' || copy[0] == '-')) return std::nullopt;
  SDL_GameControllerAxis a = SDL_GameControllerGetAxisFromString(copy.c_str());
  if (a == SDL_CONTROLLER_AXIS_INVALID) return std::nullopt;
  return static_cast<PadAxis>(a);
}

std::string PadAxisName(PadAxis axis) {
  const char* s = SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(axis));
  return s ? s : "";
}

}  // namespace tw::engine
