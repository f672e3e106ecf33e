#pragma once
// A headless world for the player's inventory: a runtime with physics and a floor on the
// placement layer, a new game in memory, content made in code, and a player body with
// attributes (none set), crafting (which places what items stand for) and hand, head and back
// attach points.
// The world objects the inventory makes and takes are the real ones, from small templates: a
// dropped item ("Drop"), a construction ("Post") and a seedling ("Seedling").
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/assets/TemplateLibrary.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsService.h"
#include "game/content/CharacterData.h"
#include "game/content/ConstructionData.h"
#include "game/content/GroupData.h"
#include "game/content/ItemData.h"
#include "game/content/PlantData.h"
#include "game/core/PlayerData.h"
#include "game/core/UniqueID.h"
#include "game/inventory/InventoryData.h"
#include "game/player/EquipAttach.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerCharacterAttribute.h"
#include "game/player/PlayerCharacterCraft.h"
#include "game/player/PlayerCharacterInventory.h"
#include "game/world/Item.h"
#include "tests/game/core/TestContent.h"

namespace tw::test {

struct InventoryFixture : ::testing::Test {
  static constexpr float kDt = 0.02f;
  static constexpr int kFloorLayer = 9;  // where placement looks for a floor

  engine::Runtime rt;
  engine::PhysicsService& physics = engine::PhysicsService::Of(rt);
  engine::TemplateLibrary& templates = rt.AddService<engine::TemplateLibrary>();
  TestContent content;
  PlayerData* save = PlayerData::NewGame("test");
  int taken = 0;  // world items laid down by the test that a pick-up removed

  InventoryFixture() {
    // The body stands on it instead of falling through the test, and seeds are sown on it.
    engine::Object& floor = rt.CreateObject("Floor");
    floor.SetLayer(kFloorLayer);
    floor.transform.SetPosition({0.0f, -0.5f, 0.0f});
    floor.AddComponent<engine::BoxCollider>().size = {80.0f, 1.0f, 80.0f};

    templates.Add("Drop", {{"name", "Drop"},
                           {"components",
                            {{{"component", "Selectable"}},
                             {{"component", "UniqueID"}},
                             {{"component", "Item"}},
                             {{"component", "BoxCollider"}, {"is_trigger", true}, {"size", {0.5, 0.5, 0.5}}}}}});
    templates.Add("Post", {{"name", "Post"},
                           {"components",
                            {{{"component", "Selectable"}},
                             {{"component", "UniqueID"}},
                             {{"component", "Construction"}},
                             {{"component", "Buildable"}},
                             {{"component", "BoxCollider"}, {"size", {1.0, 1.0, 1.0}}, {"center", {0.0, 0.5, 0.0}}}}}});
    templates.Add("Seedling", {{"name", "Seedling"},
                               {"components",
                                {{{"component", "Selectable"}},
                                 {{"component", "UniqueID"}},
                                 {{"component", "Plant"}},
                                 {{"component", "Buildable"}},
                                 {{"component", "BoxCollider"}, {"is_trigger", true}, {"size", {0.5, 0.5, 0.5}}}}}});
  }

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
  // An item with a world model, so it can lie on the ground.
  ItemData& Droppable(const std::string& id, int inventory_max = 20) {
    ItemData& item = Basic(id, inventory_max);
    item.item_prefab = Template("Drop");
    return item;
  }
  // A construction of the catalogue, built from the "Post" template.
  ConstructionData& Construct(const std::string& id, DurabilityType type = DurabilityType::None,
                              float durability = 0.0f) {
    content.Construction(id, type, durability);
    // The catalogue hands out read-only records; tests give theirs a template afterwards.
    auto& data = const_cast<ConstructionData&>(*ConstructionData::Get(id));
    data.construction_prefab = Template("Post");
    return data;
  }
  // A plant whose every stage is a "Seedling".
  PlantData& Seedling(const std::string& id) {
    PlantData& plant = Content<PlantData>(id);
    plant.plant_prefab = Template("Seedling");
    return plant;
  }
  engine::TemplateRef Template(const std::string& name) { return {name, templates.Find(name)}; }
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
      body->AddComponent<PlayerCharacterCraft>();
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

  // A world item the test lays down, with its own record (the given wear and uid, or the
  // item's full durability and a fresh uid); a pick-up that removes it counts in `taken`.
  Item& WorldItem(const ItemData& data, glm::vec3 pos, int quantity = 1, const std::string& uid = "",
                  float durability = -1.0f) {
    Item* item = Item::Create(&data, pos, quantity, durability < 0.0f ? data.durability : durability, uid);
    EXPECT_NE(item, nullptr) << data.id << " needs a world model";
    item->onTake.Add([this] { ++taken; });
    laid_.emplace_back(item);
    return *item;
  }
  // The world items the inventory made (dropped, or fallen for want of room), oldest first.
  std::vector<Item*> Dropped() const {
    std::vector<Item*> out;
    for (Item* item : Item::GetAll())
      if (std::none_of(laid_.begin(), laid_.end(), [item](const engine::Ref<Item>& laid) { return laid == item; }))
        out.push_back(item);
    return out;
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

  std::vector<std::shared_ptr<void>> kept_;
  std::vector<engine::Ref<Item>> laid_;
};

}  // namespace tw::test
