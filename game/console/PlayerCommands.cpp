/*
 * Changes the player's gold and attributes and answers with the value before and after. Gold is
 * written straight into the saved record, with its limits applied here, while attributes go
 * through the attribute component and are read back to see what was kept.
 */
#include "game/console/PlayerCommands.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include <fmt/format.h>

#include "engine/assets/Enum.h"
#include "game/console/ConsoleArgs.h"
#include "game/console/ConsoleWorld.h"
#include "game/content/AttributeData.h"
#include "game/core/PlayerCharacterData.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerCharacterAttribute.h"

namespace tw {

namespace {

// The parameter is unsigned char because tolower is undefined for negative values other than EOF,
// which a plain char may hold.
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

std::string Name(const AttributeData& attr) { return Lower(engine::EnumName(attr.type)); }

// To a tenth, and whole values without a fraction: what the HUD's bars show is near enough.
std::string Value(float v) { return fmt::format("{:g}", std::round(v * 10.0f) / 10.0f); }

}  // namespace

ConsoleAnswer PlayerCommands::Gold(const ConsoleArgs& args) {
  const int change = args.Whole(0, "N", -kMaxGoldChange, kMaxGoldChange);
  PlayerCharacterData* data = ConsoleWorld::Player().Data();
  if (!data) return ConsoleAnswer::Refused("the player has no saved record");
  const int before = data->gold;
  // Added in 64 bits, since gold near the int maximum plus the change would overflow an int. The
  // clamp then brings the sum back to between 0 and that maximum.
  const int64_t sum = static_cast<int64_t>(before) + change;
  data->gold = static_cast<int>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int>::max()));
  std::string note;
  // With 30 gold and a change of -50 the sum is -20, so gold becomes 0 and the note says there
  // were only 30.
  if (sum < 0) note = fmt::format(" (there were only {})", before);
  return ConsoleAnswer::Ok(fmt::format("gold {} -> {}{}", before, data->gold, note));
}

ConsoleAnswer PlayerCommands::Attr(const ConsoleArgs& args) {
  const float value = args.Decimal(1, "VALUE", -kMaxAttribute, kMaxAttribute);
  PlayerCharacter& player = ConsoleWorld::Player();
  PlayerCharacterAttribute* attributes = player.Attributes();
  // The saved record is required as well as the component, before any attribute is read or set.
  if (!attributes || !player.Data()) return ConsoleAnswer::Refused("the player has no attributes");
  // The player's own attributes, by type ("hunger") or by content id ("attribute_hunger").
  const std::string wanted = Lower(args.Word(0));
  const AttributeData* attr = nullptr;
  std::string names;
  for (const AttributeData* a : attributes->attributes) {
    if (!a) continue;
    // The first match is kept, but the loop runs on so that the refusal can list the player's full
    // set of names.
    if (!attr && (Name(*a) == wanted || Lower(a->name) == wanted)) attr = a;
    names += (names.empty() ? "" : ", ") + Name(*a);
  }
  if (!attr)
    return ConsoleAnswer::Refused(fmt::format("the player has no attribute \"{}\" (it has {})", args.Word(0), names));
  const float before = attributes->GetAttributeValue(attr->type);
  attributes->SetAttribute(attr->type, value);
  const float after = attributes->GetAttributeValue(attr->type);
  // A difference means the component did not keep the value as asked: if 150 is asked and 100
  // reads back, the note gives the limits.
  const std::string note = after != value ? fmt::format(" (kept within 0 to {})", Value(attributes->GetAttributeMax(attr->type))) : "";
  return ConsoleAnswer::Ok(fmt::format("{} {} -> {}{}", Name(*attr), Value(before), Value(after), note));
}

}  // namespace tw
