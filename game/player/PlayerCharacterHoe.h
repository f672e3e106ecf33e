#pragma once
// Tilling with a hoe in the hand: a patch of ground becomes a soil tile, and bare soil (no plant
// on it) goes back to ground. It runs through the hoe action or by itself when the player walks
// to a floor point with the tool in hand.
#include <glm/vec3.hpp>

#include "engine/assets/Field.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/content/ConstructionData.h"
#include "game/content/GroupData.h"

namespace tw {

class PlayerCharacter;

class PlayerCharacterHoe : public engine::Component {
 public:
  static constexpr float kHoeDuration = 0.8f;  // seconds of the progress ring

  // ---- settings
  const GroupData* hoe_item = nullptr;         // the hand tool must belong to it
  const ConstructionData* hoe_soil = nullptr;  // what hoeing makes
  float hoe_range = 1.0f;         // walk-target distance at which hoeing starts by itself
  float hoe_build_radius = 0.5f;  // searched for soil or plants at the spot
  int hoe_energy = 1;             // paid per hoeing; also the least energy needed

  engine::Ref<PlayerCharacter> character;  // found at creation

  bool CanHoe() const;
  // True when the hoeing started. A body busy with another action refuses it, and then
  // nothing is paid.
  bool HoeGround(glm::vec3 pos);
  // HoeGround, wearing the hand tool by one use when it started.
  void HoeGroundAuto(glm::vec3 pos);

  void OnCreate() override;
  void OnFrame() override;

  template <class F>
  static void Describe(F& f) {
    f.Field("hoe_item", &PlayerCharacterHoe::hoe_item)
        .Field("hoe_soil", &PlayerCharacterHoe::hoe_soil)
        .Field("hoe_range", &PlayerCharacterHoe::hoe_range, {0, 100})
        .Field("hoe_build_radius", &PlayerCharacterHoe::hoe_build_radius, {0, 100})
        .Field("hoe_energy", &PlayerCharacterHoe::hoe_energy, {0, 10000});
  }

 private:
  void FinishHoe(glm::vec3 pos);
  bool WantsAutoHoe() const;
};

}  // namespace tw
