#pragma once
// A bonus granted while an item is worn or for a while after eating.
#include <string>

#include "engine/assets/Field.h"
#include "game/content/AttributeType.h"
#include "game/content/BonusType.h"

namespace tw {

class BonusEffectData : public engine::Asset {
 public:
  std::string effect_id;
  BonusType type = BonusType::None;
  float value = 0.0f;  // its unit depends on the type

  // The bonus that raises the given attribute's rate; None for attributes without one.
  static BonusType GetAttributeBonusType(AttributeType type);

  template <class F>
  static void Describe(F& f) {
    f.Field("effect_id", &BonusEffectData::effect_id)
        .Field("type", &BonusEffectData::type)
        .Field("value", &BonusEffectData::value, {-1e6, 1e6});
  }
};

}  // namespace tw
