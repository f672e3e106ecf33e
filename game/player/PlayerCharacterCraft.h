#pragma once
// The player's crafting and building. It tells whether a recipe can be made (its ingredients,
// the fillers of its groups, the objects it requires, a station nearby, the energy), runs the
// timed craft under a progress ring, pays the cost when the work is done, and drives build
// mode: a see-through preview (the object's Buildable) that follows the pointer, the stick or
// the touch, is confirmed on a spot, walked to and worked on for the recipe's duration, and then
// becomes the real object. Items go into the inventory; constructions, plants and creatures go
// into the world. What was made is counted in the player's save record.
//
// Crafting itself is in PlayerCharacterCraft.cpp, build mode in PlayerCharacterCraftBuild.cpp.
#include <functional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/assets/Field.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/content/GroupData.h"

namespace tw::engine {
class Object;
}  // namespace tw::engine

namespace tw {

class Buildable;
class CharacterData;
class Construction;
class ConstructionData;
class CraftData;
class CraftStation;
class ItemData;
class Plant;
class PlantData;
class PlayerCharacter;

class PlayerCharacterCraft : public engine::Component {
 public:
  using BuildCallback = std::function<void(Buildable*)>;

  static constexpr float kCanBuildDelay = 0.5f;      // seconds of build mode before a button builds
  static constexpr float kRingMinDuration = 0.1f;    // crafts this short show no progress ring
  static constexpr float kInstantDuration = 0.01f;   // crafts this short complete at once
  static constexpr float kAfterBuildLock = 1.0f;     // seconds the body stays put after a build
  static constexpr float kAhead = 1.0f;              // a construction or creature preview stands this far in front
  static constexpr float kPlantAhead = 0.4f;         // a plant made directly
  static constexpr float kCharacterAhead = 0.8f;     // a creature made directly

  // ---- settings
  std::vector<const GroupData*> craft_groups;  // what the player crafts with no station in range
  float craft_energy = 1.0f;  // paid per craft; also the least energy to craft or build
  float build_energy = 2.0f;  // paid per build

  // ---- events
  engine::Event<const CraftData*> onCraft;  // made directly: an item, construction, plant or creature
  engine::Event<Buildable*> onBuild;        // a build mode ended with the real object

  // ---- found at creation
  engine::Ref<PlayerCharacter> character;

  // ---- run-time state
  engine::Ref<Buildable> current_buildable;         // the preview
  const CraftData* current_build_data = nullptr;    // its recipe
  const CraftData* current_crafting = nullptr;      // what is being worked on, a craft or a build
  engine::Ref<engine::Object> craft_progress;       // the ring over the body
  float build_timer = 0.0f;  // since build mode began
  float craft_timer = 0.0f;  // since the current craft began
  bool clicked_build = false;   // a spot was chosen by pointer and the body walks there
  bool build_pay_cost = false;  // the build pays the recipe when it completes
  BuildCallback build_callback;  // once, for the current build

  // ---- queries
  bool IsBuildMode() const;
  bool CanBuild() const;  // in build mode for more than half a second
  bool ClickedBuild() const { return clicked_build; }
  bool IsCrafting() const { return current_crafting != nullptr; }
  float GetCraftProgress() const;
  Buildable* GetCurrentBuildable() const { return current_buildable.Get(); }
  const CraftData* GetCurrentBuildData() const { return current_build_data; }
  const CraftData* GetCurrentCrafting() const { return current_crafting; }
  PlayerCharacter* GetCharacter() const { return character.Get(); }
  CraftStation* GetCraftStation() const;
  // The nearest station's groups when one is in range, else the player's own.
  std::vector<const GroupData*> GetCraftGroups() const;
  bool CanCraft(const CraftData* item, bool skip_near) const;
  // An item recipe counts what the player holds; any other what stands in the scene.
  int CountRequirements(const CraftData* requirement) const;
  int CountTotalCrafted(const CraftData* craftable) const;

  // ---- the checks of CanCraft, one by one (the crafting panel colours each cost line by them)
  bool HasCraftItem(const ItemData* item, int quantity) const;
  // Holds quantity of the group besides what the named ingredients of the recipe take from it.
  bool HasCraftFiller(const CraftData* recipe, const GroupData* group, int quantity) const;
  bool HasCraftRequirement(const CraftData* requirement, int quantity) const;
  bool IsNearCraftGroup(const GroupData* group) const;  // near one, or wearing one
  bool HasCraftEnergy() const;

  // ---- crafting
  // The crafting panel's craft button: build mode for a construction or plant, else a timed craft.
  void StartCraftingOrBuilding(const CraftData* data);
  void StartCrafting(const CraftData* data);
  void CompleteCrafting();
  void CancelCrafting();  // the craft and the preview
  void PayCraftingCost(const CraftData* item, bool build);
  void CraftCraftable(const CraftData* data);
  // Made at once (paid first, when pay_craft_cost and it can be made); null when nothing was made.
  void CraftItem(const ItemData* item, bool pay_craft_cost);
  Construction* CraftConstruction(const ConstructionData* construct, bool pay_craft_cost);
  Plant* CraftPlant(const PlantData* plant, int stage, bool pay_craft_cost);
  engine::Object* CraftCharacter(const CharacterData* character_data, bool pay_craft_cost);

  // ---- build mode
  void CraftConstructionBuildMode(const ConstructionData* item, bool pay_craft_cost, BuildCallback callback = {});
  void CraftPlantBuildMode(const PlantData* plant, int stage, bool pay_craft_cost, BuildCallback callback = {});
  void CraftCharacterBuildMode(const CharacterData* item, bool pay_craft_cost, BuildCallback callback = {});
  // A pointer's choice of spot: the body walks there when the preview can stand there.
  void TryBuildAt(glm::vec3 pos);
  // The work on the spot: at the preview's place, or at pos.
  void StartCraftBuilding();
  void StartCraftBuilding(glm::vec3 pos);
  void CompleteBuilding();
  void CompleteBuilding(glm::vec3 pos);
  void CancelBuilding();  // drops the preview; a running craft goes on

  // ---- learning and counts
  void LearnCraft(const std::string& craft_id);
  void ResetCraftCount(const CraftData* craftable);
  void ResetCraftCount();

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;

  template <class F>
  static void Describe(F& f) {
    f.Field("craft_groups", &PlayerCharacterCraft::craft_groups)
        .Field("craft_energy", &PlayerCharacterCraft::craft_energy)
        .Field("build_energy", &PlayerCharacterCraft::build_energy);
  }

 private:
  // Build mode on a preview just made; nothing when there is none.
  void EnterBuildMode(Buildable* preview, const CraftData* recipe, bool pay_craft_cost, BuildCallback callback);
  // True when the preview of that recipe cannot stand where it is; the player is told why.
  bool RefuseSpot(Buildable& preview, const CraftData* recipe) const;
  void PlayCraftSound(const CraftData* data) const;
  void CountCrafted(const CraftData* data);
  glm::vec3 Ahead(float distance) const;
};

}  // namespace tw
