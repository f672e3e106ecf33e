#pragma once
#include <glm/vec2.hpp>

namespace tw::engine {

enum class TouchPhase { Began, Moved, Stationary, Ended };

// One finger on the screen for one frame. Positions are window pixels from the top-left.
struct Touch {
  int id = 0;  // small and stable while the finger is down: 0 for the first finger, 1 for the next
  TouchPhase phase = TouchPhase::Began;
  glm::vec2 position{0.0f};
  glm::vec2 delta{0.0f};  // movement since the previous frame
};

const char* TouchPhaseName(TouchPhase phase);

}  // namespace tw::engine
