/*
 * Starts a recipe, or places a building or plant, for the player from typed arguments. Both
 * commands run the same checks in the same order: the player is not busy, the recipe is offered
 * here, and nothing is missing. A failed check throws ConsoleStop with the refusal inside, so the
 * code after the checks can rely on them. The work itself is handed to PlayerCharacterCraft, and
 * the state it is left in afterwards decides which answer the player reads.
 */
#include "game/console/CraftCommands.h"

#include <algorithm>

#include <fmt/format.h>
#include <glm/vec3.hpp>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/console/ConsoleArgs.h"
#include "game/console/ConsoleWorld.h"
#include "game/content/AttributeType.h"
#include "game/content/CraftData.h"
#include "game/content/ItemData.h"
#include "game/core/PlayerCharacterData.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerCharacterAttribute.h"
#include "game/player/PlayerCharacterCraft.h"
#include "game/player/PlayerCharacterInventory.h"
#include "game/world/Buildable.h"

namespace tw {

namespace {

// Bounds X and Z of `build` in both directions, so a typed coordinate lies between -100000 and
// 100000.
constexpr float kMaxCoordinate = 100000.0f;

// Turns a null crafting component into a refusal, so the commands can work with a reference and
// need no null checks of their own.
PlayerCharacterCraft& Crafting(PlayerCharacter& player) {
  PlayerCharacterCraft* craft = player.Crafting();
  if (!craft) throw ConsoleStop{ConsoleAnswer::Refused("the player cannot craft")};
  return *craft;
}

// The separator is added only once there is text before it, so "a" and "b" give "a, b" and an
// empty list gives an empty string.
std::string Join(const std::vector<std::string>& parts) {
  std::string out;
  for (const std::string& p : parts) out += (out.empty() ? "" : ", ") + p;
  return out;
}

// The g format drops trailing zeros: 2.0 reads "2 s" and 2.5 reads "2.5 s".
std::string Seconds(float s) { return fmt::format("{:g} s", s); }

// What the crafting panel would offer: a recipe that is listed at all (made at least one at a
// time, craftable from the start or learned) in a category the player crafts from here.
void RefuseUnlisted(const PlayerCharacterCraft& craft, const CraftData& recipe) {
  // Both the player and the saved record may be null here. Without a record nothing counts as
  // learned, and only recipes craftable from the start get past the second check.
  const PlayerCharacter* player = craft.GetCharacter();
  const PlayerCharacterData* record = player ? player->Data() : nullptr;
  if (recipe.craft_quantity < 1)
    throw ConsoleStop{ConsoleAnswer::Refused(fmt::format("{} is not made by crafting", recipe.id))};
  if (!recipe.craftable && !(record && record->IsIDUnlocked(recipe.id)))
    throw ConsoleStop{ConsoleAnswer::Refused(fmt::format("{} has not been learned yet", recipe.id))};
  const std::vector<const GroupData*> here = craft.GetCraftGroups();
  // One shared group is enough. With no groups at all the result is false, and the refusal then
  // names the categories as "none".
  const bool offered = std::any_of(here.begin(), here.end(), [&](const GroupData* g) { return recipe.HasGroup(g); });
  if (!offered) {
    std::vector<std::string> categories;
    for (const GroupData* g : here)
      if (g) categories.push_back(g->title.empty() ? g->group_id : g->title);
    throw ConsoleStop{ConsoleAnswer::Refused(
        fmt::format("{} is not crafted here: the categories here ({}) do not list it; a station may", recipe.id,
                    categories.empty() ? std::string("none") : Join(categories)))};
  }
}

// Reports the whole shortfall in one refusal instead of stopping at the first missing part.
void RefuseMissing(const PlayerCharacterCraft& craft, const CraftData& recipe) {
  const std::vector<std::string> missing = CraftCommands::Missing(craft, recipe);
  if (!missing.empty())
    throw ConsoleStop{ConsoleAnswer::Refused(fmt::format("cannot make {}: {}", recipe.id, Join(missing)))};
}

// Has to run before a new start, since the current crafting is what the refusal names.
void RefuseBusy(const PlayerCharacterCraft& craft) {
  if (const CraftData* busy = craft.GetCurrentCrafting())
    throw ConsoleStop{ConsoleAnswer::Refused(fmt::format("the player is still making {}", busy->id))};
}

}  // namespace

// Phrases come in a fixed order: ingredients, fillers, requirements, station, energy. The tests
// are those of PlayerCharacterCraft; the inventory and attributes are read only for the "has"
// figures, which fall back to 0 when the player lacks them. Nothing is consumed.
std::vector<std::string> CraftCommands::Missing(const PlayerCharacterCraft& craft, const CraftData& recipe) {
  std::vector<std::string> missing;
  const PlayerCharacter* player = craft.GetCharacter();
  const PlayerCharacterInventory* items = player ? player->Inventory() : nullptr;
  const CraftCostData cost = recipe.GetCraftCost();
  // Entries with a null item are skipped, as are null groups and requirements below. A recipe
  // asking for 3 of an item when the player holds 1 gives "3 ID (has 1)".
  for (const auto& [item, quantity] : cost.craft_items)
    if (item && !craft.HasCraftItem(item, quantity))
      missing.push_back(fmt::format("{} {} (has {})", quantity, item->id, items ? items->CountItem(item) : 0));
  for (const auto& [group, quantity] : cost.craft_fillers)
    if (group && !craft.HasCraftFiller(&recipe, group, quantity))
      missing.push_back(fmt::format("{} more of {} (has {})", quantity, group->group_id,
                                    items ? items->CountItemInGroup(group) : 0));
  // Requirements are worded as things "to be there first" and counted by the crafting component,
  // not by the inventory as items and fillers are.
  for (const auto& [required, quantity] : cost.craft_requirements)
    if (required && !craft.HasCraftRequirement(required, quantity))
      missing.push_back(fmt::format("{} {} to be there first (has {})", quantity, required->id,
                                    craft.CountRequirements(required)));
  // A recipe without a station group skips this test. The group's title is preferred, with its id
  // standing in when the title is empty.
  if (cost.craft_near && !craft.IsNearCraftGroup(cost.craft_near))
    missing.push_back(fmt::format("a {} nearby", cost.craft_near->title.empty() ? cost.craft_near->group_id
                                                                                 : cost.craft_near->title));
  // The amount needed is a field of the crafting component, not of the recipe. A need of 5 with
  // 2.34 left reads "energy 5 (has 2.3)".
  if (!craft.HasCraftEnergy()) {
    const PlayerCharacterAttribute* attributes = player ? player->Attributes() : nullptr;
    missing.push_back(fmt::format("energy {:g} (has {:.1f})", craft.craft_energy,
                                  attributes ? attributes->GetAttributeValue(AttributeType::Energy) : 0.0f));
  }
  return missing;
}

ConsoleAnswer CraftCommands::Craft(const ConsoleArgs& args) {
  const CraftData& recipe = ConsoleWorld::Content(args.Word(0));
  ConsoleWorld::SaveData();
  PlayerCharacterCraft& craft = Crafting(ConsoleWorld::Player());
  // The order of the checks decides which reason is given when several apply: being busy comes
  // before an unlisted recipe, and that before missing parts.
  RefuseBusy(craft);
  RefuseUnlisted(craft, recipe);
  RefuseMissing(craft, recipe);

  craft.StartCraftingOrBuilding(&recipe);
  // For a construction or plant the start above only opens the placing step, so this case must be
  // answered before IsCrafting is consulted; otherwise the recipe would be reported as made.
  if (recipe.GetConstruction() || recipe.GetPlant())
    return ConsoleAnswer::Ok(fmt::format("placing {}: choose its spot, or build {} X Z", recipe.id, recipe.id));
  // No work in progress right after the start is taken as a recipe finished at once.
  if (!craft.IsCrafting())
    return ConsoleAnswer::Ok(fmt::format("made {} {}", recipe.craft_quantity, recipe.id));
  return ConsoleAnswer::Ok(
      fmt::format("making {} {} ({} of work; walking away cancels it)", recipe.craft_quantity, recipe.id,
                  Seconds(recipe.craft_duration)));
}

ConsoleAnswer CraftCommands::Build(const ConsoleArgs& args) {
  // The numbers are read before the recipe and the player are looked up, so nothing in the game
  // has changed while the arguments are still being checked.
  const float x = args.Decimal(1, "X", -kMaxCoordinate, kMaxCoordinate);
  const float z = args.Decimal(2, "Z", -kMaxCoordinate, kMaxCoordinate);
  // The angle is optional and defaults to 0; a full turn either way is accepted.
  const float angle = args.Has(3) ? args.Decimal(3, "ANGLE", -360.0f, 360.0f) : 0.0f;
  const CraftData& recipe = ConsoleWorld::Content(args.Word(0));
  // Items that need no spot are sent to the other command, before the player is looked up.
  if (!recipe.GetConstruction() && !recipe.GetPlant())
    return ConsoleAnswer::Refused(fmt::format("{} is not built but crafted: craft {}", recipe.id, recipe.id));
  ConsoleWorld::SaveData();
  PlayerCharacterCraft& craft = Crafting(ConsoleWorld::Player());
  RefuseBusy(craft);
  RefuseUnlisted(craft, recipe);
  RefuseMissing(craft, recipe);
  glm::vec3 ground;
  // Checked before build mode is entered, so this return leaves no preview behind to cancel.
  if (!ConsoleWorld::GroundAt(x, z, ground))
    return ConsoleAnswer::Refused(fmt::format("there is no ground at x {:g} z {:g}", x, z));

  // Build mode as the craft button enters it, then the spot tried as a confirmation tries it.
  craft.StartCraftingOrBuilding(&recipe);
  Buildable* preview = craft.GetCurrentBuildable();
  if (!preview) return ConsoleAnswer::Refused(fmt::format("{} could not be made (see the log)", recipe.id));
  // Rotation and position are both set before WhyNotBuild is asked, so the verdict is about the
  // final pose. Only the Y angle is given, which keeps the preview upright.
  preview->transform().SetRotation(engine::Transform::Euler({0.0f, angle, 0.0f}));
  preview->SetBuildPositionTemporary(ground);
  // Read back from the preview instead of reusing the ground point, so the start and the answers
  // name the place where the preview really stands.
  const glm::vec3 spot = preview->transform().GetPosition();
  // The reason build mode tells the player, so the console and the HUD never disagree.
  if (const std::string why = preview->WhyNotBuild(); !why.empty()) {
    // Without this the refused preview would stay current and the player would be left in build
    // mode.
    craft.CancelBuilding();
    return ConsoleAnswer::Refused(fmt::format("{} cannot stand at {}: {}", recipe.id, ConsoleWorld::Position(spot), why));
  }
  craft.StartCraftBuilding(spot);
  // Neither crafting nor finished: a buildable that is still current after the start means the
  // start did not take. If crafting has begun the work is under way, and if the buildable is gone
  // as well as the crafting, it is reported as built.
  if (!craft.IsCrafting() && craft.GetCurrentBuildable()) {
    craft.CancelBuilding();
    return ConsoleAnswer::Refused(
        fmt::format("{} could not be started at {}", recipe.id, ConsoleWorld::Position(spot)));
  }
  if (!craft.IsCrafting())
    return ConsoleAnswer::Ok(fmt::format("built {} at {}", recipe.id, ConsoleWorld::Position(spot)));
  return ConsoleAnswer::Ok(fmt::format("building {} at {} ({} of work; walking away cancels it)", recipe.id,
                                       ConsoleWorld::Position(spot), Seconds(recipe.craft_duration)));
}

}  // namespace tw
