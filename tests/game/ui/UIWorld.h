#pragma once
// A headless world for the interface framework: input, a 1280x720 canvas, save files in
// memory, and slot panels made in code as rows of 50x50 slots, 60 apart, from the canvas's
// top-left corner (slot i of a row is under the point (i * 60 + 25, row_y + 25)).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIPointerRelay.h"
#include "engine/ui/UIRect.h"
#include "game/controls/PlayerControls.h"
#include "game/core/PlayerData.h"
#include "game/ui/UISlotPanel.h"
#include "tests/game/core/MemorySaveFiles.h"

namespace tw::test {

class UIWorld : public ::testing::Test {
 protected:
  UIWorld() : input(rt.AddService<engine::Input>()) {
    PlayerData::Unload();
    canvas = &rt.CreateObject("Canvas").AddComponent<engine::UICanvas>();
    canvas->match_width_or_height = 1.0f;
  }
  ~UIWorld() override { PlayerData::Unload(); }

  // A row of slots at height y under a new panel of type P.
  template <class P = UISlotPanel>
  P& Panel(const std::string& name, int count, float y = 0.0f, engine::Object* parent = nullptr) {
    engine::Runtime::CreationBatch batch(rt);
    engine::Object& o = rt.CreateObject(name, parent ? parent : &canvas->object());
    auto& r = o.AddComponent<engine::UIRect>();
    r.Stretch();
    std::vector<engine::Ref<UISlot>> slots;
    for (int i = 0; i < count; ++i) {
      engine::Object& s = rt.CreateObject(name + "/" + std::to_string(i), &o);
      auto& sr = s.AddComponent<engine::UIRect>();
      sr.anchor_min = sr.anchor_max = sr.pivot = {0.0f, 0.0f};
      sr.anchored_position = {static_cast<float>(i) * 60.0f, y};
      sr.size_delta = {50.0f, 50.0f};
      s.AddComponent<engine::UIImage>();
      s.AddComponent<engine::UIPointerRelay>();
      slots.emplace_back(&s.AddComponent<UISlot>());
    }
    P& panel = o.AddComponent<P>();
    panel.slots = slots;
    return panel;
  }
  static glm::vec2 SlotPoint(int i, float y = 0.0f) { return {static_cast<float>(i) * 60.0f + 25.0f, y + 25.0f}; }

  PlayerControls& Controls(bool gamepad) {
    auto& c = rt.CreateObject("Controls").AddComponent<PlayerControls>();
    c.gamepad_controls = gamepad;
    return c;
  }

  void Screen(glm::ivec2 size) { input.SetScreenSize(size); }
  void Frame(float dt = 0.02f) { rt.Frame(dt); }
  void Frames(int n, float dt = 0.02f) {
    for (int i = 0; i < n; ++i) Frame(dt);
  }
  void Tap(engine::KeyCode key) {
    input.PressKey(key);
    Frame();
    input.ReleaseKey(key);
  }
  void Press(int button, glm::vec2 at) {
    input.MovePointer(at);
    input.SetMouseButton(button, true);
    Frame();
  }
  void Release(int button) {
    input.SetMouseButton(button, false);
    Frame();
  }

  MemorySaveFiles saves;
  engine::Runtime rt;
  engine::Input& input;
  engine::UICanvas* canvas = nullptr;
};

// Counts the events of a slot or panel event list.
struct Counter {
  int count = 0;
  UISlot* last = nullptr;
  void Listen(engine::Event<UISlot*>& ev) {
    ev.Add([this](UISlot* s) {
      ++count;
      last = s;
    });
  }
};

}  // namespace tw::test
