/*
 * Sends the player to another scene and lists what is waiting to grow back. The scene change is
 * only started here, through TheGame, and its scene_transition flag is read before and after to
 * tell whether it could start. The regrowth listing reads the save data without changing it.
 */
#include "game/console/SceneCommands.h"

#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/assets/SceneManager.h"
#include "game/console/ConsoleArgs.h"
#include "game/console/ConsoleWorld.h"
#include "game/core/PlayerData.h"
#include "game/core/SceneNav.h"
#include "game/core/TheGame.h"

namespace tw {

namespace {

constexpr int kMaxEntry = 9999;

// Used only for the hint on an unknown name; without a scene manager the list is empty.
std::vector<std::string> KnownScenes() {
  const engine::SceneManager* scenes = engine::SceneManager::Current();
  return scenes ? scenes->SceneNames() : std::vector<std::string>();
}

// Time above zero is shown as hours left. At zero or below, a record of the current scene is "due
// now", and one of another scene waits until that scene is loaded. A probability of 0.25 prints as
// 25%.
std::string Pending(const WorldRegrowthData& r, const std::string& here) {
  const std::string when = r.time > 0.0f ? fmt::format("{:.1f} h left", r.time)
                                         : (r.scene == here ? "due now" : fmt::format("due when {} is loaded", r.scene));
  return fmt::format("{} in {} at x {:.1f} z {:.1f}, {} ({:.0f}% chance)", r.data_id, r.scene, r.pos.x, r.pos.z, when,
                     r.probability * 100.0f);
}

}  // namespace

ConsoleAnswer SceneCommands::Scene(const ConsoleArgs& args) {
  const std::string& name = args.Word(0);
  // Entry 0, also the default, leaves the place to the scene, as the answer says; higher numbers
  // pick an entry.
  const int entry = args.Has(1) ? args.Whole(1, "ENTRY", 0, kMaxEntry) : 0;
  TheGame& game = ConsoleWorld::Game();
  if (!SceneNav::DoSceneExist(name))
    return ConsoleAnswer::Refused(fmt::format("there is no scene \"{}\"{}", name, ConsoleWorld::Hint(name, KnownScenes())));
  if (game.scene_transition) return ConsoleAnswer::Refused("the game is already changing scene or day");
  // The fade, the second and the load of an exit zone, with its entry index.
  game.TransitionToScene(name, entry);
  // The flag was clear before the call, so if it is still clear the change did not start.
  if (!game.scene_transition) return ConsoleAnswer::Refused(fmt::format("the game cannot go to {} now", name));
  return ConsoleAnswer::Ok(entry > 0 ? fmt::format("going to {}, entry {}", name, entry)
                                     : fmt::format("going to {}, where the scene puts the player", name));
}

ConsoleAnswer SceneCommands::Regrowth(const ConsoleArgs&) {
  const PlayerData& pdata = ConsoleWorld::SaveData();
  if (pdata.world_regrowth.empty()) return ConsoleAnswer::Ok("nothing is waiting to grow back");
  // Fetched once before the loop, so the records are compared with the same scene name.
  const std::string here = SceneNav::GetCurrentScene();
  std::string line = fmt::format("{} waiting to grow back: ", pdata.world_regrowth.size());
  bool first = true;
  for (const auto& [uid, record] : pdata.world_regrowth) {
    line += (first ? "" : "; ") + Pending(record, here);
    first = false;
  }
  return ConsoleAnswer::Ok(line);
}

}  // namespace tw
