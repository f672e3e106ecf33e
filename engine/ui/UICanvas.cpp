/*
 * Maps between screen pixels and canvas units and ties each canvas to the UI service. The scale is
 * worked out afresh from the current screen size on each call, so a resize needs no notification.
 * The interface scale is one value shared by all canvases. Activation adds the canvas to the
 * service, and its frame callback drives the service's update.
 */
#include "engine/ui/UICanvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/render/RenderService.h"
#include "engine/ui/UIService.h"

namespace tw::engine {

// Before every other component: pointer events reach the widgets before anyone reads them.
TW_REGISTER_COMPONENT(UICanvas, -2000)

namespace {
float g_interface_scale = 1.0f;
}  // namespace

void UICanvas::SetInterfaceScale(float scale) {
  // Clamping would let NaN through, so non-finite input falls back to 1.
  g_interface_scale = std::isfinite(scale) ? std::clamp(scale, kMinInterfaceScale, kMaxInterfaceScale) : 1.0f;
}

float UICanvas::InterfaceScale() { return g_interface_scale; }

float UICanvas::ScaleFactor(glm::ivec2 screen) const {
  const glm::vec2 ref = glm::max(reference_resolution, glm::vec2(1.0f));
  const float sx = std::max(static_cast<float>(screen.x), 1.0f) / ref.x;
  const float sy = std::max(static_cast<float>(screen.y), 1.0f) / ref.y;
  const float m = std::clamp(match_width_or_height, 0.0f, 1.0f);
  // Averaging the logarithms gives a geometric blend: at 2560x720 for a 1280x720 layout the ratios
  // are 2 and 1, and a match of 0.5 gives about 1.41. The floors of 1 above keep both logarithms
  // finite.
  return std::exp2(std::log2(sx) * (1.0f - m) + std::log2(sy) * m) * g_interface_scale;
}

glm::vec2 UICanvas::CanvasSize() const {
  const glm::ivec2 screen = ScreenSize();
  return glm::vec2(screen) / ScaleFactor(screen);
}

glm::vec2 UICanvas::ScreenToCanvas(glm::vec2 screen_point) const { return screen_point / ScaleFactor(); }

glm::vec2 UICanvas::CanvasToScreen(glm::vec2 canvas_point) const { return canvas_point * ScaleFactor(); }

glm::ivec2 UICanvas::ScreenSize() {
  if (Runtime* rt = Runtime::CurrentOrNull()) {
    if (auto* render = rt->GetService<RenderService>()) return render->Viewport();
    if (auto* input = rt->GetService<Input>()) return input->ScreenSize();
  }
  return {1280, 720};
}

UICanvas* UICanvas::Of(const Object& object) {
  UICanvas* found = nullptr;
  // The walk goes on past the first canvas found, so the outermost wins; the result is null when
  // there is none.
  for (const Transform* t = &object.transform; t; t = t->parent())
    if (auto* c = t->object().GetComponent<UICanvas>()) found = c;
  return found;
}

void UICanvas::OnActivate() { UIService::Of(runtime()).AddCanvas(*this); }

void UICanvas::OnDeactivate() {
  // Unlike OnActivate, this accepts a runtime that no longer has the service.
  if (auto* ui = runtime().GetService<UIService>()) ui->RemoveCanvas(*this);
}

void UICanvas::OnFrame() { UIService::Of(runtime()).Update(); }

void UICanvas::OnDestroy() {
  // OnDeactivate may have removed this canvas already, so RemoveCanvas has to accept one it
  // doesn't hold.
  if (auto* ui = runtime().GetService<UIService>()) ui->RemoveCanvas(*this);
}

}  // namespace tw::engine
