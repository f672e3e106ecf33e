/*
 * Keeps a shown value that either jumps to its target or moves there linearly over the frames, and
 * writes it to the fill image and the text on every frame.
 */
#include "game/ui/ProgressBar.h"

#include <algorithm>
#include <string>

#include "engine/core/Time.h"
#include "game/core/RoundHalfEven.h"

namespace tw {

TW_REGISTER_COMPONENT(ProgressBar, 0)

void ProgressBar::SetValue(int value) {
  // Making all three values equal leaves no roll to run.
  target_value = current_value = start_value = value;
  current_value_float = static_cast<float>(value);
  timer = 0.0f;
}

void ProgressBar::SetValueRoll(int value) {
  target_value = value;
  timer = 0.0f;
}

float ProgressBar::GetFill() const {
  // This also keeps the division below away from zero.
  if (max_value <= min_value) return 0.0f;
  return std::clamp((current_value_float - static_cast<float>(min_value)) / static_cast<float>(max_value - min_value), 0.0f,
                    1.0f);
}

void ProgressBar::OnFrame() {
  if (current_value == target_value) {
    start_value = current_value;
    current_value_float = static_cast<float>(current_value);  // a finished roll leaves a full bar full
  } else {
    timer += engine::DeltaTime();
    // Rolling from 0 to 100, one second gives p = 0.5 and a value of 50.
    const float p = std::clamp(timer * kRollRate, 0.0f, 1.0f);
    current_value_float = static_cast<float>(start_value) + p * static_cast<float>(target_value - start_value);
    // The roll ends once the rounded value equals the target: from 0 to 10, 9.6 already rounds to
    // 10, and the next frame snaps the float to it.
    current_value = RoundToInt(current_value_float);
  }
  if (engine::UIImage* fill = bar_fill.Get()) fill->fill_amount = GetFill();
  if (engine::UIText* text = bar_text.Get()) text->SetText(std::to_string(current_value));
}

}  // namespace tw
