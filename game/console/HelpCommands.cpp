/*
 * Explains the console to its user: the command names and their usage, and the ids the other
 * commands take as arguments. Both commands only read, Help from the command table and List from
 * the content library, and answer with one joined line.
 */
#include "game/console/HelpCommands.h"

#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/console/ConsoleArgs.h"
#include "game/console/ConsoleCommands.h"
#include "game/console/ConsoleWorld.h"
#include "game/content/CharacterData.h"
#include "game/content/ConstructionData.h"
#include "game/content/ContentLibrary.h"
#include "game/content/CraftData.h"
#include "game/content/GroupData.h"
#include "game/content/ItemData.h"
#include "game/content/PlantData.h"

namespace tw {

namespace {

// Works for content types that have an `id` field; null entries and empty ids are left out, so the
// count in the answer covers only what is printed.
template <class T>
std::vector<std::string> Ids(const std::vector<const T*>& all) {
  std::vector<std::string> ids;
  for (const T* data : all)
    if (data && !data->id.empty()) ids.push_back(data->id);
  return ids;
}

std::string Join(const std::vector<std::string>& words) {
  std::string out;
  for (const std::string& w : words) out += (out.empty() ? "" : ", ") + w;
  return out;
}

}  // namespace

ConsoleAnswer HelpCommands::Help(const ConsoleArgs& args) {
  // Without an argument the names alone are listed; with one, the usage and summary of that
  // command.
  if (!args.Has(0)) {
    std::vector<std::string> names;
    for (const ConsoleCommand& command : ConsoleCommands::All()) names.push_back(command.name);
    return ConsoleAnswer::Ok(fmt::format("commands: {}; help COMMAND tells one", Join(names)));
  }
  const ConsoleCommand* command = ConsoleCommands::Find(args.Word(0));
  if (!command) {
    // The names are gathered again so that Hint can compare the unknown word with them.
    std::vector<std::string> names;
    for (const ConsoleCommand& c : ConsoleCommands::All()) names.push_back(c.name);
    return ConsoleAnswer::Refused(
        fmt::format("there is no command \"{}\"{}", args.Word(0), ConsoleWorld::Hint(args.Word(0), names)));
  }
  return ConsoleAnswer::Ok(fmt::format("{}: {}", command->usage, command->summary));
}

ConsoleAnswer HelpCommands::List(const ConsoleArgs& args) {
  const std::string& kind = args.Word(0);
  std::vector<std::string> ids;
  if (kind == "items") {
    ids = Ids(ItemData::GetAll());
  } else if (kind == "constructions") {
    ids = Ids(ConstructionData::GetAll());
  } else if (kind == "plants") {
    ids = Ids(PlantData::GetAll());
  } else if (kind == "characters") {
    ids = Ids(CharacterData::GetAll());
  } else if (kind == "groups") {
    // Groups keep their id in `group_id`, so Ids cannot be used for them.
    for (const GroupData* group : ContentLibrary::Get().AllOf<GroupData>())
      if (!group->group_id.empty()) ids.push_back(group->group_id);
  } else if (kind == "recipes") {
    // Only recipes craftable from the start are listed; one that has to be learned is absent even
    // after the player has learned it.
    for (const CraftData* data : CraftData::GetAll())
      if (data && data->craftable) ids.push_back(data->id);
  } else {
    // An unknown kind is a wrong argument, while a known kind with no content is answered normally
    // as "no items" and the like.
    throw args.Wrong(fmt::format("there is no kind \"{}\"", kind));
  }
  if (ids.empty()) return ConsoleAnswer::Ok(fmt::format("no {}", kind));
  return ConsoleAnswer::Ok(fmt::format("{} {}: {}", ids.size(), kind, Join(ids)));
}

}  // namespace tw
