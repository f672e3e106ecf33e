#pragma once
// A headless world for the pointer controls: the input service, a camera looking down at a
// floor on layer 9 from behind and above, and the pointer controls, with every event written to
// a log. On demand, the first player's HUD in build mode and an interface widget.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>
#include <glm/glm.hpp>

#include "engine/assets/TemplateLibrary.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "game/content/ConstructionData.h"
#include "game/controls/PlayerControlsMouse.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerCharacterCraft.h"
#include "game/ui/PlayerUI.h"
#include "game/world/Selectable.h"

namespace tw::test {

class PointerFixture : public ::testing::Test {
 public:  // table cases reach in through a reference
  static constexpr float kDt = 0.02f;
  static constexpr int kFloorLayer = 9;

  PointerFixture() : input(rt.AddService<engine::Input>()) {
    engine::Object& cam = rt.CreateObject("Camera");
    cam.transform.SetPositionAndRotation({0, 8, -8}, engine::Transform::Euler({45, 0, 0}));
    camera = &cam.AddComponent<engine::Camera>();

    engine::Object& floor = rt.CreateObject("Floor");
    floor.SetLayer(kFloorLayer);
    auto& box = floor.AddComponent<engine::BoxCollider>();
    box.size = {60, 0.2f, 60};
    box.center = {0, -0.1f, 0};

    mouse = &rt.CreateObject("Pointer").AddComponent<PlayerControlsMouse>();
    mouse->onClick.Add([this](glm::vec3 p) { Log("click", p); });
    mouse->onClickFloor.Add([this](glm::vec3 p) { Log("floor", p); });
    mouse->onClickObject.Add([this](Selectable* s, glm::vec3 p) { Log("object " + s->object().name, p); });
    mouse->onRightClick.Add([this](glm::vec3 p) { Log("right", p); });
    mouse->onLongClick.Add([this](glm::vec3 p) { Log("long", p); });
    mouse->onHold.Add([this](glm::vec3 p) { Log("hold", p); });
    mouse->onRelease.Add([this](glm::vec3 p) { Log("release", p); });
  }
  // The first player and its HUD, the player in build mode with a post's preview.
  PlayerCharacterCraft& EnterBuildMode() {
    auto& library = rt.AddService<engine::TemplateLibrary>();
    const engine::ObjectTemplate& t = library.Add("Post", engine::Json::parse(R"({"name": "Post", "components": [
        {"component": "UniqueID"}, {"component": "Construction"}, {"component": "Buildable"},
        {"component": "BoxCollider", "size": [0.4, 1, 0.4], "center": [0, 0.5, 0]}]})"));
    post_.id = "post";
    post_.construction_prefab = engine::TemplateRef{"Post", &t};
    engine::Object* body = nullptr;
    {
      engine::Runtime::CreationBatch batch(rt);
      body = &rt.CreateObject("Player");
      body->AddComponent<PlayerCharacter>();
      body->AddComponent<PlayerCharacterCraft>();
    }
    // Switched off, the body neither falls nor walks to the clicks.
    body->GetComponent<PlayerCharacter>()->SetEnabled(false);
    rt.CreateObject("HUD").AddComponent<PlayerUI>();
    PlayerCharacterCraft& craft = *body->GetComponent<PlayerCharacterCraft>();
    craft.CraftConstructionBuildMode(&post_, false);
    EXPECT_TRUE(craft.IsBuildMode());
    return craft;
  }

  // An interface widget that takes the pointer, `size` canvas units in the top-right corner of
  // a 1280x720 canvas.
  void CornerWidget(glm::vec2 size) {
    engine::Object& canvas = rt.CreateObject("Canvas");
    canvas.AddComponent<engine::UICanvas>();
    engine::Object& w = rt.CreateObject("Button", &canvas);
    auto& r = w.AddComponent<engine::UIRect>();
    r.anchor_min = r.anchor_max = r.pivot = {1, 0};
    r.size_delta = size;
    w.AddComponent<engine::UIImage>();
  }

  void Frame() { rt.Frame(kDt); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }

  // Where a world point shows on the screen, in window pixels.
  glm::vec2 PixelOf(glm::vec3 world) const { return glm::vec2(camera->WorldToScreenPoint(world)); }

  void MouseDown(glm::vec2 at, int button = 0) { input.Apply(engine::InputEvent::Mouse(button, true, at)); }
  void MouseUp(glm::vec2 at, int button = 0) { input.Apply(engine::InputEvent::Mouse(button, false, at)); }
  void ClickAt(glm::vec2 at) {
    MouseDown(at);
    Frame();
    MouseUp(at);
    Frame();
  }

  // A box collider of `size` at `pos`; with `select` a Selectable on the same object.
  engine::Object& Box(const std::string& name, glm::vec3 pos, glm::vec3 size = glm::vec3(1.0f), bool select = true,
                      int layer = 0) {
    engine::Object& o = rt.CreateObject(name);
    o.SetLayer(layer);
    o.transform.SetPosition(pos);
    o.AddComponent<engine::BoxCollider>().size = size;
    if (select) o.AddComponent<Selectable>();
    return o;
  }

  void Log(const std::string& what, glm::vec3 p) {
    events.push_back(what);
    points.push_back(p);
  }
  std::string Events() const {
    std::string s;
    for (const auto& e : events) s += (s.empty() ? "" : ", ") + e;
    return s;
  }
  void ClearLog() {
    events.clear();
    points.clear();
  }

  engine::Runtime rt;
  engine::Input& input;
  engine::Camera* camera = nullptr;
  PlayerControlsMouse* mouse = nullptr;
  std::vector<std::string> events;
  std::vector<glm::vec3> points;

 private:
  ConstructionData post_;
};

inline std::string Vec(glm::vec3 v) { return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z); }

}  // namespace tw::test
