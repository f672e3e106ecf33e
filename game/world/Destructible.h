#pragma once
// Hit points on anything that can be broken: trees, rocks, crops, fences, chests, animals,
// buried treasures. It takes damage through its armour, shakes when hit, regains a point per
// game hour while hurt (when regen is on), shows a health bar while hurt, and when it dies
// spawns its loot, gives experience to every player, spills its storage, plays its death
// effects and removes its object through the selectable, whose owner (a construction, a plant,
// a creature) then drops its save record.
//
// Its hit points live in the save data as the custom value "<uid>_hp"; a dead object's uid is
// listed as removed, so a felled tree never comes back.
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/assets/Field.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/content/ContentMedia.h"
#include "game/content/GroupData.h"
#include "game/world/AttackGroup.h"
#include "game/world/RandomLoot.h"

namespace tw::engine {
class Collider;
class Object;
}  // namespace tw::engine

namespace tw {

class CraftData;
class HPBar;
class PlayerCharacter;
class Selectable;
class UniqueID;

class Destructible : public engine::Component {
 public:
  static constexpr const char* kHpSuffix = "_hp";
  static constexpr const char* kSoundChannel = "destruct";
  static constexpr float kSoundVolume = 0.8f;
  static constexpr float kEffectsRange = 20.0f;  // from the camera's target point

  // ---- designer fields
  int hp = 100;  // its value at creation is the maximum
  int armor = 0;
  float hp_regen = 0.0f;  // above 0.01: one point per game hour while hurt
  AttackGroup attack_group = AttackGroup::Neutral;
  const GroupData* team_group = nullptr;
  const GroupData* required_item = nullptr;  // the tool an attacker must have equipped
  bool attack_melee_only = true;
  float hit_range = 1.0f;  // added to an attacker's reach
  int xp = 0;
  std::vector<const CraftData*> loots;
  std::vector<RandomLoot> loots_random;
  bool shake_on_hit = true;
  float destroy_delay = 0.0f;
  engine::Ref<engine::Object> attack_center;
  engine::TemplateRef hp_bar;
  engine::TemplateRef hit_fx;
  engine::TemplateRef death_fx;
  AudioClipMedia hit_sound;
  AudioClipMedia death_sound;

  // ---- callbacks
  engine::Event<> onDamaged;  // after every hit, the killing one included
  engine::Event<> onDeath;    // with or without loot

  bool dead = false;

  // ---- found at creation and run-time state
  engine::Ref<Selectable> select;
  std::vector<engine::Ref<engine::Collider>> colliders;  // of the object and its children
  engine::Ref<UniqueID> unique_id;
  glm::vec3 shake_center{0.0f};
  glm::vec3 shake_vector{0.0f};
  bool is_shaking = false;
  float shake_timer = 0.0f;  // negative while settling
  float shake_intensity = 0.0f;
  int max_hp = 100;
  float hp_regen_val = 0.0f;  // game hours towards the next point
  engine::Ref<HPBar> hbar;

  // ---- hits and death
  void TakeDamage(int damage);
  void Heal(int value);
  void Kill();  // loot, experience, storage, then KillNoLoot
  void KillNoLoot();
  void KillIn(float delay);

  // ---- loot
  void SpawnLoots();
  void SpawnLoot(const CraftData* item, int quantity = 1);
  void GiveXPLoot();
  void DropStorage();
  // A point 0.5 to 1 from the object, on the horizontal circle around it.
  glm::vec3 GetLootRandomPos() const;

  void ShakeFX(float intensity = 1.0f, float duration = 0.2f);

  // ---- queries
  bool IsDead() const { return dead; }
  int GetMaxHP() const { return max_hp; }
  Selectable* GetSelectable() const { return select.Get(); }
  bool HasUID() const { return !GetUID().empty(); }
  const std::string& GetUID() const;  // "" without a UniqueID
  std::string GetHpUID() const;       // "<uid>_hp", or "" without a uid
  bool CanBeAttacked() const { return attack_group != AttackGroup::CantAttack && !dead; }
  bool CanAttackRanged() const { return CanBeAttacked() && !attack_melee_only; }
  // Where attackers and projectiles aim.
  glm::vec3 GetCenter() const;
  glm::vec3 GetPosition() const;

  // Over the active selectables that carry an enabled destructible: the nearest to pos,
  // strictly nearer than range; the earlier entry wins a tie.
  static Destructible* GetNearest(glm::vec3 pos, float range = 999.0f);
  // The same over those the character would attack by itself (PlayerCharacterCombat.CanAutoAttack).
  static Destructible* GetNearestAutoAttack(PlayerCharacter* character, glm::vec3 pos, float range = 999.0f);

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;

  template <class F>
  static void Describe(F& f) {
    f.Field("hp", &Destructible::hp)
        .Field("armor", &Destructible::armor)
        .Field("hp_regen", &Destructible::hp_regen)
        .Field("attack_group", &Destructible::attack_group)
        .Field("team_group", &Destructible::team_group)
        .Field("required_item", &Destructible::required_item)
        .Field("attack_melee_only", &Destructible::attack_melee_only)
        .Field("hit_range", &Destructible::hit_range)
        .Field("xp", &Destructible::xp)
        .Field("loots", &Destructible::loots)
        .Field("loots_random", &Destructible::loots_random)
        .Field("shake_on_hit", &Destructible::shake_on_hit)
        .Field("destroy_delay", &Destructible::destroy_delay)
        .Field("attack_center", &Destructible::attack_center)
        .Field("hp_bar", &Destructible::hp_bar)
        .Field("hit_fx", &Destructible::hit_fx)
        .Field("death_fx", &Destructible::death_fx)
        .Field("hit_sound", &Destructible::hit_sound)
        .Field("death_sound", &Destructible::death_sound);
  }

 private:
  void StoreHP() const;
  bool NearCamera() const;
  void PlayEffects(const engine::TemplateRef& fx, const AudioClipMedia& sound) const;
  // The ground under a loot point, seen from above past this object's own colliders.
  glm::vec3 OnGround(glm::vec3 pos) const;
  void UpdateShake(float dt);
  void UpdateRegen(float dt);
  engine::Routine KillRoutine(float delay);
};

}  // namespace tw
