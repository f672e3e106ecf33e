/*
 * Moves the player, reports where they are and creates content in the world. Teleport and Spawn
 * both take a flat x and z and let ConsoleWorld::GroundAt supply the height, refusing when there
 * is no ground there. Where only reads, combining the player's position with the scene name and
 * the saved day and time.
 */
#include "game/console/WorldCommands.h"

#include <string>

#include <fmt/format.h>
#include <glm/vec3.hpp>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "game/console/ConsoleArgs.h"
#include "game/console/ConsoleWorld.h"
#include "game/content/CharacterData.h"
#include "game/content/ConstructionData.h"
#include "game/content/ItemData.h"
#include "game/content/PlantData.h"
#include "game/controls/TheCamera.h"
#include "game/core/PlayerData.h"
#include "game/creatures/Character.h"
#include "game/player/PlayerCharacter.h"
#include "game/ui/TimeClockUI.h"
#include "game/world/Construction.h"
#include "game/world/Craftable.h"
#include "game/world/Item.h"
#include "game/world/Plant.h"

namespace tw {

namespace {

// Empty when no runtime is current.
std::string SceneName() {
  engine::Runtime* rt = engine::Runtime::CurrentOrNull();
  return rt ? rt->ActiveSceneName() : std::string();
}

// The uid the new object's record is kept under.
std::string Uid(const Craftable* made) { return made && made->HasUID() ? made->GetUID() : std::string("none"); }

}  // namespace

ConsoleAnswer WorldCommands::Teleport(const ConsoleArgs& args) {
  const float x = args.Decimal(0, "X", -kMaxCoordinate, kMaxCoordinate);
  const float z = args.Decimal(1, "Z", -kMaxCoordinate, kMaxCoordinate);
  PlayerCharacter& player = ConsoleWorld::Player();
  glm::vec3 ground;
  // Tested before the player is touched, so a refused teleport leaves them where they were.
  if (!ConsoleWorld::GroundAt(x, z, ground))
    return ConsoleAnswer::Refused(fmt::format("there is no ground at x {:g} z {:g}", x, z));
  // As a scene start places the player: the body there, still, and the camera with it.
  player.StopMove();
  player.transform().SetPosition(ground);
  // Moved in the same call, so the view does not stay behind at the old place.
  if (TheCamera* camera = TheCamera::Get()) camera->MoveToTarget(ground);
  return ConsoleAnswer::Ok(fmt::format("the player is at {}", ConsoleWorld::Position(ground)));
}

ConsoleAnswer WorldCommands::Where(const ConsoleArgs&) {
  const PlayerData& pdata = ConsoleWorld::SaveData();
  // Asks for the player directly, so that without one the command can still answer with the scene,
  // day and time.
  const PlayerCharacter* player = PlayerCharacter::GetFirst();
  const std::string at = player ? ConsoleWorld::Position(player->GetPosition()) : "no player";
  return ConsoleAnswer::Ok(
      fmt::format("{} in {}, day {}, {}", at, SceneName(), pdata.day, TimeClockUI::TimeText(pdata.day_time)));
}

ConsoleAnswer WorldCommands::Spawn(const ConsoleArgs& args) {
  // Two words are the content id and X alone. One word spawns in front of the player, three spawn
  // at the given point.
  if (args.Count() == 2) throw args.Wrong("give both X and Z, or neither");
  const bool at_point = args.Count() == 3;
  const float x = at_point ? args.Decimal(1, "X", -kMaxCoordinate, kMaxCoordinate) : 0.0f;
  const float z = at_point ? args.Decimal(2, "Z", -kMaxCoordinate, kMaxCoordinate) : 0.0f;
  const CraftData& data = ConsoleWorld::Content(args.Word(0));
  ConsoleWorld::SaveData();
  glm::vec3 point(x, 0.0f, z);
  if (!at_point) {
    const PlayerCharacter& player = ConsoleWorld::Player();
    // A player at x 10, z 5 with a facing of (1, 0, 0) gives x 12, z 5. The height of this point
    // is not used.
    point = player.GetPosition() + player.GetFacing() * kSpawnDistance;
  }
  glm::vec3 ground;
  // The point may have been worked out from the facing, so the refusal shows the coordinates that
  // were tried, to one decimal.
  if (!ConsoleWorld::GroundAt(point.x, point.z, ground))
    return ConsoleAnswer::Refused(fmt::format("there is no ground at x {:.1f} z {:.1f}", point.x, point.z));

  // Made as the game makes each kind, with its save record.
  const Craftable* made = nullptr;
  // The first kind that matches makes the object, and the others are not tried.
  if (const ItemData* item = data.GetItem()) made = Item::Create(item, ground, 1);
  else if (const ConstructionData* construction = data.GetConstruction()) made = Construction::Create(construction, ground);
  else if (const PlantData* plant = data.GetPlant()) made = Plant::Create(plant, ground, 0);
  else if (const CharacterData* character = data.GetCharacter()) made = Character::Create(character, ground);
  // Covers both a failed creation and content that is none of the four kinds.
  if (!made) return ConsoleAnswer::Refused(fmt::format("\"{}\" could not be made (see the log)", data.id));
  return ConsoleAnswer::Ok(fmt::format("made {} at {} (uid {})", data.id, ConsoleWorld::Position(ground), Uid(made)));
}

}  // namespace tw
