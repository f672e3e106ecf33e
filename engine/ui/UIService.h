#pragma once
// The interface layer of a runtime: it knows every canvas, draws them all over the 3D view in
// one overlay pass (one list of triangles, batched by texture), turns the pointer and touches
// into widget events, and answers which widget is under a screen point.
//
// Pointer events are dispatched once per frame, when the first canvas runs (canvases run before
// every other component), so the widgets have heard this frame's presses before any game code
// reads the devices.
#include <array>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Service.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/PointerEvent.h"

namespace tw::engine {

class Object;
class Renderer;
class Runtime;
class UICanvas;
class UIGraphic;

struct UIHit {
  Object* object = nullptr;
  UIGraphic* graphic = nullptr;
  UICanvas* canvas = nullptr;
  explicit operator bool() const { return object != nullptr; }
};

class UIService : public Service {
 public:
  explicit UIService(Runtime& runtime);
  ~UIService() override;
  UIService(const UIService&) = delete;
  UIService& operator=(const UIService&) = delete;

  // The runtime's service, made on first use.
  static UIService& Of(Runtime& runtime);
  // The current runtime's service, or null when no canvas was ever made.
  static UIService* Find();

  void AddCanvas(UICanvas& canvas);
  void RemoveCanvas(UICanvas& canvas);
  // In drawing order.
  std::vector<UICanvas*> Canvases() const;

  // The topmost widget under a screen point that takes the pointer: active, raycast_target
  // set, visible through its groups and not in a group that lets the pointer through.
  UIHit Raycast(glm::vec2 screen_point) const;
  bool IsPointerOverUI(glm::vec2 screen_point) const { return static_cast<bool>(Raycast(screen_point)); }

  // The nearest object at or above `hit` (up to its canvas) with a relay or a button.
  static Object* FindHandler(Object* hit);

  // Dispatches this frame's pointer events; later calls in the same frame do nothing.
  void Update();
  // Everything the canvases draw on a screen of that size.
  void BuildDrawList(DrawList2D& list, glm::ivec2 screen) const;

 private:
  struct Pointer {
    int id = -1;
    bool seen = false;
    glm::vec2 position{0.0f};
    std::vector<Ref<Object>> hovered;  // the object under the pointer and its parents
    std::array<Ref<Object>, 3> pressed;
  };
  struct Shared;

  void EnsureOverlay();
  void Hover(Pointer& p, Object* hit);
  void Press(Pointer& p, PointerButton button);
  void Release(Pointer& p, PointerButton button);
  Pointer& PointerFor(int id);

  Runtime& runtime_;
  std::shared_ptr<Shared> shared_;
  std::vector<Pointer> pointers_;
  uint64_t dispatched_frame_ = ~0ull;
  int overlay_id_ = 0;
};

}  // namespace tw::engine
