#include "game/core/PlayerCharacterData.h"

#include "game/core/PlayerData.h"

namespace tw {

namespace {

// Into [0, max]; a negative max wins over 0 rather than being undefined.
float Clamp(float value, float max) {
  if (value < 0.0f) return 0.0f;
  return value > max ? max : value;
}

}  // namespace

PlayerCharacterData* PlayerCharacterData::Get(int player_id) {
  PlayerData* pdata = PlayerData::Get();
  return pdata ? pdata->GetPlayerCharacter(player_id) : nullptr;
}

float PlayerCharacterData::GetAttributeValue(AttributeType type) const {
  const float* value = attributes.get(type);
  return value ? *value : 0.0f;
}

void PlayerCharacterData::SetAttributeValue(AttributeType type, float value, float max) {
  attributes.insert_or_assign(type, Clamp(value, max));
}

void PlayerCharacterData::AddAttributeValue(AttributeType type, float value, float max) {
  const float* old = attributes.get(type);
  attributes.insert_or_assign(type, Clamp(old ? *old + value : value, max));
}

void PlayerCharacterData::AddTimedBonus(BonusType type, float value, float duration) {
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
  return unlocked && *unlocked;
}

void PlayerCharacterData::AddCount(OrderedMap<std::string, int>& counts, const std::string& id, int value) {
  if (id.empty()) return;
  const int* old = counts.get(id);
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
