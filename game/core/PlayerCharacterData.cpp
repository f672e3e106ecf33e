/*
 * Reads, changes and repairs the saved values of a single player. Get reaches the record through
 * the current PlayerData, which creates it on first request. The getters read a missing key as 0
 * or false, while the setters write straight into the record's maps, clamping attributes and
 * dropping counts that reach 0. FixData brings loaded data back to values these methods can work
 * with and tells PlayerData::FixData whether the position was lost.
 */
#include "game/core/PlayerCharacterData.h"

#include <vector>

#include "engine/assets/Enum.h"
#include "game/core/FixLog.h"
#include "game/core/PlayerData.h"
#include "game/core/SaveValues.h"

namespace tw {

namespace {

// Into [0, max]; a negative max wins over 0 rather than being undefined.
float Clamp(float value, float max) {
  if (value < 0.0f) return 0.0f;
  return value > max ? max : value;
}

}  // namespace

bool PlayerCharacterData::FixData(FixLog& log, const std::string& where) {
  using save_values::Finite;
  // Taken before the reset below, because the caller needs to know that the saved position is
  // gone.
  const bool moved = !Finite(position);
  if (moved) {
    log.Repaired(where + "/position", position.ToString() + " is no place: the player starts where the scene puts it");
    position = {};
  }
  // The loop holds addresses, so comparing count with &gold tells which field name goes into the
  // log.
  for (int* count : {&gold, &xp}) {
    if (*count >= 0) continue;
    log.Repaired(where + (count == &gold ? "/gold" : "/xp"), "is " + std::to_string(*count) + ", now 0");
    *count = 0;
  }
  // Keys are gathered first and erased after the loop, so the map does not change while it is
  // being walked.
  std::vector<AttributeType> gone;
  for (auto& [type, value] : attributes) {
    const std::string field = where + "/attributes/" + engine::EnumName(type);
    if (!Finite(value)) {
      log.Repaired(field, "is " + FixLog::Text(value) + ": removed, it restarts at its start value");
      gone.push_back(type);
    } else if (value < 0.0f) {
      log.Repaired(field, "is " + FixLog::Text(value) + ", now 0");
      value = 0.0f;
    }
  }
  for (AttributeType type : gone) attributes.erase(type);
  std::vector<BonusType> ended;
  for (const auto& [type, bonus] : timed_bonus_effects) {
    // A finite time of 0 or less is left alone here; GetTotalTimedBonus already reads such a bonus
    // as 0.
    if (Finite(bonus.time) && Finite(bonus.value)) continue;
    log.Repaired(where + "/timed_bonus_effects/" + engine::EnumName(type),
                 "runs " + FixLog::Text(bonus.time) + " hours at " + FixLog::Text(bonus.value) + ": removed");
    ended.push_back(type);
  }
  for (BonusType type : ended) timed_bonus_effects.erase(type);
  for (auto* counts : {&crafted_count, &kill_count}) {
    std::vector<std::string> spent;
    for (const auto& [id, count] : *counts)
      if (count <= 0) spent.push_back(id);
    for (const std::string& id : spent) {
      // The message looks the count up again, so it has to be logged before the erase; afterwards
      // get would find nothing to dereference.
      log.Repaired(where + (counts == &crafted_count ? "/crafted_count/" : "/kill_count/") + id,
                   "is " + std::to_string(*counts->get(id)) + ": removed");
      counts->erase(id);
    }
  }
  return moved;
}

PlayerCharacterData* PlayerCharacterData::Get(int player_id) {
  PlayerData* pdata = PlayerData::Get();
  return pdata ? pdata->GetPlayerCharacter(player_id) : nullptr;
}

float PlayerCharacterData::GetAttributeValue(AttributeType type) const {
  const float* value = attributes.get(type);
  // A stored 0 and a missing attribute look the same here; HasAttribute tells them apart.
  return value ? *value : 0.0f;
}

void PlayerCharacterData::SetAttributeValue(AttributeType type, float value, float max) {
  attributes.insert_or_assign(type, Clamp(value, max));
}

void PlayerCharacterData::AddAttributeValue(AttributeType type, float value, float max) {
  const float* old = attributes.get(type);
  // A missing attribute counts as 0. With max 100, adding 20 to 90 stores 100, and adding -5 to a
  // missing one stores 0, which also creates the key.
  attributes.insert_or_assign(type, Clamp(old ? *old + value : value, max));
}

void PlayerCharacterData::AddTimedBonus(BonusType type, float value, float duration) {
  // With 2 hours left, a duration of 3 replaces both time and value, even by a weaker bonus; a
  // duration of 2 or 1 changes nothing, even if its value is higher.
  if (const TimedBonusData* running = timed_bonus_effects.get(type); running && running->time >= duration) return;
  timed_bonus_effects.insert_or_assign(type, TimedBonusData{type, duration, value});
}

float PlayerCharacterData::GetTotalTimedBonus(BonusType type) const {
  const TimedBonusData* bonus = timed_bonus_effects.get(type);
  return bonus && bonus->time > 0.0f ? bonus->value : 0.0f;
}

void PlayerCharacterData::UnlockID(const std::string& id) {
  if (!id.empty()) unlocked_ids.insert_or_assign(id, true);
}

bool PlayerCharacterData::IsIDUnlocked(const std::string& id) const {
  const bool* unlocked = unlocked_ids.get(id);
  // The stored flag is tested as well as the key, since a loaded save can hold an id with false.
  return unlocked && *unlocked;
}

void PlayerCharacterData::AddCount(OrderedMap<std::string, int>& counts, const std::string& id, int value) {
  if (id.empty()) return;
  const int* old = counts.get(id);
  // From 3, adding -3 gives 0 and erases the key; a negative value for an unknown id erases
  // nothing and stores nothing. Stored counts therefore stay above 0, as FixData also ensures
  // after a load.
  const int count = old ? *old + value : value;
  if (count <= 0)
    counts.erase(id);
  else
    counts.insert_or_assign(id, count);
}

int PlayerCharacterData::GetCount(const OrderedMap<std::string, int>& counts, const std::string& id) {
  const int* count = counts.get(id);
  return count ? *count : 0;
}

}  // namespace tw
