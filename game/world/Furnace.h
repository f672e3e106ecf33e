#pragma once
// A furnace: a stack of ore put in comes out, some game hours later, as a pile of bars at its
// spawn point. It works on one load at a time; more of the same ore joins the load and starts
// the count again.
//
// The load is kept in the save data under the furnace's uid, so it survives a save, a load and
// a scene change (its time runs only while the scene is loaded): the ore and the product as a
// two-slot inventory "<uid>_furnace", the duration and the time worked, in game minutes, as the
// custom values "<uid>_furnace_time" and "<uid>_furnace_timer". A furnace picked up or
// destroyed while it works gives its ore back as a pile at its spawn point.
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/assets/Field.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/content/ContentMedia.h"
#include "game/content/ItemData.h"
#include "game/world/RegistryList.h"

namespace tw::engine {
class Object;
}  // namespace tw::engine

namespace tw {

class ActionProgress;
class Selectable;
class UniqueID;

class Furnace : public engine::Component {
 public:
  static constexpr const char* kAudioChannel = "furnace";
  static constexpr float kAudioVolume = 0.8f;
  static constexpr float kAudioRange = 10.0f;    // from the camera's target point
  static constexpr float kMinBarDuration = 0.1f;  // game hours; shorter loads show no bar
  static constexpr const char* kLoadSuffix = "_furnace";
  static constexpr const char* kDurationSuffix = "_furnace_time";
  static constexpr const char* kTimerSuffix = "_furnace_timer";

  // ---- designer fields
  engine::Ref<engine::Object> spawn_point;  // where the product drops; the furnace itself without one
  engine::Ref<engine::Object> active_fx;    // shown while it works
  AudioClipMedia put_audio;
  AudioClipMedia finish_audio;
  engine::TemplateRef progress_prefab;  // a bar shown over the furnace while it works

  // ---- found at creation
  engine::Ref<Selectable> select;
  engine::Ref<UniqueID> unique_id;

  // ---- state
  const ItemData* prev_item = nullptr;     // what was put in
  const ItemData* current_item = nullptr;  // what it makes; none while idle
  int current_quantity = 0;
  float timer = 0.0f;     // game hours worked on the load
  float duration = 0.0f;  // game hours the load takes
  engine::Ref<ActionProgress> progress;

  static inline RegistryList<Furnace> furnace_list;

  // Refused while it works on another item.
  void PutItem(const ItemData* item, const ItemData* create, float duration, int quantity);
  void FinishItem();
  bool HasItem() const { return current_item != nullptr; }
  // The hover tooltip's line: what it makes and how far along, or idle.
  std::string GetTooltipInfo() const;
  glm::vec3 GetSpawnPosition() const;
  glm::vec3 GetPosition() const;
  Selectable* GetSelectable() const { return select.Get(); }

  // Strictly within range.
  static Furnace* GetNearestInRange(glm::vec3 pos, float range = 999.0f);
  static const std::vector<Furnace*>& GetAll() { return furnace_list.Items(); }

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;

  template <class F>
  static void Describe(F& f) {
    f.Field("spawn_point", &Furnace::spawn_point)
        .Field("active_fx", &Furnace::active_fx)
        .Field("put_audio", &Furnace::put_audio)
        .Field("finish_audio", &Furnace::finish_audio)
        .Field("progress_prefab", &Furnace::progress_prefab);
  }

 private:
  const std::string& GetUID() const;
  void ShowProgress();
  void ClearLoad();
  void PlaySound(const AudioClipMedia& clip) const;
  // The load in the save data: written when it changes, read back at start, gone when done.
  void SaveLoad() const;
  void SaveTimer() const;
  void ForgetLoad() const;
  void RestoreLoad();
  // Taken or destroyed while working: the ore comes back out.
  void SpillLoad();

  engine::Ref<engine::Object> progress_bar_;  // the instance of progress_prefab
  int list_slot_ = -1;
};

}  // namespace tw
