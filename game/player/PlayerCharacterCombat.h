#pragma once
// The player's fighting and being hurt. It decides which objects with hit points (Destructible)
// the player may attack, and which it attacks on a click rather than using them; it strikes the
// body's attack target once it is in reach and the attack timer allows, in a timed sequence of
// wind-up, strikes and wind-out, in melee or with a ranged weapon firing the ammunition's
// projectiles; it works out the damage dealt (weapon, attack bonus, the attributes' attack
// multiplier) and taken (armour, invulnerability); and it ends the player when health runs out.
//
// The body walks to the target (PlayerCharacter.Attack); the attributes kill the player through
// Kill; the HUD flashes on onDamaged and the animations follow onAttack, onDamaged and onDeath.
#include <string>

#include <glm/vec3.hpp>

#include "engine/assets/Field.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/content/ContentMedia.h"

namespace tw {

class CraftData;
class Destructible;
class ItemData;
class PlayerCharacter;
class PlayerCharacterAttribute;

class PlayerCharacterCombat : public engine::Component {
 public:
  static constexpr float kAttackReady = 100.0f;  // the timer above which an attack may start
  static constexpr float kAttackRunning = -10.0f;  // the timer while a sequence runs
  static constexpr float kMinStrikeInterval = 0.01f;
  static constexpr float kAimDistance = 10.0f;  // free-look shots go at the point this far ahead
  static constexpr const char* kHitChannel = "player";
  static constexpr float kHitVolume = 0.8f;

  // ---- settings
  bool can_attack = true;
  int hand_damage = 5;
  int base_armor = 0;
  float attack_range = 1.2f;
  float attack_speed = 150.0f;  // timer gain per second
  float attack_windup = 0.7f;
  float attack_windout = 0.7f;
  float attack_energy = 1.0f;  // paid per targeted attack, and the least needed
  AudioClipMedia hit_sound;

  // ---- events
  engine::Event<Destructible*, bool> onAttack;  // target (none for a shot straight ahead), ranged
  engine::Event<Destructible*> onAttackHit;      // a melee strike landed
  engine::Event<> onDamaged;
  engine::Event<> onDeath;

  // ---- found at creation, and state
  engine::Ref<PlayerCharacter> character;
  engine::Ref<PlayerCharacterAttribute> character_attr;
  float attack_timer = 0.0f;
  bool is_dead = false;
  // Takes no damage at all (the console's "god"); not a setting of the game.
  bool invulnerable = false;

  // ---- targets
  bool CanAttack(Destructible* target) const;
  bool CanAutoAttack(Destructible* target) const;
  bool IsAttackTargetInRange(Destructible* target) const;
  float GetTargetAttackRange(Destructible* target) const;

  // ---- the weapon
  const ItemData* GetWeapon() const;  // the equipped weapon's content, or none
  bool HasRangedWeapon() const;
  bool HasRangedProjectile() const;
  bool CanWeaponAttackRanged(Destructible* target) const;
  bool CanWeaponHitTarget(Destructible* target) const;
  float GetAttackRange(Destructible* target) const;
  int GetAttackStrikes(Destructible* target) const;
  int GetAttackStrikes() const;
  float GetAttackStikesInterval(Destructible* target) const;
  float GetAttackStikesInterval() const;
  float GetAttackSpeed() const;
  float GetAttackWindup() const;
  float GetAttackWindout() const;
  glm::vec3 GetProjectileSpawnPos(const ItemData* weapon) const;
  int GetAttackDamage(Destructible* target) const;
  int GetArmor() const;

  // ---- fighting
  void DoAttack(Destructible* resource);
  void DoAttackNoTarget();  // shoots straight ahead
  void DoAttackStrike(Destructible* target, bool is_ranged);
  void DoRangedAttackStrike();
  void TakeDamage(int damage);
  void Kill();
  bool IsDead() const { return is_dead; }
  PlayerCharacter* GetCharacter() const { return character.Get(); }

  // ---- kill counts of the player's save record
  int CountTotalKilled(const CraftData* craftable) const;
  void ResetKillCount(const CraftData* craftable);
  void ResetKillCount();

  void OnCreate() override;
  void OnFrame() override;

  template <class F>
  static void Describe(F& f) {
    f.Field("can_attack", &PlayerCharacterCombat::can_attack)
        .Field("hand_damage", &PlayerCharacterCombat::hand_damage)
        .Field("base_armor", &PlayerCharacterCombat::base_armor)
        .Field("attack_range", &PlayerCharacterCombat::attack_range)
        .Field("attack_speed", &PlayerCharacterCombat::attack_speed)
        .Field("attack_windup", &PlayerCharacterCombat::attack_windup)
        .Field("attack_windout", &PlayerCharacterCombat::attack_windout)
        .Field("attack_energy", &PlayerCharacterCombat::attack_energy)
        .Field("hit_sound", &PlayerCharacterCombat::hit_sound);
  }

 private:
  engine::Routine AttackRoutine(engine::Ref<Destructible> target);
  engine::Routine ShootRoutine();
  // The first ammunition of the ranged weapon's projectile group; none without.
  const ItemData* FindAmmo(const ItemData* weapon) const;
  // Makes one projectile of the ammunition, spends one unit and sends it along dir.
  void Shoot(const ItemData* weapon, const ItemData* ammo, glm::vec3 spawn, glm::vec3 dir);
  void EnterAction();
  void LeaveAction();

  engine::RoutineHandle attack_routine_;
};

}  // namespace tw
