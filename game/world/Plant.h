#pragma once
// A crop, bush or tree. Each growth stage is its own template (PlantData.growth_stage_prefabs):
// growing a stage replaces this object by one made from the next stage's template, under the
// same save record and uid. A stage advances after grow_time game days or hours, optionally
// only while watered (the plant itself, or the soil tile it stands on). A plant may bear
// fruit, which the player harvests.
//
// Besides its SowedPlantData record a plant keeps three custom values of the save data under
// its uid: "_grow_time" (start of the growth period), "_water" and "_fruit". A plant without
// a uid has empty keys, under which nothing is stored.
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/assets/Field.h"
#include "engine/core/Ref.h"
#include "game/content/ContentMedia.h"
#include "game/content/ItemData.h"
#include "game/content/PlantData.h"
#include "game/core/TimeType.h"
#include "game/world/Craftable.h"
#include "game/world/RegistryList.h"
#include "game/world/RegistryWatch.h"

namespace tw::engine {
class Transform;
}  // namespace tw::engine

namespace tw {

class Buildable;
class Destructible;
class PlayerCharacter;
class Selectable;
class Soil;
class UniqueID;
struct SowedPlantData;

class Plant : public Craftable {
 public:
  static constexpr const char* kGrowTimeSuffix = "_grow_time";
  static constexpr const char* kWaterSuffix = "_water";
  static constexpr const char* kFruitSuffix = "_fruit";
  // A stage that names no stage template: the main one (PlantData.plant_prefab) is made.
  static constexpr int kMainTemplate = -1;

  // ---- designer fields (per stage template)
  const PlantData* data = nullptr;
  int growth_stage = 0;
  TimeType time_type = TimeType::GameDays;
  float soil_range = 1.0f;
  float grow_time = 1.0f;
  bool grow_require_water = true;
  bool regrow_on_death = false;
  const ItemData* fruit = nullptr;
  float fruit_grow_time = 0.0f;
  bool fruit_require_water = true;
  engine::Ref<engine::Object> fruit_model;  // shown while the plant bears fruit
  bool death_on_harvest = false;
  engine::TemplateRef gather_fx;
  AudioClipMedia gather_audio;

  // ---- found at creation
  engine::Ref<Selectable> selectable;
  engine::Ref<Buildable> buildable;
  engine::Ref<Destructible> destruct;  // may be absent
  engine::Ref<Soil> soil;  // the tile it stands on

  int nb_stages = 1;
  bool has_fruit = false;

  static inline RegistryList<Plant> plant_list;

  // ---- making plants: each returns none when nothing could be made
  // The plant recorded under uid, when its record is of the current scene and its content exists.
  static Plant* Spawn(const std::string& uid, engine::Transform* parent);
  // An unbuilt ghost of that stage (the main template for an invalid stage); the caller starts
  // its placement.
  static Plant* CreateBuildMode(const PlantData* data, glm::vec3 pos, int stage);
  // Sown at once, with its record.
  static Plant* Create(const PlantData* data, glm::vec3 pos, int stage);
  static Plant* Create(const PlantData* data, glm::vec3 pos, glm::quat rot, int stage);

  // ---- growth
  void GrowPlant();  // one stage on, unless at the last
  void GrowPlant(int grow_stage);
  void Water();  // restarts the growth period; nothing when already watered
  void RemoveWater();
  bool HasWater() const;
  void GrowFruit();
  void RemoveFruit();
  bool HasFruit() const { return has_fruit; }
  void Harvest(PlayerCharacter* character);
  void ResetGrowTime();
  bool GrowTimeFinished() const;
  bool FruitGrowTimeFinished() const;
  int GetGrowTime() const;  // the stored start of the growth period
  // Game days (GameDays) or hours (GameHours) until a period of that length from the stored
  // start ends; 0 once it has.
  float TimeLeft(float duration) const;
  // The hover tooltip's lines: the stage, the time to the next stage or to the fruit, water.
  std::string GetTooltipInfo() const;

  // ---- death
  void Kill();        // with loot
  void KillNoLoot();

  bool IsFullyGrown() const { return growth_stage + 1 >= nb_stages; }
  bool IsBuilt() const;
  bool IsDead() const;
  bool CountsInScene() const override { return IsBuilt(); }

  std::string GetFruitUID() const;
  std::string GetWateredUID() const;
  std::string GetGrowTimeUID() const;
  Selectable* GetSelectable() const { return selectable.Get(); }
  Destructible* GetDestructible() const { return destruct.Get(); }
  Buildable* GetBuildable() const { return buildable.Get(); }
  SowedPlantData* SaveData() const;  // none for a scene-placed plant
  const CraftData* GetData() const override;

  // ---- registry queries: built plants only, except GetByUID, GetAllOf and GetAll
  static Plant* GetNearest(glm::vec3 pos, float range = 999.0f);
  static int CountInRange(glm::vec3 pos, float range);
  static int CountInRange(const PlantData* data, glm::vec3 pos, float range);
  static Plant* GetByUID(const std::string& uid);  // none for an empty uid
  static std::vector<Plant*> GetAllOf(const PlantData* data);
  static const std::vector<Plant*>& GetAll() { return plant_list.Items(); }

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDeactivate() override;

  template <class F>
  static void Describe(F& f) {
    f.Field("data", &Plant::data)
        .Field("growth_stage", &Plant::growth_stage, {0, 100})
        .Field("time_type", &Plant::time_type)
        .Field("soil_range", &Plant::soil_range, {0, 100})
        .Field("grow_time", &Plant::grow_time, {0, 1e6})
        .Field("grow_require_water", &Plant::grow_require_water)
        .Field("regrow_on_death", &Plant::regrow_on_death)
        .Field("fruit", &Plant::fruit)
        .Field("fruit_grow_time", &Plant::fruit_grow_time, {0, 1e6})
        .Field("fruit_require_water", &Plant::fruit_require_water)
        .Field("fruit_model", &Plant::fruit_model)
        .Field("death_on_harvest", &Plant::death_on_harvest)
        .Field("gather_fx", &Plant::gather_fx)
        .Field("gather_audio", &Plant::gather_audio);
  }

 private:
  static Plant* Make(const PlantData* data, int stage, glm::vec3 pos, const glm::quat* rot);
  bool TimeFinished(float duration) const;
  std::string KeyOf(const char* suffix) const;
  void AttachSoil();
  // Forgets the three values kept under the uid, once nothing stands for it any more.
  void RemoveCustomValues();
  void OnBuild();
  void OnDeath();
  void Unlist() override;

  int plant_slot_ = -1;
  bool dead_ = false;
  bool replaced_ = false;  // grown into the next stage's object, which now stands for it
  bool stage_unmade_ = false;  // its next stage could not be made: it grows no further by itself
  // What the last look at the clock saw. Growth and fruit wait on game time, so the save's
  // values are read again only when the clock's minute turns or one of these changed, not
  // every frame (a big farm has thousands of plants).
  struct ClockCheck {
    int minute = -1;  // game minutes since the first day began
    int stage = -1;
    bool fruit = false, tile_watered = false;
    bool operator==(const ClockCheck&) const = default;
  };
  ClockCheck last_check_;
  // Between changes a plant sleeps: the clock's minute wakes it through the watch, its own
  // growth, fruit, water and tile wake it where they change.
  static inline RegistryWatch<Plant> clock_watch_;
};

}  // namespace tw
