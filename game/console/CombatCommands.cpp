/*
 * Lets the console hurt or kill the player, damage an object of the scene, or switch the player's
 * damage off. Each command checks the words and state it needs first, refusing by a returned
 * answer or a thrown ConsoleStop, and only then changes anything. Hit reads health or hp on both
 * sides of the damage call, so its answer tells what really got through. God flips a flag on the
 * combat component, which Hit reads back to explain a blow without effect.
 */
#include "game/console/CombatCommands.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "engine/core/Object.h"
#include "game/console/ConsoleArgs.h"
#include "game/console/ConsoleWorld.h"
#include "game/content/AttributeType.h"
#include "game/content/CraftData.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerCharacterAttribute.h"
#include "game/player/PlayerCharacterCombat.h"
#include "game/world/Craftable.h"
#include "game/world/Destructible.h"
#include "game/world/Selectable.h"

namespace tw {

namespace {

constexpr const char* kPlayerId = "player";

// To a tenth, as the HUD's bars show it.
std::string Value(float v) { return fmt::format("{:g}", std::round(v * 10.0f) / 10.0f); }

// tolower is only defined for values an unsigned char can hold (and EOF), so the lambda takes each
// byte as one; a negative char would be undefined behaviour.
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

// Throws instead of returning null, so callers use the reference unchecked, and a refusal comes
// before they change anything.
PlayerCharacterCombat& Combat(PlayerCharacter& player) {
  PlayerCharacterCombat* combat = player.Combat();
  if (!combat) throw ConsoleStop{ConsoleAnswer::Refused("the player cannot fight or be hurt")};
  return *combat;
}

// What an object is called here: its content id when it stands for content, else its name.
std::string IdOf(const Destructible& d) {
  // An object with a Craftable that has no data falls through to its name.
  if (const Craftable* craftable = d.GetComponent<Craftable>())
    if (const CraftData* data = craftable->GetData()) return data->id;
  return d.object().name;
}

// The live object of that id nearest to pos; ids and names are read in any case.
Destructible* Nearest(const std::string& id, glm::vec3 pos, std::vector<std::string>& known) {
  const std::string wanted = Lower(id);
  Destructible* best = nullptr;
  float best_dist = 0.0f;
  for (Selectable* s : Selectable::GetAllActive()) {
    Destructible* d = s ? s->GetDestructible() : nullptr;
    if (!d || d->IsDead() || !d->IsEnabled()) continue;
    const std::string name = IdOf(*d);
    // Names are gathered before the id is compared, so after a miss known holds the name of each
    // live, enabled object once, ready for ConsoleWorld::Hint.
    if (std::find(known.begin(), known.end(), name) == known.end()) known.push_back(name);
    if (Lower(name) != wanted) continue;
    const float dist = glm::distance(d->GetPosition(), pos);
    // The strict comparison keeps the first one found when two are equally far.
    if (!best || dist < best_dist) {
      best = d;
      best_dist = dist;
    }
  }
  return best;
}

}  // namespace

ConsoleAnswer CombatCommands::Kill(const ConsoleArgs&) {
  PlayerCharacter& player = ConsoleWorld::Player();
  PlayerCharacterCombat& combat = Combat(player);
  if (combat.IsDead()) return ConsoleAnswer::Refused("the player is dead already");
  // As health running out does it: no health, then the attributes' kill.
  if (PlayerCharacterAttribute* attributes = player.Attributes()) attributes->SetAttribute(AttributeType::Health, 0.0f);
  player.Kill();
  return ConsoleAnswer::Ok("the player died; the game is over in 2 seconds");
}

ConsoleAnswer CombatCommands::Hit(const ConsoleArgs& args) {
  // A damage of 0, or one over kMaxDamage, throws here, before the player or a target is looked
  // up.
  const int damage = args.Whole(1, "N", 1, kMaxDamage);
  PlayerCharacter& player = ConsoleWorld::Player();
  // The word player is tried before the objects are searched, so an object with that name can't be
  // picked by this command.
  if (Lower(args.Word(0)) == kPlayerId) {
    PlayerCharacterCombat& combat = Combat(player);
    if (combat.IsDead()) return ConsoleAnswer::Refused("the player is dead already");
    PlayerCharacterAttribute* attributes = player.Attributes();
    const float before = attributes ? attributes->GetAttributeValue(AttributeType::Health) : 0.0f;
    combat.TakeDamage(damage);
    const float after = attributes ? attributes->GetAttributeValue(AttributeType::Health) : 0.0f;
    // God mode is given as the reason whatever the numbers say. Without attributes both values
    // read 0, so the answer is that no harm got through.
    const std::string why = combat.invulnerable ? " (god mode)" : before == after ? " (no harm got through)" : "";
    return ConsoleAnswer::Ok(fmt::format("the player took {} damage through {} armour: health {} -> {}{}", damage,
                                         combat.GetArmor(), Value(before), Value(after), why));
  }
  std::vector<std::string> known;
  Destructible* target = Nearest(args.Word(0), player.GetPosition(), known);
  if (!target) {
    return ConsoleAnswer::Refused(
        fmt::format("nothing called \"{}\" can be hit here{}", args.Word(0), ConsoleWorld::Hint(args.Word(0), known)));
  }
  const std::string name = IdOf(*target);
  const std::string where = ConsoleWorld::Position(target->GetPosition());
  const int before = target->hp;
  target->TakeDamage(damage);
  if (target->IsDead())
    return ConsoleAnswer::Ok(fmt::format("{} at {} took {} damage and broke", name, where, damage));
  return ConsoleAnswer::Ok(fmt::format("{} at {} took {} damage: hp {} -> {} of {}", name, where, damage, before,
                                       target->hp, target->GetMaxHP()));
}

ConsoleAnswer CombatCommands::God(const ConsoleArgs&) {
  PlayerCharacterCombat& combat = Combat(ConsoleWorld::Player());
  combat.invulnerable = !combat.invulnerable;
  return ConsoleAnswer::Ok(combat.invulnerable ? "god mode on: the player takes no damage"
                                               : "god mode off: the player can be hurt");
}

}  // namespace tw
