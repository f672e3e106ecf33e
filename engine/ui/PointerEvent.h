#pragma once
// One pointer event as widgets receive it. A touch acts as the left button.
#include <glm/vec2.hpp>

#include "engine/assets/Enum.h"

namespace tw::engine {

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };
TW_ENUM(PointerButton, Left, Right, Middle)

struct PointerEvent {
  PointerButton button = PointerButton::Left;
  glm::vec2 position{0.0f};  // screen pixels from the top-left
  int pointer_id = -1;       // -1 the mouse, 0 and up the fingers
};

}  // namespace tw::engine
