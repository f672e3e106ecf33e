/*
 * Copies the saved day and hour into the clock's widgets every frame, through static helpers that
 * depend only on their arguments; missing widgets are skipped, and without save data nothing
 * changes.
 */
#include "game/ui/TimeClockUI.h"

#include <cstdio>

#include "game/core/PlayerData.h"

namespace tw {

TW_REGISTER_COMPONENT(TimeClockUI, 0)

std::string TimeClockUI::DayText(int day) { return "DAY " + std::to_string(day); }

// 14.25 gives hour 14 and 855 minutes, whose remainder by 60 is 15: "14:15".
std::string TimeClockUI::TimeText(float day_time) {
  const int hour = static_cast<int>(day_time);
  // In double: 7.0833f hours times 60 in float falls just short of 425 minutes.
  const int minutes = static_cast<int>(static_cast<double>(day_time) * 60.0) % 60;
  char text[16];
  std::snprintf(text, sizeof text, "%d:%02d", hour, minutes);
  return text;
}

// 6 fills half clockwise, 18 half the other way; both formulas give 1 at 12, so the dial does not
// jump at noon.
float TimeClockUI::DialFill(float day_time) { return DialClockwise(day_time) ? day_time / 12.0f : (24.0f - day_time) / 12.0f; }

void TimeClockUI::OnFrame() {
  const PlayerData* pdata = PlayerData::Get();
  if (!pdata) return;
  if (engine::UIText* day = day_txt.Get()) day->SetText(DayText(pdata->day));
  if (engine::UIText* time = time_txt.Get()) time->SetText(TimeText(pdata->day_time));
  if (engine::UIImage* dial = clock_fill.Get()) {
    dial->fill_amount = DialFill(pdata->day_time);
    dial->fill_clockwise = DialClockwise(pdata->day_time);
  }
}

}  // namespace tw
