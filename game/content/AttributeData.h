#pragma once
// One survival attribute: its bounds, its drain per game hour and what emptiness costs.
#include <string>

#include "engine/assets/Field.h"
#include "game/content/AttributeType.h"

namespace tw {

class AttributeData : public engine::Asset {
 public:
  AttributeType type = AttributeType::None;
  std::string title;
  float start_value = 100.0f;
  float max_value = 100.0f;
  float value_per_hour = -100.0f;    // negative drains
  float deplete_hp_loss = -100.0f;   // health per game hour while this is empty
  float deplete_move_mult = 1.0f;
  float deplete_attack_mult = 1.0f;

  template <class F>
  static void Describe(F& f) {
    f.Field("type", &AttributeData::type)
        .Field("title", &AttributeData::title)
        .Field("start_value", &AttributeData::start_value, {0, 1e6})
        .Field("max_value", &AttributeData::max_value, {0, 1e6})
        .Field("value_per_hour", &AttributeData::value_per_hour, {-1e6, 1e6})
        .Field("deplete_hp_loss", &AttributeData::deplete_hp_loss, {-1e6, 1e6})
        .Field("deplete_move_mult", &AttributeData::deplete_move_mult, {0, 100})
        .Field("deplete_attack_mult", &AttributeData::deplete_attack_mult, {0, 100});
  }
};

}  // namespace tw
