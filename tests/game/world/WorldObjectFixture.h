#pragma once
// A headless farm for world items and constructions: a runtime with physics, a scene "Farm"
// built in code (a floor on layer 9 and the game manager, plus whatever a test places as the
// designers would), templates for a dropped item and a construction, content made in code and
// a new game in memory. Loading the scene again rebuilds it from the save, as the game does.
// The game loop's hook slots are restored after each test.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "engine/assets/Field.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsService.h"
#include "game/content/ConstructionData.h"
#include "game/content/ItemData.h"
#include "game/core/PlayerData.h"
#include "game/core/TheGame.h"
#include "game/core/UniqueID.h"
#include "game/world/Buildable.h"
#include "game/world/Construction.h"
#include "game/world/Item.h"
#include "tests/game/core/TestContent.h"

namespace tw::test {

struct WorldObjectFixture : ::testing::Test {
  static constexpr float kDt = 0.02f;
  static constexpr const char* kScene = "Farm";
  static constexpr int kFloorLayer = 9;

  engine::Runtime rt;
  engine::PhysicsService& physics = engine::PhysicsService::Of(rt);
  engine::TemplateLibrary& templates = rt.AddService<engine::TemplateLibrary>();
  TestContent content;
  PlayerData* save = PlayerData::NewGame("test");
  // What the designers placed in the scene, built on every load after the floor and the manager.
  std::function<void()> designer_objects;

  WorldObjectFixture() {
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
                             {{"component", "BoxCollider"}, {"size", {1.0, 1.0, 1.0}}, {"center", {0.0, 0.5, 0.0}}}}},
                           {"children",
                            {{{"name", "Model"},
                              {"components", {{{"component", "MeshRenderer"}, {"mesh", "cube"},
                                               {"materials", {"color:#C08040", "color:#406080"}}}}}}}}});
    rt.SetSceneLoader([this](engine::Runtime&, const std::string&) {
      engine::Object& floor = rt.CreateObject("Floor");
      floor.SetLayer(kFloorLayer);
      floor.transform.SetPosition({0.0f, -0.5f, 0.0f});
      floor.AddComponent<engine::BoxCollider>().size = {40.0f, 1.0f, 40.0f};
      rt.CreateObject("TheGame").AddComponent<TheGame>();
      if (designer_objects) designer_objects();
      return true;
    });
  }

  // Loads the farm (again) and runs its first frame, so the saved objects are back.
  void LoadFarm() {
    ASSERT_TRUE(rt.LoadSceneNow(kScene));
    Frames(1);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt.Frame(kDt);
  }

  // ---- content
  ItemData& DroppableItem(const std::string& id, DurabilityType type = DurabilityType::None, float durability = 0.0f) {
    ItemData& item = content.Item(id, type, durability);
    item.item_prefab = Template("Drop");
    return item;
  }
  ConstructionData& Construct(const std::string& id, float durability = 0.0f,
                              const std::string& prefab = "Post") {
    content.Construction(id, durability > 0.0f ? DurabilityType::UsageTime : DurabilityType::None, durability);
    // The catalogue hands out read-only records; tests give theirs a template afterwards.
    auto& data = const_cast<ConstructionData&>(*ConstructionData::Get(id));
    data.construction_prefab = Template(prefab);
    return data;
  }
  engine::TemplateRef Template(const std::string& name) { return {name, templates.Find(name)}; }

  // ---- objects the designers place: an instance of the template with a fixed uid
  engine::Object& Placed(const std::string& name, glm::vec3 pos, const std::string& uid,
                         const std::function<void(engine::Object&)>& setup) {
    engine::Runtime::CreationBatch batch(rt);
    engine::Object* o = engine::Instantiate(name, pos, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    o->GetComponent<UniqueID>()->unique_id = uid;
    setup(*o);
    return *o;
  }
  Item& PlacedItem(const ItemData& data, glm::vec3 pos, const std::string& uid, int quantity = 1) {
    engine::Object& o = Placed("Drop", pos, uid, [&](engine::Object& obj) {
      Item* item = obj.GetComponent<Item>();
      item->data = &data;
      item->quantity = quantity;
    });
    return *o.GetComponent<Item>();
  }
  tw::Construction& PlacedConstruction(const ConstructionData& data, glm::vec3 pos, const std::string& uid) {
    engine::Object& o = Placed("Post", pos, uid,
                               [&](engine::Object& obj) { obj.GetComponent<tw::Construction>()->data = &data; });
    return *o.GetComponent<tw::Construction>();
  }
};

}  // namespace tw::test
