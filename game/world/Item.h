#pragma once
// An item lying in the world: dropped by the player, fallen from a full inventory, left as
// loot, or placed in the scene by the designers. Using it hands it to the player.
//
// A spawned or run-time item (was_spawned) has a DroppedItemData record under its uid, kept in
// step as its quantity changes and removed with it. A scene-placed item has no record; once it
// is taken or removed its uid is listed as a removed scene object, and on later loads it deletes
// itself at start.
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/assets/Field.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/content/ContentMedia.h"
#include "game/world/Craftable.h"
#include "game/content/ItemData.h"
#include "game/world/RegistryList.h"
#include "game/world/RegistryWatch.h"

namespace tw::engine {
class Transform;
}  // namespace tw::engine

namespace tw {

class PlayerCharacter;
class Selectable;
class UniqueID;
struct DroppedItemData;

class Item : public Craftable {
 public:
  static constexpr const char* kTakeChannel = "item";
  static constexpr float kTakeVolume = 0.8f;

  // ---- designer fields
  const ItemData* data = nullptr;
  int quantity = 1;
  bool snap_to_ground = true;  // drop onto the ground at start when floating
  AudioClipMedia take_audio;
  engine::TemplateRef take_fx;

  // ---- callbacks
  engine::Event<> onTake;
  engine::Event<> onDestroy;  // removed from the world by DestroyItem

  // ---- found at creation
  engine::Ref<Selectable> selectable;

  // Every live Item in creation order.
  static inline RegistryList<Item> item_list;

  // ---- making items: each returns none when nothing could be made
  // The item recorded under uid, when its record is of the current scene and its content exists.
  static Item* Spawn(const std::string& uid, engine::Transform* parent);
  // A new item with its own record: the content's full durability and a fresh uid.
  static Item* Create(const ItemData* data, glm::vec3 pos, int quantity);
  // A new item keeping a durability and a uid (an inventory stack that is dropped).
  static Item* Create(const ItemData* data, glm::vec3 pos, int quantity, float durability, const std::string& uid);

  // ---- leaving the world
  // The units are already in an inventory: the item goes, with its sound and effect.
  void TakeItem();
  // Spoiled: the container it came in (a jar, a bottle) stays behind with the same quantity.
  void SpoilItem();
  // One unit eaten from the pile (livestock grazing); the last one removes it.
  void EatItem();
  void DestroyItem();

  // Rests on something within 0.6 below it; dist is how far down the ground is (0 for none).
  bool DetectGrounded(float& dist) const;

  // DestroyItem has run (or a removed scene object deleted itself): the item is leaving.
  bool IsRemoved() const { return removed_; }
  Selectable* GetSelectable() const { return selectable.Get(); }
  DroppedItemData* SaveData() const;  // none for a scene-placed item
  const CraftData* GetData() const override;

  // ---- registry queries: strictly nearer than range; the earlier entry wins a tie
  static Item* GetNearest(glm::vec3 pos, float range = 999.0f);
  static int CountInRange(glm::vec3 pos, float range);
  static int CountInRange(const ItemData* data, glm::vec3 pos, float range);
  static Item* GetByUID(const std::string& uid);  // none for an empty uid
  static std::vector<Item*> GetAllOf(const ItemData* data);
  static const std::vector<Item*>& GetAll() { return item_list.Items(); }

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDeactivate() override;

  template <class F>
  static void Describe(F& f) {
    f.Field("data", &Item::data)
        .Field("quantity", &Item::quantity, {1, 9999})
        .Field("snap_to_ground", &Item::snap_to_ground)
        .Field("take_audio", &Item::take_audio)
        .Field("take_fx", &Item::take_fx);
  }

 private:
  // The template instance as a new item, or none (logged) when the template makes no item.
  static Item* Make(const ItemData* data, glm::vec3 pos);
  void Unlist() override;
  bool CanWear() const;

  int item_slot_ = -1;
  bool removed_ = false;
  // The game minute of the last look at the record: wear is counted by the game clock, so the
  // record is read once a game minute, not every frame.
  int checked_minute_ = -1;
  // Items sleep between the clock's minutes; those that never wear, for good.
  static inline RegistryWatch<Item> clock_watch_;
};

}  // namespace tw
