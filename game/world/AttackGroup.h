#pragma once
// Who may attack an object with hit points. The numbers are written in templates; never
// renumber.
#include "engine/assets/Enum.h"

namespace tw {

enum class AttackGroup {
  Neutral = 0,     // attackable; attacked by itself only with the right tool or nothing to use on it
  Ally = 10,       // the player needs the required tool; wild animals attack it
  Enemy = 20,      // attacked on a click; pets attack it
  CantAttack = 50, // never attacked
};
TW_ENUM(AttackGroup, Neutral, Ally, Enemy, CantAttack)

}  // namespace tw
