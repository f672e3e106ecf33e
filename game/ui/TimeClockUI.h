#pragma once
// The day and the hour of the save data, as "DAY 3" and "7:05", and a dial that fills
// clockwise through the morning and empties back through the afternoon and night.
#include <string>

#include "engine/assets/Field.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

namespace tw {

class TimeClockUI : public engine::Component {
 public:
  engine::Ref<engine::UIText> day_txt;
  engine::Ref<engine::UIText> time_txt;
  engine::Ref<engine::UIImage> clock_fill;

  static std::string DayText(int day);
  static std::string TimeText(float day_time);
  // The dial's fill and direction at an hour.
  static float DialFill(float day_time);
  static bool DialClockwise(float day_time) { return day_time <= 12.0f; }

  void OnFrame() override;

  template <class F>
  static void Describe(F& f) {
    f.Field("day_txt", &TimeClockUI::day_txt).Field("time_txt", &TimeClockUI::time_txt).Field("clock_fill", &TimeClockUI::clock_fill);
  }
};

}  // namespace tw
