#pragma once
// A tilled tile's water. The tile itself is a construction; this component keeps whether it is
// watered as a custom value under "<uid>_water" and shows it with a darker surface. Water stays
// until a plant standing on the tile grows a stage or a fruit; the value goes with the tile when
// it is removed (through its selectable), not when a scene unloads.
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/assets/Field.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/world/RegistryList.h"

namespace tw {

class Plant;
class Selectable;
class UniqueID;

class Soil : public engine::Component {
 public:
  static constexpr const char* kWaterSuffix = "_water";

  // ---- designer fields
  engine::Ref<engine::MeshRenderer> mesh;  // the visible surface
  engine::Media<engine::Material> watered_mat;

  // ---- found at creation
  engine::Ref<UniqueID> unique_id;
  std::shared_ptr<engine::Material> original_mat;

  bool watered = false;  // the state last shown on the surface

  static inline RegistryList<Soil> soil_list;

  void Water();
  void RemoveWater();
  bool IsWatered() const;
  std::string GetWateredUID() const;  // empty without a uid
  glm::vec3 GetPosition() const;

  // The built plant standing on this tile (the first attached to it), or null.
  Plant* GetPlant() const;
  // What a click, the hover outline and the action button's search mean by a tile a plant stands
  // on: the plant, whose own actions (harvest, cut back) are the point and whose watering waters
  // the tile too. Any other selectable, and a bare tile, stand for themselves.
  static Selectable* StandIn(Selectable* select);

  static Soil* GetNearest(glm::vec3 pos, float range = 999.0f);
  static const std::vector<Soil*>& GetAll() { return soil_list.Items(); }

  void OnCreate() override;
  void OnFrame() override;
  void OnDestroy() override;

  template <class F>
  static void Describe(F& f) {
    f.Field("mesh", &Soil::mesh).Field("watered_mat", &Soil::watered_mat);
  }

 private:
  void OnRemoved();
  void WakePlants() const;

  int soil_slot_ = -1;
};

}  // namespace tw
