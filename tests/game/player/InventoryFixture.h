#pragma once
// A headless world for the player's inventory: a runtime with physics and a floor, a new game
// in memory, content made in code, and a player body with attributes (none set) and hand, head
// and back attach points.
// The parts the inventory reaches through its hooks are played by small stand-ins that do what
// the real ones do to the save data (a dropped item gets its record, a placed construction its
// record and uid) and remember what was asked of them. The hooks are restored after each test.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsService.h"
#include "game/content/CharacterData.h"
#include "game/content/GroupData.h"
#include "game/content/ItemData.h"
#include "game/content/PlantData.h"
#include "game/core/PlayerData.h"
#include "game/core/UniqueID.h"
#include "game/inventory/InventoryData.h"
#include "game/player/EquipAttach.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerCharacterAttribute.h"
#include "game/player/PlayerCharacterInventory.h"
#include "game/player/PlayerCharacterInventoryHooks.h"
#include "tests/game/core/TestContent.h"

namespace tw::test {

// Stands in for a dropped item of the world. The inventory only passes Item pointers along, so
// this component travels under that name.
class FakeDrop : public engine::Component {
 public:
  const ItemData* data = nullptr;
  int quantity = 1;
  std::string uid;
};

inline Item* AsItem(FakeDrop& drop) { return reinterpret_cast<Item*>(&drop); }
inline FakeDrop& AsDrop(Item& item) { return reinterpret_cast<FakeDrop&>(item); }

struct InventoryFixture : ::testing::Test {
  static constexpr float kDt = 0.02f;
  static constexpr const char* kScene = "Farm";

  engine::Runtime rt;
  engine::PhysicsService& physics = engine::PhysicsService::Of(rt);
  TestContent content;
  PlayerCharacterInventoryHooks saved_hooks = PlayerCharacterInventoryHooks::Get();
  PlayerData* save = PlayerData::NewGame("test");

  // ---- what the stand-ins saw
  struct Fx {
    glm::vec3 pos;
    const ItemData* item;
    InventoryType inventory;
    int slot;
  };
  std::vector<Fx> take_fx;
  std::vector<engine::Ref<FakeDrop>> dropped;  // world items made by the inventory
  int taken = 0;                               // world items removed after a pick-up
  struct Placed {
    const CraftData* data;
    int stage;
    engine::Object* object;
  };
  std::vector<Placed> placed;
  bool placing_fails = false;
  int cancels = 0;

  InventoryFixture() {
    // The body stands on it instead of falling through the test.
    engine::Object& floor = rt.CreateObject("Floor");
    floor.transform.SetPosition({0.0f, -0.5f, 0.0f});
    floor.AddComponent<engine::BoxCollider>().size = {80.0f, 1.0f, 80.0f};

    PlayerCharacterInventoryHooks& h = PlayerCharacterInventoryHooks::Get();
    h.item_object = [](Item& i) { return &AsDrop(i).object(); };
    h.object_item = [](engine::Object& o) -> Item* {
      FakeDrop* drop = o.GetComponent<FakeDrop>();
      return drop ? AsItem(*drop) : nullptr;
    };
    h.item_data = [](Item& i) { return AsDrop(i).data; };
    h.item_quantity = [](Item& i) { return AsDrop(i).quantity; };
    h.item_uid = [](Item& i) { return AsDrop(i).uid; };
    h.take_item = [this](Item& i) {
      ++taken;
      FakeDrop& drop = AsDrop(i);
      if (PlayerData* pdata = PlayerData::Get()) pdata->RemoveDroppedItem(drop.uid);
      rt.Destroy(drop.object());
    };
    h.create_item = [this](const ItemData* data, glm::vec3 pos, int quantity) {
      DroppedItemData* record = save->AddDroppedItem(data->id, kScene, pos, quantity, data->durability);
      return Dropped(data, pos, quantity, record->uid);
    };
    h.create_item_as = [this](const ItemData* data, glm::vec3 pos, int quantity, float durability,
                              const std::string& uid) {
      save->AddDroppedItem(data->id, kScene, pos, quantity, durability, uid);
      return Dropped(data, pos, quantity, uid);
    };
    h.craft_construction = [this](PlayerCharacter&, const ConstructionData* data) -> engine::Object* {
      if (placing_fails) return nullptr;
      BuiltConstructionData* record =
          save->AddConstruction(data->id, kScene, glm::vec3(0.0f), QuaternionData(), data->durability);
      return Place(data, 0, record->uid);
    };
    h.craft_plant = [this](PlayerCharacter&, const PlantData* data, int stage) -> engine::Object* {
      return placing_fails ? nullptr : Place(data, stage, "");
    };
    h.craft_character = [this](PlayerCharacter&, const CharacterData* data) -> engine::Object* {
      return placing_fails ? nullptr : Place(data, 0, "");
    };
    h.cancel_selection = [this](PlayerCharacter&) { ++cancels; };
    h.take_fx = [this](glm::vec3 pos, const ItemData* item, InventoryType type, int slot) {
      take_fx.push_back({pos, item, type, slot});
    };
  }
  ~InventoryFixture() override { PlayerCharacterInventoryHooks::Get() = saved_hooks; }

  // ---- content
  ItemData& Basic(const std::string& id, int inventory_max = 20) {
    return content.Item(id, DurabilityType::None, 0.0f, inventory_max);
  }
  ItemData& Tool(const std::string& id, EquipSlot slot, float uses = 0.0f) {
    ItemData& item = content.Item(id, uses > 0.0f ? DurabilityType::UsageCount : DurabilityType::None, uses, 1);
    item.type = ItemType::Equipment;
    item.equip_slot = slot;
    return item;
  }
  ItemData& Bag(const std::string& id, int bag_size) {
    ItemData& bag = Tool(id, EquipSlot::Backpack);
    bag.bag_size = bag_size;
    return bag;
  }
  // A content record the test keeps alive.
  template <class T>
  T& Keep() {
    auto owned = std::make_shared<T>();
    kept_.push_back(owned);
    return *owned;
  }
  template <class T>
  T& Content(const std::string& id) {
    T& data = Keep<T>();
    data.id = id;
    data.name = id;
    return data;
  }
  GroupData& Group(const std::string& id) {
    GroupData& group = Keep<GroupData>();
    group.group_id = id;
    return group;
  }

  // ---- the player
  // A body with the inventory; setup sets its fields before creation, as the template does.
  // One frame runs, so play has started.
  PlayerCharacterInventory& Player(const std::function<void(PlayerCharacterInventory&)>& setup = {},
                                   glm::vec3 pos = glm::vec3(0.0f)) {
    engine::Object* body = nullptr;
    {
      engine::Runtime::CreationBatch batch(rt);
      body = &rt.CreateObject("Player");
      body->transform.SetPosition(pos);
      body->AddComponent<PlayerCharacter>();
      body->AddComponent<PlayerCharacterAttribute>();
      auto& inv = body->AddComponent<PlayerCharacterInventory>();
      Attach(*body, "HandR", EquipSlot::Hand, EquipSide::Right, {0.4f, 1.0f, 0.2f});
      Attach(*body, "HandL", EquipSlot::Hand, EquipSide::Left, {-0.4f, 1.0f, 0.2f});
      Attach(*body, "Head", EquipSlot::Head, EquipSide::Default, {0.0f, 1.8f, 0.0f});
      Attach(*body, "Back", EquipSlot::Backpack, EquipSide::Default, {0.0f, 1.2f, -0.3f});
      if (setup) setup(inv);
    }
    rt.Frame(kDt);
    return *body->GetComponent<PlayerCharacterInventory>();
  }

  FakeDrop& WorldItem(const ItemData& data, glm::vec3 pos, int quantity = 1, const std::string& uid = "") {
    engine::Object& o = rt.CreateObject("Drop " + data.id);
    o.transform.SetPosition(pos);
    auto& drop = o.AddComponent<FakeDrop>();
    drop.data = &data;
    drop.quantity = quantity;
    drop.uid = uid;
    return drop;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt.Frame(kDt);
  }
  // Seconds of frames.
  void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }

  // Fills every free slot of an inventory with one-unit stacks of a filler of its own.
  void Fill(InventoryData& inv) {
    const std::string filler = "filler_" + inv.uid;
    if (!ItemData::Get(filler)) content.Item(filler, DurabilityType::None, 0.0f, 1);
    for (int slot = 0; slot < inv.size; ++slot)
      if (!inv.HasItemIn(slot)) inv.AddItemAt(filler, slot, 1, 0.0f, "f" + std::to_string(slot));
  }

  static int Quantity(const InventoryData& inv, int slot) {
    const InventoryItemData* stack = inv.GetItem(slot);
    return stack ? stack->quantity : 0;
  }

 private:
  void Attach(engine::Object& body, const std::string& name, EquipSlot slot, EquipSide side, glm::vec3 at) {
    engine::Object& point = rt.CreateObject(name, &body);
    point.transform.SetLocalPosition(at);
    auto& attach = point.AddComponent<EquipAttach>();
    attach.slot = slot;
    attach.side = side;
  }

  Item* Dropped(const ItemData* data, glm::vec3 pos, int quantity, const std::string& uid) {
    FakeDrop& drop = WorldItem(*data, pos, quantity, uid);
    dropped.emplace_back(drop);
    return AsItem(drop);
  }
  engine::Object* Place(const CraftData* data, int stage, const std::string& uid) {
    engine::Object& o = rt.CreateObject("Placed " + data->id);
    o.AddComponent<UniqueID>().unique_id = uid;
    placed.push_back({data, stage, &o});
    return &o;
  }

  std::vector<std::shared_ptr<void>> kept_;
};

}  // namespace tw::test
