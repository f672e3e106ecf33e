#pragma once
// Widgets of a screen-space canvas pinned over points of the world, as the game's camera sees
// them: the pick-up icon in flight, the merge hint over an object, the selected item at the
// pointer. Drawn on the interface, they are never hidden behind the scenery.
#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace tw::engine {
class UIRect;
}  // namespace tw::engine

namespace tw {

class WorldIcon {
 public:
  // Pins rect's pivot over the world point. With world_size above 0 the rect is also sized as a
  // square of that many units standing there would be seen. False (rect untouched) when the
  // point is behind the camera or nothing shows it.
  static bool Place(engine::UIRect& rect, glm::vec3 world, float world_size = 0.0f);
  // The world point `depth` units in front of the camera under a screen pixel.
  static std::optional<glm::vec3> ScreenToWorld(glm::vec2 pixel, float depth);
};

}  // namespace tw
