#pragma once
// The player's survival attributes (health, energy, hunger, thirst, happiness, ...). The values
// live in the player's save record; this component gives the new ones their start values, moves
// each by its rate per game hour (plus the bonuses that raise it) while the clock runs, applies
// what an empty attribute costs (slower walking, weaker attacks, lost health), kills the player
// whose health runs out and restores attributes while it sleeps.
//
// It also totals the bonus effects on the player: the equip bonuses of what it wears, the auras
// it stands in and its timed bonuses.
#include <vector>

#include "engine/assets/Field.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/content/AttributeType.h"
#include "game/content/BonusType.h"

namespace tw {

class AttributeData;
class PlayerCharacter;
class PlayerCharacterData;

class PlayerCharacterAttribute : public engine::Component {
 public:
  // An attribute below this is empty.
  static constexpr float kEmpty = 0.01f;
  // The bound of an attribute the player does not have.
  static constexpr float kDefaultMax = 100.0f;

  // ---- settings
  std::vector<const AttributeData*> attributes;

  // ---- derived every frame
  float move_speed_mult = 1.0f;
  float attack_mult = 1.0f;
  bool depleting = false;  // an empty attribute is draining health

  engine::Ref<PlayerCharacter> character;  // the sibling body, at creation

  // ---- values (0 and no change without save data)
  float GetAttributeValue(AttributeType type) const;
  // Both clamp to [0, GetAttributeMax].
  void AddAttribute(AttributeType type, float value);
  void SetAttribute(AttributeType type, float value);
  // Back to the start value; nothing for an attribute the player does not have.
  void ResetAttribute(AttributeType type);
  float GetAttributeMax(AttributeType type) const;
  const AttributeData* GetAttribute(AttributeType type) const;  // the first of that type, or null

  // Equipped items' bonuses of that type, plus auras in range, plus the running timed bonus.
  float GetBonusEffectTotal(BonusType type) const;
  void GainXP(int xp);

  float GetSpeedMult() const { return move_speed_mult; }
  float GetAttackMult() const { return attack_mult; }
  bool IsDepletingHP() const { return depleting; }
  PlayerCharacter* GetCharacter() const { return character.Get(); }
  PlayerCharacterData* CharacterData() const;  // null without save data or a body

  // One frame of game time: rates, penalties, death, sleep. R is game hours per second.
  void UpdateAttributes(float game_hours_per_sec, float frame_time);

  // ---- engine hooks
  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;

  template <class F>
  static void Describe(F& f) {
    f.Field("attributes", &PlayerCharacterAttribute::attributes);
  }

 private:
  float EquippedBonus(BonusType type) const;
  void ApplyPenalties(float hours);
  void ApplySleep(float hours);
};

}  // namespace tw
