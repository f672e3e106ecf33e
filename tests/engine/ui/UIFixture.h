/*
 * Gives interface tests a small scene to build, lay out and draw. Widgets hang under a given
 * parent or, without one, directly under the canvas, and take their rectangle from a Box. After
 * the screen size is set, Draw collects the draw list on the spot, while Frame steps the whole
 * runtime instead.
 */
#pragma once
// A headless runtime with the input service and one canvas made for 1280x720, on a screen of
// any size; widgets are made in code with their rectangles.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIService.h"

namespace tw::engine::test {

class UIFixture : public ::testing::Test {
 protected:
  // Members are built in the order they are declared, so rt has to stay above input, which refers
  // to a service inside it.
  UIFixture() : input(rt.AddService<Input>()) {
    canvas = &rt.CreateObject("Canvas").AddComponent<UICanvas>();
    // 1 scales by height alone: 1920x1080 gives 1080 / 720 = 1.5.
    canvas->match_width_or_height = 1.0f;
  }

  struct Box {
    // The defaults describe a 100 by 100 box centred on its parent.
    glm::vec2 anchor_min{0.5f}, anchor_max{0.5f}, pivot{0.5f}, position{0.0f}, size{100.0f};
  };
  Object& Widget(const std::string& name, Object* parent, const Box& box) {
    Object& o = rt.CreateObject(name, parent ? parent : &canvas->object());
    auto& r = o.AddComponent<UIRect>();
    r.anchor_min = box.anchor_min;
    r.anchor_max = box.anchor_max;
    r.pivot = box.pivot;
    r.anchored_position = box.position;
    r.size_delta = box.size;
    return o;
  }
  UIImage& Image(const std::string& name, Object* parent, const Box& box) {
    return Widget(name, parent, box).AddComponent<UIImage>();
  }

  void Screen(int w, int h) { input.SetScreenSize({w, h}); }
  void Frame() { rt.Frame(0.02f); }
  DrawList2D Draw() {
    DrawList2D list;
    UIService::Of(rt).BuildDrawList(list, UICanvas::ScreenSize());
    return list;
  }

  Runtime rt;
  Input& input;
  UICanvas* canvas = nullptr;
};

// Both corners must match within eps on each axis. A NaN fails too, as it is never less than eps.
inline ::testing::AssertionResult RectNear(const Rect2& got, const Rect2& want, float eps = 1e-3f) {
  if (glm::all(glm::lessThan(glm::abs(got.min - want.min), glm::vec2(eps))) &&
      glm::all(glm::lessThan(glm::abs(got.max - want.max), glm::vec2(eps))))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << got.min.x << ", " << got.min.y << ")-(" << got.max.x << ", "
                                       << got.max.y << "), want (" << want.min.x << ", " << want.min.y << ")-("
                                       << want.max.x << ", " << want.max.y << ")";
}

}  // namespace tw::engine::test
