// What a farm animal tells the hover tooltip about itself (AnimalLivestock::GetTooltipInfo).
#include <algorithm>

#include <fmt/format.h>

#include "game/content/CharacterData.h"
#include "game/content/ItemData.h"
#include "game/creatures/AnimalLivestock.h"

namespace tw {

std::string AnimalLivestock::GetTooltipInfo() const {
  // An animal that does not eat starts with empty text, so add puts no newline ahead of its first
  // line.
  std::string lines = !eat ? "" : IsHungry() ? "Hungry: feed it" : "Fed";
  auto add = [&lines](const std::string& line) { lines += (lines.empty() ? "" : "\n") + line; };
  const int meals = GetEatCount();
  if (grow_to) {
    // The count is capped at the goal: 7 meals with a grow_eat_count of 5 reads "5 of 5".
    add(fmt::format("Grows into a {}: {} of {} meals", grow_to->title, std::min(meals, grow_eat_count), grow_eat_count));
  } else if (item_produce) {
    // A waiting product comes first. Otherwise, with item_eat_count 3, two meals give "after 1
    // more meal", and three or more give "soon".
    if (HasProduct()) add(fmt::format("{} {} to collect", GetProductCount(), item_produce->title));
    else if (meals < item_eat_count)
      add(fmt::format("Next: {} after {} more meal{}", item_produce->title, item_eat_count - meals,
                      item_eat_count - meals == 1 ? "" : "s"));
    else add(fmt::format("Next: {} soon", item_produce->title));
  }
  return lines;
}

}  // namespace tw
