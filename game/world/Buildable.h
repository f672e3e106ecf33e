#pragma once
// Placement of anything the player puts into the world: a construction, a seed, a tamed animal,
// a tilled tile. Until FinishBuild the object is a ghost: it follows the pointer (or stands in
// front of a gamepad player), blocks nothing, can be neither used nor hit, and is tinted white
// where it may be placed and red where not. FinishBuild makes it solid, usable and normally
// coloured, and announces it through onBuild, on which the owning component makes its save
// record. Built objects marked auto_destroy keep checking their footing and die without it.
//
// Who places it (creating the ghost, clicks, walking to the spot, paying) is the player's
// crafting.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/assets/Field.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "game/content/ContentMedia.h"
#include "game/world/BuildableType.h"

namespace tw::engine {
class Collider;
class MeshRenderer;
}  // namespace tw::engine

namespace tw {

class Destructible;
class PlayerCharacter;
class Selectable;
class UniqueID;

class Buildable : public engine::Component {
 public:
  static constexpr float kFootingInterval = 0.5f;  // seconds between footing checks
  static constexpr float kFootingJitter = 0.02f;   // spreads the checks of many objects over frames
  // Why a spot is refused, as the player reads it after "Cannot ... here: ".
  static constexpr const char* kInTheWay = "something is in the way";
  static constexpr const char* kNeedsGround = "needs open ground";
  static constexpr const char* kNotFlat = "needs level ground";
  static constexpr const char* kOutOfReach = "out of reach";

  // ---- designer fields
  BuildableType type = BuildableType::Default;
  float build_distance = 2.0f;
  float grid_size = 1.0f;  // snapping is off below 0.1
  engine::LayerMask floor_layer = engine::LayerMask::Of(9);
  engine::LayerMask obstacle_layer = engine::LayerMask::Of(0);  // floor layers never count
  float build_obstacle_radius = 0.4f;
  float build_ground_dist = 0.4f;
  bool build_flat_floor = false;  // all five floor probes must hold, not one
  bool auto_destroy = false;
  AudioClipMedia build_audio;  // played by the builder
  engine::TemplateRef build_fx;
  // What the player is told when the spot has none of floor_layer under it.
  std::string floor_text = kNeedsGround;

  engine::Event<> onBuild;

  // ---- found at creation
  engine::Ref<Selectable> selectable;
  engine::Ref<Destructible> destruct;
  engine::Ref<UniqueID> unique_id;

  // ---- state
  PlayerCharacter* building_character = nullptr;  // read through GetBuildingCharacter
  bool building_mode = false;
  bool position_set = false;
  bool visible_set = true;
  engine::Color prev_color;
  float update_timer = 0.0f;
  // The object's own solid colliders, every renderer, and per material slot (running over all
  // renderers): an opaque private copy, a fading private copy and the colour at creation.
  std::vector<engine::Ref<engine::Collider>> colliders;
  std::vector<engine::Ref<engine::MeshRenderer>> renders;
  std::vector<std::shared_ptr<engine::Material>> materials;
  std::vector<std::shared_ptr<engine::Material>> materials_transparent;
  std::vector<engine::Color> materials_color;

  // ---- placement
  void StartBuild(PlayerCharacter* character);
  void SetBuildPositionTemporary(glm::vec3 pos);
  // Fixes the spot: the ghost stops following and shows.
  void SetBuildPosition(glm::vec3 pos);
  void FinishBuild();

  // ---- tests of the spot
  bool CheckIfCanBuild();
  bool CheckIfOverlap();
  bool CheckValidFloor();
  bool CheckIfFlatGround();
  bool CheckIfAccessible();
  bool CheckValidFloorBuilt();
  // The first test the spot fails, for the player; "" when it can be built there.
  std::string WhyNotBuild();

  // ---- positioning
  void FindAutoPosition();
  glm::vec3 FindGridPosition(glm::vec3 pos) const;
  glm::quat FindGridRotation(glm::quat rot) const;
  // Lifts pos onto floor of mask within build_distance above it; never lowers it.
  glm::vec3 FindBuildPosition(glm::vec3 pos, engine::LayerMask mask) const;

  // ---- presentation
  void SetBuildVisible(bool visible);
  // Tints every slot by color (replaces its colour when replace); alpha below 0.99 fades.
  void SetModelColor(engine::Color color, bool replace);

  bool IsBuilding() const { return building_mode; }
  bool IsPositionSet() const { return position_set; }
  bool IsGrid() const { return type == BuildableType::Grid; }
  PlayerCharacter* GetBuildingCharacter() const;  // none once its body is gone
  Destructible* GetDestructible() const { return destruct.Get(); }
  Selectable* GetSelectable() const { return selectable.Get(); }
  const std::string& GetUID() const;  // "" without a UniqueID

  // One frame's tick of the footing timer, once a frame (FootingClock or the buildable itself).
  void TickFooting(uint64_t frame, float dt);

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnActivate() override;
  void OnDeactivate() override;
  void OnDestroy() override;

  template <class F>
  static void Describe(F& f) {
    f.Field("type", &Buildable::type)
        .Field("build_distance", &Buildable::build_distance, {0, 1000})
        .Field("grid_size", &Buildable::grid_size, {0, 100})
        .Field("floor_layer", &Buildable::floor_layer)
        .Field("obstacle_layer", &Buildable::obstacle_layer)
        .Field("build_obstacle_radius", &Buildable::build_obstacle_radius, {0, 100})
        .Field("build_ground_dist", &Buildable::build_ground_dist, {0, 100})
        .Field("build_flat_floor", &Buildable::build_flat_floor)
        .Field("auto_destroy", &Buildable::auto_destroy)
        .Field("build_audio", &Buildable::build_audio)
        .Field("build_fx", &Buildable::build_fx)
        .Field("floor_text", &Buildable::floor_text);
  }

 private:
  void FollowBuilder();
  void CheckFooting();
  void SetCollidersTrigger(bool trigger);
  void SetDestructibleEnabled(bool enabled);
  bool BelongsToThis(const engine::Collider& collider) const;
  // The five floor probes (the centre and four around it, build_ground_dist up), each a ray of
  // twice that length down; counts those whose hit satisfies accept.
  template <class Accept>
  int CountFloorProbes(engine::LayerMask mask, Accept accept) const;

  engine::Ref<PlayerCharacter> building_body_;  // the builder, so a dead one reads as none
  int list_slot_ = -1;  // in FootingClock's registry
  uint64_t footing_frame_ = 0;  // the frame the timer last ticked in
};

}  // namespace tw
