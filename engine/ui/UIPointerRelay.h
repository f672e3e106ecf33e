#pragma once
// Hands the pointer events of its object to code: down and up (with the button), enter and
// exit, and click (down and up on the same object). Events go to the nearest relay or button at
// or above the widget under the pointer, so a relay on a slot hears clicks on its icon.
// "up" goes to whoever got the "down", wherever the pointer is by then.
#include "engine/assets/Field.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerEvent.h"

namespace tw::engine {

class UIPointerRelay : public Component {
 public:
  Event<const PointerEvent&> onPointerDown;
  Event<const PointerEvent&> onPointerUp;
  Event<const PointerEvent&> onPointerEnter;
  Event<const PointerEvent&> onPointerExit;
  Event<const PointerEvent&> onPointerClick;
};

}  // namespace tw::engine
