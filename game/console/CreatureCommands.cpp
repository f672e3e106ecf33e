/*
 * Lists the scene's creatures as text, one line for each, and puts what a creature is doing into
 * words. The listing walks the shared Character list and asks StateOf for the state; neither
 * changes the creatures.
 */
#include "game/console/CreatureCommands.h"

#include <fmt/format.h>

#include "engine/assets/Enum.h"
#include "engine/core/Object.h"
#include "game/console/ConsoleWorld.h"
#include "game/creatures/AnimalLivestock.h"
#include "game/creatures/AnimalRide.h"
#include "game/creatures/AnimalWild.h"
#include "game/creatures/Bird.h"
#include "game/creatures/Character.h"
#include "game/creatures/Pet.h"

namespace tw {

std::string CreatureCommands::StateOf(const Character& character) {
  const engine::Object& o = character.object();
  std::string state;
  // The first behaviour found names the state, so the order of these tests matters if an object
  // carries several. With none of them the character itself is asked, and being dead outranks
  // moving.
  if (const AnimalWild* wild = o.GetComponent<AnimalWild>()) state = engine::EnumName(wild->GetState());
  else if (const AnimalLivestock* stock = o.GetComponent<AnimalLivestock>()) state = engine::EnumName(stock->GetState());
  else if (const Pet* pet = o.GetComponent<Pet>()) state = engine::EnumName(pet->GetState());
  else if (const Bird* bird = o.GetComponent<Bird>()) state = engine::EnumName(bird->GetState());
  else state = character.IsDead() ? "Dead" : character.IsTryMoving() ? "Moving" : "Idle";
  // Riding is added to the state instead of replacing it, as in "Idle, ridden".
  if (const AnimalRide* mount = o.GetComponent<AnimalRide>(); mount && mount->IsRidden()) state += ", ridden";
  return state;
}

ConsoleAnswer CreatureCommands::Creatures(const ConsoleArgs&) {
  const auto& all = Character::GetAll();
  if (all.empty()) return ConsoleAnswer::Ok("no creatures in this scene");
  std::string lines = fmt::format("{} creature{}:", all.size(), all.size() == 1 ? "" : "s");
  for (const Character* c : all) {
    // A creature without content data is listed under its object's name.
    const std::string id = c->data ? c->data->id : c->object().name;
    const std::string uid = c->HasUID() ? c->GetUID() : "no uid";
    lines += fmt::format("\n{} ({}) {} at {}", id, uid, StateOf(*c), ConsoleWorld::Position(c->GetPosition()));
  }
  return ConsoleAnswer::Ok(lines);
}

}  // namespace tw
