/*
 * Makes dropped items, keeps their saved records in step and takes them out of the world. Create
 * writes a new record and Spawn rebuilds an item from an existing one, both through Make. Taking,
 * spoiling and eating the last unit all end in DestroyItem, where was_spawned decides between
 * deleting the record and listing a scene object as removed. OnFrame checks wearing items once a
 * game minute; they sleep in between, and the item keeping the watch stays awake to wake them.
 */
#include "game/world/Item.h"

#include "engine/assets/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "game/content/ItemData.h"
#include "game/core/PlayerData.h"
#include "game/core/TheAudio.h"
#include "game/core/TheGame.h"
#include "game/core/UniqueID.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerCharacterInventory.h"
#include "game/world/RegistryQueries.h"
#include "game/world/Selectable.h"

namespace tw {

// After the selectables (-30), whose onUse it listens to.
TW_REGISTER_COMPONENT(Item, 0)

namespace {

constexpr glm::vec3 kDown{0.0f, -1.0f, 0.0f};
constexpr float kProbeHeight = 0.5f;   // rays start this far above the item
// Counted from the raised start: 0.6 reaches 0.1 below the item's position, and 20.5 reaches 20
// below it.
constexpr float kGroundedReach = 0.6f;
constexpr float kFallReach = 20.5f;

const bool kInstalled = [] {
  engine::Runtime::AddShutdownHook([] { Item::item_list.Clear(); });
  return true;
}();

std::string CurrentScene() {
  engine::Runtime* rt = engine::Runtime::CurrentOrNull();
  return rt ? rt->ActiveSceneName() : std::string();
}

}  // namespace

// ---- making items -------------------------------------------------------------------------------

Item* Item::Make(const ItemData* data, glm::vec3 pos) {
  if (!data || !data->item_prefab) return nullptr;
  engine::Object* o = engine::Instantiate(data->item_prefab);
  if (!o) return nullptr;
  Item* item = o->GetComponent<Item>();
  if (!item || !item->unique_id) {
    // Without both the item could not keep its record: better no item than an orphan record.
    spdlog::warn("Item template {} needs an Item and a UniqueID: {} not dropped", data->item_prefab.name, data->id);
    engine::Runtime::Current().Destroy(*o);
    return nullptr;
  }
  o->transform.SetPosition(pos);
  item->data = data;
  // Tells DestroyItem and CanWear that this item lives by a record, not by the scene.
  item->was_spawned = true;
  return item;
}

Item* Item::Spawn(const std::string& uid, engine::Transform* parent) {
  PlayerData* pdata = PlayerData::Get();
  const DroppedItemData* record = pdata ? pdata->GetDroppedItem(uid) : nullptr;
  if (!record || record->scene != CurrentScene()) return nullptr;
  const ItemData* idata = ItemData::Get(record->item_id);
  // Position and quantity are copied out first, so nothing is read through the record once Make
  // has instantiated the template.
  const glm::vec3 pos = record->pos;
  const int recorded_quantity = record->quantity;
  Item* item = Make(idata, pos);
  if (!item) return nullptr;
  if (parent) item->transform().SetParent(parent, true);
  item->unique_id->unique_id = uid;
  item->quantity = recorded_quantity;
  return item;
}

Item* Item::Create(const ItemData* data, glm::vec3 pos, int quantity) {
  // Make tests for null too, but the durability is read from data before that.
  if (!data) return nullptr;
  return Create(data, pos, quantity, data->durability, std::string());
}

Item* Item::Create(const ItemData* data, glm::vec3 pos, int quantity, float durability, const std::string& uid) {
  Item* item = Make(data, pos);
  if (!item) return nullptr;
  // Records are keyed by uid: a stack that came without one gets its own, so it never takes
  // the place of another item's record.
  const std::string key = uid.empty() ? UniqueID::GenerateUniqueID() : uid;
  // Written only once Make has succeeded, so a failed creation leaves no record behind. The item
  // takes the same key below, which is how SaveData and DestroyItem find the record.
  if (PlayerData* pdata = PlayerData::Get())
    pdata->AddDroppedItem(data->id, CurrentScene(), pos, quantity, durability, key);
  item->unique_id->unique_id = key;
  item->quantity = quantity;
  return item;
}

// ---- leaving the world --------------------------------------------------------------------------

void Item::TakeItem() {
  if (removed_) return;
  // Read while the item is still in place; the effect is made after DestroyItem.
  const glm::vec3 pos = GetPosition();
  onTake.Invoke();
  DestroyItem();
  if (TheAudio* audio = TheAudio::Get(); audio && take_audio) audio->PlaySFX(kTakeChannel, take_audio.ptr, kTakeVolume);
  if (take_fx) engine::Instantiate(take_fx, pos, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void Item::SpoilItem() {
  if (removed_) return;
  // The container is a new item with its own uid and record, so removing this one's record does
  // not touch it. Content without a container leaves nothing.
  if (data && data->container_data) Create(data->container_data, GetPosition(), quantity);
  DestroyItem();
}

void Item::EatItem() {
  if (removed_) return;
  quantity -= 1;
  // A pile of 3 is recorded as 2. The last unit writes 0 for a moment, then DestroyItem removes
  // the record.
  if (DroppedItemData* record = SaveData()) record->quantity = quantity;
  if (quantity <= 0) DestroyItem();
}

void Item::DestroyItem() {
  if (removed_) return;
  // Set before the listeners run, so one that calls back into a leaving method returns at once.
  removed_ = true;
  if (PlayerData* pdata = PlayerData::Get()) {
    if (was_spawned)
      pdata->RemoveDroppedItem(GetUID());
    else
      pdata->RemoveObject(GetUID());
  }
  // Off the list before onDestroy, so listeners that query the registry no longer find this item.
  Unlist();
  onDestroy.Invoke();
  runtime().Destroy(object());
}

// Only records wear out; the game clock counts their durability down. Most kinds never wear:
// no record is looked up for them.
bool Item::CanWear() const { return was_spawned && !removed_ && data && data->HasDurability(); }

void Item::Unlist() {
  item_list.Remove(item_slot_);
  clock_watch_.Leave(item_list.Raw(), *this);
  Craftable::Unlist();
}

// Gives up only the watch, so that a sleeping or inactive item is not left keeping it; the item
// stays in item_list.
void Item::OnDeactivate() { clock_watch_.Leave(item_list.Raw(), *this); }

bool Item::DetectGrounded(float& dist) const {
  // Subtracting kDown raises the start, so ground level with the item, or slightly above its
  // position, is still hit.
  const glm::vec3 origin = GetPosition() - kDown * kProbeHeight;
  const bool grounded = engine::Physics::Raycast(origin, kDown, kGroundedReach, engine::LayerMask::All(),
                                                 engine::QueryTriggers::Ignore);
  engine::RaycastHit hit;
  // The raised start is taken off again: ground 3 below is hit at 3.5 and gives 3. With nothing in
  // reach the result is 0, and OnStart leaves the item floating where it is.
  dist = engine::Physics::Raycast(origin, kDown, hit, kFallReach, engine::LayerMask::All(),
                                  engine::QueryTriggers::Ignore)
             ? hit.distance - kProbeHeight
             : 0.0f;
  return grounded;
}

// ---- state --------------------------------------------------------------------------------------

DroppedItemData* Item::SaveData() const {
  PlayerData* pdata = PlayerData::Get();
  return pdata && HasUID() ? pdata->GetDroppedItem(GetUID()) : nullptr;
}

const CraftData* Item::GetData() const { return data; }

// ---- registry queries ---------------------------------------------------------------------------

Item* Item::GetNearest(glm::vec3 pos, float range) { return NearestIn(item_list, pos, range); }

int Item::CountInRange(glm::vec3 pos, float range) {
  return CountIn(item_list, pos, range, [](const Item&) { return true; });
}

int Item::CountInRange(const ItemData* data, glm::vec3 pos, float range) {
  return CountIn(item_list, pos, range, [data](const Item& i) { return i.data == data; });
}

Item* Item::GetByUID(const std::string& uid) { return FindByUID(item_list, uid); }

std::vector<Item*> Item::GetAllOf(const ItemData* data) { return AllOf(item_list, data); }

// ---- lifecycle ----------------------------------------------------------------------------------

void Item::OnCreate() {
  Craftable::OnCreate();
  item_list.Add(this, item_slot_);
  selectable = GetComponent<Selectable>();
  // Using a dropped item always picks it up, whatever else its selectable offers.
  if (Selectable* select = selectable.Get())
    select->onUse.Add(this, [this](PlayerCharacter* character) {
      PlayerCharacterInventory* inventory = character ? character->Inventory() : nullptr;
      if (inventory && !removed_) inventory->TakeItem(this);
    });
}

void Item::OnStart() {
  if (IsRemovedSceneObject()) {
    // Goes without DestroyItem: the uid is already listed as removed, and onDestroy should not
    // report a removal from an earlier session.
    removed_ = true;
    Unlist();
    runtime().Destroy(object());
    return;
  }
  float dist = 0.0f;
  if (snap_to_ground && !DetectGrounded(dist)) transform().Translate(kDown * dist);
}

void Item::OnFrame() {
  const PlayerData* pdata = PlayerData::Get();
  const int minute = pdata ? static_cast<int>(pdata->GetTotalTime() * 60.0f) : 0;
  const bool watch = clock_watch_.Keeps(item_list.Raw(), *this);
  if (watch && pdata && clock_watch_.MinuteTurned(minute))
    clock_watch_.WakeAll(item_list.Raw(), [](const Item& i) { return i.CanWear(); });
  if (!CanWear()) {
    // An item that never wears has nothing to do each frame, but the keeper must stay awake to
    // notice the next minute.
    if (!watch) SleepFrames();
    return;
  }
  // Returns without noting the minute, so the check is still due when play resumes. The same holds
  // for an inactive selectable below.
  if (const TheGame* game = TheGame::Get(); game && game->IsPaused()) return;
  if (const Selectable* select = selectable.Get(); select && !select->is_active) return;
  if (pdata) {
    // In minute 750 the first frame reads the record and the next one lands here and sleeps, until
    // the keeper wakes it at 751.
    if (minute == checked_minute_) {
      if (!watch) SleepFrames();
      return;
    }
    checked_minute_ = minute;
  }
  const DroppedItemData* record = SaveData();
  // A worn-out item goes through DestroyItem, not SpoilItem, so no container is left. An item
  // whose record is not found stays.
  if (record && record->durability <= 0.0f) DestroyItem();
}

}  // namespace tw
