#pragma once
// How the player may treat a world object. The numbers are written in templates and scenes;
// never renumber.
#include "engine/assets/Enum.h"

namespace tw {

enum class SelectableType {
  Interact = 0,          // clicked and used; the player walks to its centre
  InteractSurface = 10,  // clicked and used; the player walks to the clicked point
  CantInteract = 20,     // clicked (to attack it, say) but never used
  CantSelect = 30,       // ignored by clicks and by use
};
TW_ENUM(SelectableType, Interact, InteractSurface, CantInteract, CantSelect)

}  // namespace tw
