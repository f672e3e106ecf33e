#pragma once
// What the save data remembers of one player character: position, money, experience,
// attributes, running timed bonuses, craft and kill counts and unlocked ids.
#include <string>

#include "game/content/AttributeType.h"
#include "game/content/BonusType.h"
#include "game/core/OrderedMap.h"
#include "game/core/TimedBonusData.h"
#include "game/core/Vector3Data.h"

namespace tw {

class FixLog;

class PlayerCharacterData {
 public:
  int player_id = 0;
  Vector3Data position;
  int gold = 0;
  int xp = 0;
  OrderedMap<AttributeType, float> attributes;
  OrderedMap<BonusType, TimedBonusData> timed_bonus_effects;
  OrderedMap<std::string, int> crafted_count;
  OrderedMap<std::string, int> kill_count;
  OrderedMap<std::string, bool> unlocked_ids;

  PlayerCharacterData() = default;
  explicit PlayerCharacterData(int id) : player_id(id) {}

  // The record of that player in the current save data, made when absent; null without save data.
  static PlayerCharacterData* Get(int player_id);

  // Repairs what a damaged save may bring (where: this record's path, for the log): a position
  // that is no number goes to the origin, gold and xp below 0 to 0; attributes and timed bonuses
  // that are no number, and counts of 0 or less, are removed (an attribute restarts at its
  // start value). True when the position was repaired.
  bool FixData(FixLog& log, const std::string& where);

  bool HasAttribute(AttributeType type) const { return attributes.contains(type); }
  float GetAttributeValue(AttributeType type) const;
  // Both store the result clamped to [0, max].
  void SetAttributeValue(AttributeType type, float value, float max);
  void AddAttributeValue(AttributeType type, float value, float max);

  // A bonus already running at least as long as duration is kept as it is, value included.
  void AddTimedBonus(BonusType type, float value, float duration);
  void RemoveTimedBonus(BonusType type) { timed_bonus_effects.erase(type); }
  // The bonus value while it still has time, else 0.
  float GetTotalTimedBonus(BonusType type) const;

  void GainXP(int gained) { xp += gained; }

  void UnlockID(const std::string& id);
  void RemoveUnlockedID(const std::string& id) { unlocked_ids.erase(id); }
  bool IsIDUnlocked(const std::string& id) const;

  // A count that falls to 0 or below is removed.
  void AddCraftCount(const std::string& craft_id, int value) { AddCount(crafted_count, craft_id, value); }
  int GetCraftCount(const std::string& craft_id) const { return GetCount(crafted_count, craft_id); }
  void ResetCraftCount(const std::string& craft_id) { crafted_count.erase(craft_id); }
  void ResetCraftCount() { crafted_count.clear(); }

  void AddKillCount(const std::string& kill_id, int value) { AddCount(kill_count, kill_id, value); }
  int GetKillCount(const std::string& kill_id) const { return GetCount(kill_count, kill_id); }
  void ResetKillCount(const std::string& kill_id) { kill_count.erase(kill_id); }
  void ResetKillCount() { kill_count.clear(); }

  template <class S, class V>
  static void VisitFields(S& s, V& v) {
    v("player_id", s.player_id);
    v("position", s.position);
    v("gold", s.gold);
    v("xp", s.xp);
    v("attributes", s.attributes);
    v("timed_bonus_effects", s.timed_bonus_effects);
    v("crafted_count", s.crafted_count);
    v("kill_count", s.kill_count);
    v("unlocked_ids", s.unlocked_ids);
  }
  template <class V>
  void Visit(V& v) { VisitFields(*this, v); }
  template <class V>
  void Visit(V& v) const { VisitFields(*this, v); }

  bool operator==(const PlayerCharacterData&) const = default;

 private:
  static void AddCount(OrderedMap<std::string, int>& counts, const std::string& id, int value);
  static int GetCount(const OrderedMap<std::string, int>& counts, const std::string& id);
};

}  // namespace tw
