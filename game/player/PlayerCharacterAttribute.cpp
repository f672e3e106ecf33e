#include "game/player/PlayerCharacterAttribute.h"

#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "game/actions/ActionSleep.h"
#include "game/content/AttributeData.h"
#include "game/content/BonusEffectData.h"
#include "game/content/ItemData.h"
#include "game/core/PlayerCharacterData.h"
#include "game/core/PlayerData.h"
#include "game/core/TheGame.h"
#include "game/inventory/InventoryData.h"
#include "game/player/PlayerCharacter.h"
#include "game/world/BonusAura.h"

namespace tw {

TW_REGISTER_COMPONENT(PlayerCharacterAttribute, 0)

// ---- values -----------------------------------------------------------------------------------

PlayerCharacterData* PlayerCharacterAttribute::CharacterData() const {
  return character ? PlayerCharacterData::Get(character->player_id) : nullptr;
}

float PlayerCharacterAttribute::GetAttributeValue(AttributeType type) const {
  const PlayerCharacterData* data = CharacterData();
  return data ? data->GetAttributeValue(type) : 0.0f;
}

void PlayerCharacterAttribute::AddAttribute(AttributeType type, float value) {
  if (PlayerCharacterData* data = CharacterData()) data->AddAttributeValue(type, value, GetAttributeMax(type));
}

void PlayerCharacterAttribute::SetAttribute(AttributeType type, float value) {
  if (PlayerCharacterData* data = CharacterData()) data->SetAttributeValue(type, value, GetAttributeMax(type));
}

void PlayerCharacterAttribute::ResetAttribute(AttributeType type) {
  if (const AttributeData* attr = GetAttribute(type)) SetAttribute(type, attr->start_value);
}

float PlayerCharacterAttribute::GetAttributeMax(AttributeType type) const {
  const AttributeData* attr = GetAttribute(type);
  return attr ? attr->max_value : kDefaultMax;
}

const AttributeData* PlayerCharacterAttribute::GetAttribute(AttributeType type) const {
  for (const AttributeData* attr : attributes)
    if (attr && attr->type == type) return attr;
  return nullptr;
}

void PlayerCharacterAttribute::GainXP(int xp) {
  if (PlayerCharacterData* data = CharacterData()) data->GainXP(xp);
}

// ---- bonuses ----------------------------------------------------------------------------------

float PlayerCharacterAttribute::GetBonusEffectTotal(BonusType type) const {
  float total = EquippedBonus(type);
  if (character) total += BonusAura::GetTotal(type, character->GetPosition());
  if (const PlayerCharacterData* data = CharacterData()) total += data->GetTotalTimedBonus(type);
  return total;
}

// Read straight from the equipment record: a query must not create it.
float PlayerCharacterAttribute::EquippedBonus(BonusType type) const {
  const PlayerData* pdata = PlayerData::Get();
  const InventoryData* equip =
      pdata && character ? pdata->inventories.get(PlayerData::GetPlayerEquipUID(character->player_id)) : nullptr;
  if (!equip) return 0.0f;
  float total = 0.0f;
  for (const auto& [slot, stack] : equip->items)
    if (const ItemData* item = stack.GetItem())
      for (const BonusEffectData* bonus : item->equip_bonus)
        if (bonus && bonus->type == type) total += bonus->value;
  return total;
}

// ---- the frame --------------------------------------------------------------------------------

void PlayerCharacterAttribute::OnCreate() {
  character = engine::Ref<PlayerCharacter>(GetComponent<PlayerCharacter>());
}

// Saved values stay; only attributes the record lacks get their start.
void PlayerCharacterAttribute::OnStart() {
  PlayerCharacterData* data = CharacterData();
  if (!data) return;
  for (const AttributeData* attr : attributes)
    if (attr && !data->HasAttribute(attr->type)) data->SetAttributeValue(attr->type, attr->start_value, attr->max_value);
}

// The clock runs only with a game manager; sleeping speeds it up, and every rate with it.
void PlayerCharacterAttribute::OnFrame() {
  const TheGame* game = TheGame::Get();
  if (!game || game->IsPaused()) return;
  UpdateAttributes(game->GetGameTimeSpeedPerSec(), engine::DeltaTime());
}

void PlayerCharacterAttribute::UpdateAttributes(float game_hours_per_sec, float frame_time) {
  PlayerCharacterData* data = CharacterData();
  if (!data || character->IsDead()) return;
  const float hours = game_hours_per_sec * frame_time;

  for (const AttributeData* attr : attributes) {
    if (!attr) continue;
    const float rate = attr->value_per_hour + GetBonusEffectTotal(BonusEffectData::GetAttributeBonusType(attr->type));
    data->AddAttributeValue(attr->type, rate * hours, attr->max_value);
  }
  ApplyPenalties(hours);

  // A body without a health attribute has no health to run out of.
  if (GetAttribute(AttributeType::Health) && GetAttributeValue(AttributeType::Health) < kEmpty) character->Kill();

  ApplySleep(hours);
}

// Several empty attributes multiply their penalties and add up their health losses. (A zero
// change is skipped so that it does not write a value the player does not have.)
void PlayerCharacterAttribute::ApplyPenalties(float hours) {
  move_speed_mult = 1.0f;
  attack_mult = 1.0f;
  depleting = false;
  for (const AttributeData* attr : attributes) {
    if (!attr || GetAttributeValue(attr->type) >= kEmpty) continue;
    move_speed_mult *= attr->deplete_move_mult;
    attack_mult *= attr->deplete_attack_mult;
    if (attr->deplete_hp_loss != 0.0f) AddAttribute(AttributeType::Health, attr->deplete_hp_loss * hours);
    if (attr->deplete_hp_loss < 0.0f) depleting = true;
  }
}

// A sleeping player gains its bed's sleep_hp_hour, sleep_energy_hour, sleep_hunger_hour and
// sleep_hapiness_hour per game hour, in that order. The hours already run at the bed's speed:
// Sleep put it into the game's speed multiplier. (A zero gain is skipped, as in the penalties.)
void PlayerCharacterAttribute::ApplySleep(float hours) {
  const ActionSleep* bed = character->IsSleeping() ? character->GetSleepTarget() : nullptr;
  if (!bed) return;
  const std::pair<AttributeType, float> gains[] = {{AttributeType::Health, bed->sleep_hp_hour},
                                                   {AttributeType::Energy, bed->sleep_energy_hour},
                                                   {AttributeType::Hunger, bed->sleep_hunger_hour},
                                                   {AttributeType::Happiness, bed->sleep_hapiness_hour}};
  for (const auto& [type, per_hour] : gains)
    if (per_hour != 0.0f) AddAttribute(type, per_hour * hours);
}

}  // namespace tw
