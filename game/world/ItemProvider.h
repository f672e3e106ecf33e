#pragma once
// Something that slowly makes items for the taking: a berry bush, a beehive, a well, a fishing
// spot. It holds up to item_max and makes one every item_spawn_time game hours while its scene
// is loaded; the i-th of item_models shows while it holds more than i. With take_by_default,
// using it takes one item; otherwise actions take them (fishing, filling a bottle).
//
// The count is kept as a custom value under "<uid>_amount"; the time toward the next item is not.
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/assets/Field.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/content/ContentMedia.h"
#include "game/content/ItemData.h"

namespace tw::engine {
class Object;
}  // namespace tw::engine

namespace tw {

class PlayerCharacter;
class Selectable;
class UniqueID;

class ItemProvider : public engine::Component {
 public:
  static constexpr const char* kAmountSuffix = "_amount";
  static constexpr const char* kTakeChannel = "item";
  static constexpr float kTakeVolume = 0.8f;
  static constexpr float kTakeDuration = 0.5f;  // seconds

  // ---- designer fields
  int item_max = 3;
  float item_spawn_time = 2.0f;  // game hours per item
  bool take_by_default = false;
  const ItemData* item = nullptr;
  std::vector<engine::Ref<engine::Object>> item_models;
  AudioClipMedia take_sound;

  // ---- found at creation
  engine::Ref<Selectable> select;
  engine::Ref<UniqueID> unique_id;

  // ---- state
  int nb_item = 1;
  float item_progress = 0.0f;  // game hours toward the next item

  void RemoveItem();
  // One item into the player's inventories (onto the ground when they are full).
  void GainItem(PlayerCharacter* player);
  void PlayTakeSound();
  bool HasItem() const { return nb_item > 0; }
  int GetNbItem() const { return nb_item; }
  // "<uid>_amount", or "" without a uid (nothing is stored then).
  std::string GetAmountUID() const;
  glm::vec3 GetPosition() const;
  Selectable* GetSelectable() const { return select.Get(); }

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;

  template <class F>
  static void Describe(F& f) {
    f.Field("item_max", &ItemProvider::item_max)
        .Field("item_spawn_time", &ItemProvider::item_spawn_time)
        .Field("take_by_default", &ItemProvider::take_by_default)
        .Field("item", &ItemProvider::item)
        .Field("item_models", &ItemProvider::item_models)
        .Field("take_sound", &ItemProvider::take_sound)
        .Field("nb_item", &ItemProvider::nb_item);
  }

 private:
  void SaveAmount();
  void ShowModels();
  // Using the object with take_by_default.
  void Take(PlayerCharacter* player);

  int shown_ = -1;  // nb_item the models last showed
};

}  // namespace tw
