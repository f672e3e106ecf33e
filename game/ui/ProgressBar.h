#pragma once
// A bar showing a whole value between a minimum and a maximum through the fill of an image,
// and optionally as a number. A value can be set at once or rolled towards, which takes two
// seconds whatever the distance.
#include "engine/assets/Field.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

namespace tw {

class ProgressBar : public engine::Component {
 public:
  static constexpr float kRollRate = 0.5f;  // of the way per second

  engine::Ref<engine::UIImage> bar_fill;
  engine::Ref<engine::UIText> bar_text;  // optional
  int max_value = 100;
  int min_value = 0;

  int target_value = 0;
  int current_value = 0;
  int start_value = 0;
  float current_value_float = 0.0f;
  float timer = 0.0f;

  void SetMax(int value) { max_value = value; }
  void SetMin(int value) { min_value = value; }
  void SetValue(int value);
  void SetValueRoll(int value);
  // The share of the bar the value fills; an empty range fills nothing.
  float GetFill() const;

  void OnStart() override { start_value = current_value; }
  void OnFrame() override;

  template <class F>
  static void Describe(F& f) {
    f.Field("bar_fill", &ProgressBar::bar_fill)
        .Field("bar_text", &ProgressBar::bar_text)
        .Field("max_value", &ProgressBar::max_value)
        .Field("min_value", &ProgressBar::min_value);
  }
};

}  // namespace tw
