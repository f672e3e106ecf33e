// What a plant tells the hover tooltip about itself (Plant::GetTooltipInfo).
#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "game/core/PlayerData.h"
#include "game/core/RoundHalfEven.h"
#include "game/world/Plant.h"

namespace tw {

namespace {

// Only n == 1 drops the "s"; with "day", 1 gives "1 day" and 2 gives "2 days".
std::string Plural(int n, const char* word) { return fmt::format("{} {}{}", n, word, n == 1 ? "" : "s"); }

// "2 days", "3 h 20 min", "5 min".
std::string Duration(float left, TimeType type) {
  // Rounds up, with a floor of 1, so 1.2 days left reads "2 days" and a sliver of a day still
  // reads "1 day".
  if (type == TimeType::GameDays) return Plural(std::max(1, static_cast<int>(std::ceil(left))), "day");
  // left is in hours here: 3.33 becomes 199.8 minutes, rounded up to 200, which prints as "3 h 20
  // min".
  const int minutes = std::max(1, static_cast<int>(std::ceil(left * 60.0f)));
  if (minutes < 60) return fmt::format("{} min", minutes);
  return minutes % 60 ? fmt::format("{} h {} min", minutes / 60, minutes % 60) : fmt::format("{} h", minutes / 60);
}

}  // namespace

// The result is in the unit of time_type, days or hours. It is 0 without player data, once the
// time has passed, or for another time type; GetTooltipInfo takes 0 as nothing left to count down.
float Plant::TimeLeft(float duration) const {
  const PlayerData* pdata = PlayerData::Get();
  if (!pdata) return 0.0f;
  const float start = static_cast<float>(GetGrowTime());
  float left = 0.0f;
  // Counts whole days: started on day 4 with a duration of 3, on day 5 there are 2 left.
  if (time_type == TimeType::GameDays) left = start + static_cast<float>(RoundToInt(duration)) - static_cast<float>(pdata->day);
  else if (time_type == TimeType::GameHours) left = start + duration - pdata->GetTotalTime();
  return std::max(0.0f, left);
}

std::string Plant::GetTooltipInfo() const {
  const bool watered = HasWater();
  // growth_stage counts from zero, so stage 0 of 3 reads "Stage 1 of 3".
  std::string lines = IsFullyGrown() ? std::string("Fully grown")
                                     : fmt::format("Stage {} of {}", growth_stage + 1, std::max(nb_stages, 1));
  if (!IsFullyGrown()) {
    // Missing water comes before the countdown, so a dry plant that needs it shows no time.
    if (grow_require_water && !watered) lines += "\nNeeds water to grow";
    else if (const float left = TimeLeft(grow_time); left > 0.0f)
      lines += "\nNext stage in " + Duration(left, time_type);
    else lines += "\nGrows any moment";
  } else if (fruit) {
    // Unlike growth, fruit whose time has run out adds no line.
    if (has_fruit) lines += "\nRipe: ready to harvest";
    else if (fruit_require_water && !watered) lines += "\nNeeds water to bear fruit";
    else if (const float left = TimeLeft(fruit_grow_time); left > 0.0f)
      lines += "\nFruit in " + Duration(left, time_type);
  }
  // A dry plant that waits for water has said so already.
  if (watered && (grow_require_water || fruit_require_water)) lines += "\nWatered";
  else if (!watered && lines.find("Needs water") == std::string::npos && (grow_require_water || fruit_require_water))
    lines += "\nDry";
  return lines;
}

}  // namespace tw
