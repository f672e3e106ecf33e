#pragma once
// Kinds of bonus effect. The numbers key the timed-bonus maps of the save data.
#include "engine/assets/Enum.h"

namespace tw {

enum class BonusType {
  None = 0,
  SpeedBoost = 5,
  AttackBoost = 7,
  ArmorBoost = 8,
  HealthUp = 10,
  HungerUp = 11,
  ThirstUp = 12,
  HappyUp = 13,
  EnergyUp = 14,
  Invulnerable = 20,
  ColdResist = 30,
};
TW_ENUM(BonusType, None, SpeedBoost, AttackBoost, ArmorBoost, HealthUp, HungerUp, ThirstUp, HappyUp, EnergyUp, Invulnerable, ColdResist)

}  // namespace tw
