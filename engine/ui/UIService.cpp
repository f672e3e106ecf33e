/*
 * Canvases register themselves here, and two paths read that list. Drawing sorts it and walks each
 * outermost canvas's tree into one list of commands from an overlay callback. Input takes the
 * mouse and each touch through Hover, then Press or Release, once per frame. The position must be
 * set before Hover, which passes it to handlers, and Hover must precede Press and Release, which
 * take the hit object from the front of the hovered chain. Handlers may destroy objects, so Refs
 * are resolved again after they run.
 */
#include "engine/ui/UIService.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/render/RenderService.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIGraphic.h"
#include "engine/ui/UIPointerRelay.h"
#include "engine/ui/UITree.h"

namespace tw::engine {

// What the render overlay needs; it outlives neither the service nor the runtime's canvases.
struct UIService::Shared {
  // Raw pointers: a canvas has to leave through RemoveCanvas before it is destroyed.
  std::vector<UICanvas*> canvases;
  DrawList2D list;  // reused frame after frame
};

namespace {

// Takes the list by value, so registration order stays untouched and callers iterate over a copy.
// Canvases given as (sort_order, Sequence) (1,5), (0,9), (0,2) come out as (0,2), (0,9), (1,5),
// the last one on top.
std::vector<UICanvas*> Sorted(std::vector<UICanvas*> canvases) {
  std::stable_sort(canvases.begin(), canvases.end(), [](const UICanvas* a, const UICanvas* b) {
    if (a->sort_order != b->sort_order) return a->sort_order < b->sort_order;
    return a->Sequence() < b->Sequence();
  });
  return canvases;
}

// Walking the outer canvas already visits the inner one's objects, so accepting both would draw
// and hit them twice.
bool Drawn(const UICanvas& c) {
  // A canvas inside another one is part of the outer tree.
  return c.IsActiveAndEnabled() && !c.IsDestroying() && !c.object().IsDestroying() && UICanvas::Of(c.object()) == &c;
}

// Appends to the list without clearing it; the overlay clears its own before each frame.
void Build(const std::vector<UICanvas*>& canvases, DrawList2D& list, glm::ivec2 screen) {
  for (UICanvas* canvas : Sorted(canvases)) {
    if (!Drawn(*canvas)) continue;
    const float s = canvas->ScaleFactor(screen);
    UITree::Walk(*canvas, screen, [&](const UINode& node) {
      // Returning false drops the whole subtree, not just this node.
      if (node.alpha <= kInvisibleAlpha) return false;
      for (const auto& c : node.object->components()) {
        auto* g = dynamic_cast<const UIGraphic*>(c.get());
        if (!g || !g->IsEnabled()) continue;
        const Rect2 r = node.CanvasRect();
        UIDrawArgs args;
        // Layout is in canvas units and drawing in pixels: with a scale factor of 2, a rectangle
        // from x 100 to 200 is drawn from 200 to 400.
        args.rect = {r.min * s, r.max * s};
        args.pixels_per_unit = node.scale * s;
        args.alpha = node.alpha;
        g->Build(list, args);
      }
      return true;
    });
  }
}

UIPointerRelay* RelayOf(Object* o) {
  UIPointerRelay* r = o ? o->GetComponent<UIPointerRelay>() : nullptr;
  return r && r->IsActiveAndEnabled() ? r : nullptr;
}

UIButton* ButtonOf(Object* o) {
  UIButton* b = o ? o->GetComponent<UIButton>() : nullptr;
  return b && b->IsActiveAndEnabled() ? b : nullptr;
}

// Both callers rule out a null o first, so an entry whose object is gone cannot match.
bool Contains(const std::vector<Ref<Object>>& list, const Object* o) {
  return std::any_of(list.begin(), list.end(), [o](const Ref<Object>& r) { return r.Get() == o; });
}

}  // namespace

UIService::UIService(Runtime& runtime) : runtime_(runtime), shared_(std::make_shared<Shared>()) {}

UIService::~UIService() {
  // The render service may already be gone; its copy of the overlay holds only a weak handle.
  shared_.reset();
}

UIService& UIService::Of(Runtime& runtime) {
  if (auto* s = runtime.GetService<UIService>()) return *s;
  return runtime.AddService<UIService>(runtime);
}

UIService* UIService::Find() {
  Runtime* rt = Runtime::CurrentOrNull();
  return rt ? rt->GetService<UIService>() : nullptr;
}

// Does nothing until a render service exists, so it is called again from AddCanvas and from each
// frame's Update. An overlay_id_ of zero means not registered yet.
void UIService::EnsureOverlay() {
  if (overlay_id_) return;
  auto* render = runtime_.GetService<RenderService>();
  if (!render) return;
  // The callback captures this weak handle and not the service, so a call after the service is
  // gone fails to lock and draws nothing.
  std::weak_ptr<Shared> weak = shared_;
  overlay_id_ = render->AddOverlay([weak](Renderer& r) {
    auto shared = weak.lock();
    if (!shared) return;
    shared->list.Clear();
    Build(shared->canvases, shared->list, r.Frame().viewport);
    if (!shared->list.commands.empty()) r.DrawOverlay(shared->list);
  });
}

// Adding the same canvas twice keeps one entry; a second would draw it twice.
void UIService::AddCanvas(UICanvas& canvas) {
  if (std::find(shared_->canvases.begin(), shared_->canvases.end(), &canvas) == shared_->canvases.end())
    shared_->canvases.push_back(&canvas);
  EnsureOverlay();
}

void UIService::RemoveCanvas(UICanvas& canvas) { std::erase(shared_->canvases, &canvas); }

std::vector<UICanvas*> UIService::Canvases() const { return Sorted(shared_->canvases); }

void UIService::BuildDrawList(DrawList2D& list, glm::ivec2 screen) const { Build(shared_->canvases, list, screen); }

UIHit UIService::Raycast(glm::vec2 screen_point) const {
  const glm::ivec2 screen = UICanvas::ScreenSize();
  UIHit best;
  // Later canvases and later widgets draw on top: the last hit wins.
  for (UICanvas* canvas : Sorted(shared_->canvases)) {
    if (!Drawn(*canvas)) continue;
    // The inverse of the scaling in Build: with a factor of 2, the pixel (300, 100) is tested as
    // (150, 50) in canvas units.
    const glm::vec2 p = screen_point / canvas->ScaleFactor(screen);
    UITree::Walk(*canvas, screen, [&](const UINode& node) {
      // The walk goes on into the children, because a child group that ignores its parent groups
      // can block raycasts again.
      if (!node.blocks_raycasts || node.alpha <= kInvisibleAlpha) return true;
      for (const auto& c : node.object->components()) {
        auto* g = dynamic_cast<UIGraphic*>(c.get());
        if (!g || !g->IsEnabled() || !g->raycast_target) continue;
        if (node.CanvasRect().Contains(p)) best = {node.object, g, canvas};
        // An object's graphics share its rectangle, so the first one that takes raycasts decides
        // and the rest need no test.
        break;
      }
      return true;
    });
  }
  return best;
}

Object* UIService::FindHandler(Object* hit) {
  for (Object* o = hit; o; o = o->parent())
    if (RelayOf(o) || ButtonOf(o)) return o;
  return nullptr;
}

// The reference points into pointers_, and adding another pointer may move it. Use it up before
// the next call with a new id.
UIService::Pointer& UIService::PointerFor(int id) {
  for (Pointer& p : pointers_)
    if (p.id == id) return p;
  pointers_.push_back({});
  pointers_.back().id = id;
  return pointers_.back();
}

// Compares the new chain, from the hit object up to its root, with last frame's. Objects only in
// the old one get an exit, objects only in the new one an enter, so moving between two children of
// a panel sends the panel neither.
void UIService::Hover(Pointer& p, Object* hit) {
  std::vector<Ref<Object>> chain;
  for (Object* o = hit; o; o = o->parent()) chain.emplace_back(o);
  PointerEvent e{PointerButton::Left, p.position, p.id};
  const std::vector<Ref<Object>> old = std::move(p.hovered);
  // Stored before any handler runs, so the pointer already holds its new state during the
  // callbacks.
  p.hovered = chain;
  for (const Ref<Object>& r : old) {
    Object* o = r.Get();
    if (!o || Contains(chain, o)) continue;
    // Uses GetComponent and not ButtonOf, so a button disabled while hovered still loses the flag.
    if (UIButton* b = o->GetComponent<UIButton>()) b->hovered = false;
    if (UIPointerRelay* relay = RelayOf(o)) relay->onPointerExit.Invoke(e);
  }
  for (const Ref<Object>& r : chain) {
    Object* o = r.Get();
    if (!o || Contains(old, o)) continue;
    if (UIButton* b = ButtonOf(o)) b->hovered = true;
    if (UIPointerRelay* relay = RelayOf(o)) relay->onPointerEnter.Invoke(e);
  }
}

void UIService::Press(Pointer& p, PointerButton button) {
  Object* hit = p.hovered.empty() ? nullptr : p.hovered.front().Get();
  Object* target = FindHandler(hit);
  // A press over nothing is stored as null too, so its release sends no event.
  p.pressed[static_cast<size_t>(button)] = target;
  if (!target) return;
  PointerEvent e{button, p.position, p.id};
  if (UIButton* b = ButtonOf(target); b && button == PointerButton::Left && b->IsInteractable()) b->pressed = true;
  if (UIPointerRelay* relay = RelayOf(target)) relay->onPointerDown.Invoke(e);
}

// Sends the up event to whatever took the press, wherever the pointer is now, and then decides
// whether it was a click.
void UIService::Release(Pointer& p, PointerButton button) {
  Ref<Object> target = p.pressed[static_cast<size_t>(button)];
  // Cleared before the handlers run; the local copy of the Ref keeps track of the target from here
  // on.
  p.pressed[static_cast<size_t>(button)].Reset();
  Object* o = target.Get();
  if (!o) return;
  PointerEvent e{button, p.position, p.id};
  if (UIButton* b = o->GetComponent<UIButton>(); b && button == PointerButton::Left) b->pressed = false;
  if (UIPointerRelay* relay = RelayOf(o)) relay->onPointerUp.Invoke(e);
  // A click is a release over the object that took the press.
  Object* hit = p.hovered.empty() ? nullptr : p.hovered.front().Get();
  // The up handler may have destroyed the target or changed the tree, so both are looked up
  // afresh. Pressing a button's label and releasing on its icon still clicks, since both lead to
  // the same handler.
  if (!target || FindHandler(hit) != target.Get()) return;
  if (UIPointerRelay* relay = RelayOf(o)) relay->onPointerClick.Invoke(e);
  // The relay's click handler may destroy the object too, and o would then dangle.
  if (!target) return;
  if (UIButton* b = ButtonOf(o); b && button == PointerButton::Left) b->Click();
}

void UIService::Update() {
  const uint64_t frame = runtime_.time.frame_count;
  if (dispatched_frame_ == frame) return;
  // Marked before dispatching, so a handler that calls Update returns at once and cannot change
  // pointers_ under the loops below.
  dispatched_frame_ = frame;
  EnsureOverlay();
  Input* in = runtime_.GetService<Input>();
  if (!in) return;
  for (Pointer& p : pointers_) p.seen = false;

  // The mouse. A locked pointer steers the camera and points at no widget.
  {
    Pointer& m = PointerFor(-1);
    m.seen = true;
    m.position = in->PointerPosition();
    // An empty hit makes Hover send exits for all it was over, and a release while locked gives an
    // up without a click.
    const UIHit hit = in->IsPointerLocked() ? UIHit{} : Raycast(m.position);
    Hover(m, hit.object);
    for (int b = 0; b < 3; ++b) {
      const auto button = static_cast<PointerButton>(b);
      if (in->GetMouseButtonDown(b)) Press(m, button);
      if (in->GetMouseButtonUp(b)) Release(m, button);
    }
  }

  // Fingers: each is a pointer with the left button held from its first frame to its last,
  // and leaves whatever it was over when it lifts.
  std::vector<int> lifted;
  for (const Touch& t : in->Touches()) {
    Pointer& p = PointerFor(t.id);
    p.seen = true;
    p.position = t.position;
    Hover(p, Raycast(t.position).object);
    if (t.phase == TouchPhase::Began) Press(p, PointerButton::Left);
    if (t.phase == TouchPhase::Ended) {
      Release(p, PointerButton::Left);
      // Has to follow Release, which reads the hovered chain to recognise a click.
      Hover(p, nullptr);
      lifted.push_back(t.id);
    }
  }

  // A finger gone without an end (focus lost) lets go of what it held.
  for (Pointer& p : pointers_) {
    if (p.seen) continue;
    Release(p, PointerButton::Left);
    Hover(p, nullptr);
  }
  // Lifted and lost fingers are forgotten, so a reused id starts clean. This waits until the loops
  // are done because erasing would shift the elements they refer to.
  std::erase_if(pointers_, [&](const Pointer& p) {
    return !p.seen || std::find(lifted.begin(), lifted.end(), p.id) != lifted.end();
  });
}

}  // namespace tw::engine
