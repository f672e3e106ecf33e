/*
 * Registers the bonus asset and pairs survival attributes with the bonuses that raise them.
 */
#include "game/content/BonusEffectData.h"

namespace tw {

TW_REGISTER_ASSET(BonusEffectData)

BonusType BonusEffectData::GetAttributeBonusType(AttributeType type) {
  switch (type) {
    case AttributeType::Health: return BonusType::HealthUp;
    case AttributeType::Energy: return BonusType::EnergyUp;
    case AttributeType::Happiness: return BonusType::HappyUp;
    case AttributeType::Hunger: return BonusType::HungerUp;
    case AttributeType::Thirst: return BonusType::ThirstUp;
    // Heat and Attribute5 to Attribute9 end here, as None does.
    default: return BonusType::None;
  }
}

}  // namespace tw
