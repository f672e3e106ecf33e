#pragma once

#include <cstdint>

namespace tw::engine {

// Names a collider inside a PhysicsWorld. The generation makes a handle to a removed collider
// read as invalid even after its slot is reused.
struct ColliderHandle {
  uint32_t index = 0;
  uint32_t generation = 0;

  bool IsNull() const { return generation == 0; }
  explicit operator bool() const { return generation != 0; }
  bool operator==(const ColliderHandle&) const = default;
};

}  // namespace tw::engine
