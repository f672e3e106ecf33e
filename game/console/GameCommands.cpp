/*
 * Carries out commands on the running game: its clock, sleep, save files, graphics quality and
 * screenshots. The scene_transition flag of TheGame ties some of them together: Sleep and Load
 * refuse while it is set, Load sets it itself, and Sleep reads it afterwards to learn whether the
 * night has begun. Those two answer while the change is still going on, whereas Save answers only
 * after reading its file back.
 */
#include "game/console/GameCommands.h"

#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/render/RenderService.h"
#include "game/actions/ActionSleepDay.h"
#include "game/console/ConsoleArgs.h"
#include "game/console/ConsoleWorld.h"
#include "game/content/ContentLibrary.h"
#include "game/core/GraphicsSettings.h"
#include "game/core/PlayerData.h"
#include "game/core/SaveFiles.h"
#include "game/core/SaveSystem.h"
#include "game/core/TheGame.h"
#include "game/player/PlayerCharacter.h"
#include "game/ui/MenuTransition.h"
#include "game/ui/TimeClockUI.h"

namespace tw {

namespace {

// Words a save's moment for the answers of Save and Load, from whichever record it is given.
std::string When(const PlayerData& pdata) {
  return fmt::format("day {}, {}", pdata.day, TimeClockUI::TimeText(pdata.day_time));
}

// A save name as the menus and the command line take it.
const std::string& SaveName(const ConsoleArgs& args) {
  // A bad name is thrown as a wrong argument, so Save and Load get past this call only with a name
  // that SaveFiles accepts.
  const std::string& name = args.Word(0);
  if (!SaveFiles::IsValid(name)) throw args.Wrong(fmt::format("\"{}\" is not a save name (no \".\", no folder)", name));
  return name;
}

// Starting a second change while one is running would have both at work on the same flag, so the
// command ends here.
void RefuseDuringTransition(const TheGame& game) {
  if (game.scene_transition) throw ConsoleStop{ConsoleAnswer::Refused("the game is already changing scene or day")};
}

}  // namespace

ConsoleAnswer GameCommands::Time(const ConsoleArgs& args) {
  const float hour = args.Hour(0, "HOUR");
  // The reference is to the live record, so the write takes effect in the game. Only the hour is
  // set: going from 20 to 6 turns the clock back within the same day.
  PlayerData& pdata = ConsoleWorld::SaveData();
  // The clock itself moves on to the next day once it reaches 24.
  pdata.day_time = hour;
  return ConsoleAnswer::Ok(fmt::format("the time is {} on day {}", TimeClockUI::TimeText(hour), pdata.day));
}

ConsoleAnswer GameCommands::Quality(const ConsoleArgs& args) {
  // Without an argument the command only reports the current level.
  if (args.Count() == 0)
    return ConsoleAnswer::Ok(fmt::format("graphics quality {}", engine::GraphicsQualities::Name(GraphicsSettings::Get())));
  const auto level = engine::GraphicsQualities::FromName(args.Word(0));
  // Checked before Set, so an unknown word leaves the saved level as it was.
  if (!level) throw args.Wrong("LEVEL is low, medium or high");
  GraphicsSettings::Set(*level);
  return ConsoleAnswer::Ok(fmt::format("graphics quality {}, saved", engine::GraphicsQualities::Name(*level)));
}

// The frame before the command's: a replay line takes the picture of what the player saw when
// the line came.
ConsoleAnswer GameCommands::Screenshot(const ConsoleArgs& args) {
  const std::string& file = args.Word(0);
  engine::RenderService* render = engine::RenderService::Find();
  // Covers both a run without a render service and one whose renderer draws no world.
  if (!render || !render->renderer().DrawsWorld()) return ConsoleAnswer::Refused("nothing is drawn without a window");
  if (!render->renderer().Screenshot(file)) return ConsoleAnswer::Refused(fmt::format("{} not written (see the log)", file));
  return ConsoleAnswer::Ok(fmt::format("screenshot written to {}", file));
}

ConsoleAnswer GameCommands::Sleep(const ConsoleArgs&) {
  TheGame& game = ConsoleWorld::Game();
  PlayerCharacter& player = ConsoleWorld::Player();
  RefuseDuringTransition(game);
  // The same content action the house door runs.
  const std::vector<ActionSleepDay*> actions = ContentLibrary::Get().AllOf<ActionSleepDay>();
  if (actions.empty()) return ConsoleAnswer::Refused("this game has no sleep action");
  // Should the content hold several sleep actions, the first one is used.
  const ActionSleepDay& sleep = *actions.front();
  // The cast gives the null pointer the parameter type the action expects; no object in the world
  // takes part in this sleep.
  if (!sleep.CanDoAction(&player, static_cast<Selectable*>(nullptr))) return ConsoleAnswer::Refused("the player cannot sleep now");
  sleep.DoAction(&player, static_cast<Selectable*>(nullptr));
  // Nothing is returned by DoAction here, so the flag tells whether it took hold. It was clear at
  // the check above, so if it is set now, the change began since.
  if (!game.scene_transition) return ConsoleAnswer::Refused("the player cannot sleep now");
  return ConsoleAnswer::Ok("sleeping till the next morning");
}

ConsoleAnswer GameCommands::Save(const ConsoleArgs& args) {
  const std::string& name = SaveName(args);
  TheGame& game = ConsoleWorld::Game();
  SaveFiles* files = SaveFiles::Get();
  // Asked before saving, because the same object is needed below to read the file back.
  if (!files) return ConsoleAnswer::Refused("this run writes no save files");
  if (!game.Save(name)) return ConsoleAnswer::Refused("the game could not be saved");
  // Said only of a save that reads back as the game in memory.
  const PlayerData* pdata = PlayerData::Get();
  // The file is loaded into a separate record that is dropped on return, so the game in memory is
  // compared but not replaced.
  std::unique_ptr<PlayerData> written = files->LoadFile(name);
  if (!pdata || !written || !(*written == *pdata))
    return ConsoleAnswer::Refused("the game could not be saved (see the log)");
  return ConsoleAnswer::Ok(fmt::format("saved as \"{}\" ({})", name, When(*pdata)));
}

ConsoleAnswer GameCommands::Load(const ConsoleArgs& args) {
  const std::string& name = SaveName(args);
  TheGame& game = ConsoleWorld::Game();
  RefuseDuringTransition(game);
  SaveFiles* files = SaveFiles::Get();
  // Read in full before anything starts: it proves that the save can be loaded and supplies the
  // day, time and scene for the answer. The routine below gets only the name, and this copy is
  // dropped.
  std::unique_ptr<PlayerData> save = files ? files->LoadFile(name) : nullptr;
  // Tells a file that exists but does not load from a name that has no file.
  if (!save)
    return ConsoleAnswer::Refused(SaveSystem::DoesFileExist(name) ? fmt::format("the save \"{}\" cannot be read", name)
                                                                  : fmt::format("there is no save \"{}\"", name));
  // The fade and the load of the menus' list of saves; no other change of scene starts meanwhile.
  game.scene_transition = true;
  game.StartRoutine(MenuTransition::Load(name));
  return ConsoleAnswer::Ok(fmt::format("loading \"{}\" ({}, {})", name, When(*save), save->current_scene));
}

}  // namespace tw
