/*
 * Draws a virtual joystick over the rendered scene on touch screens. OnCreate registers a render
 * overlay, OnFrame updates opacity, anchor and knob offset in canvas units, and the overlay
 * callback turns those fields into pixel triangles through BuildDrawList. OnDestroy takes the
 * overlay away again by its id. Shapes are plain coloured triangles whose edges are softened by
 * letting vertex alpha run to zero.
 */
#include "game/controls/JoystickMobile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/RenderService.h"
#include "game/controls/PlayerControlsMouse.h"
#include "game/core/TheGame.h"
#include "game/ui/PlayerUI.h"

namespace tw {

using engine::DrawList2D;
using engine::Vertex2D;

TW_REGISTER_COMPONENT(JoystickMobile, 100)

namespace {

// Corners per circle, 7.5 degrees apart.
constexpr int kSegments = 48;
constexpr float kFeather = 1.25f;  // pixels over which an edge fades out, so circles look smooth

glm::vec4 Faded(const engine::Color& c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

// Concentric circles of vertices, each with its own colour, joined into bands.
void AddBands(DrawList2D& list, glm::vec2 center, const std::vector<std::pair<float, glm::vec4>>& circles) {
  std::vector<Vertex2D> verts;
  std::vector<uint32_t> indices;
  verts.reserve(circles.size() * kSegments);
  for (const auto& [radius, color] : circles)
    for (int i = 0; i < kSegments; ++i) {
      const float a = glm::two_pi<float>() * static_cast<float>(i) / kSegments;
      // A thin or small ring can ask for an inner radius below zero once the feather is
      // subtracted; clamping keeps its points from flipping to the far side.
      verts.push_back({center + glm::vec2(std::cos(a), std::sin(a)) * std::max(radius, 0.0f), {0, 0}, color});
    }
  // Written as c + 1 < size because the size is unsigned: size - 1 would wrap round on an empty
  // list.
  for (uint32_t c = 0; c + 1 < circles.size(); ++c)
    for (uint32_t i = 0; i < kSegments; ++i) {
      // The last segment joins back to the first. For c = 0 and i = 47, j is 0 and the quad uses
      // vertices 47, 0, 48 and 95.
      const uint32_t j = (i + 1) % kSegments;
      const uint32_t a = c * kSegments + i, b = c * kSegments + j;
      const uint32_t d = (c + 1) * kSegments + i, e = (c + 1) * kSegments + j;
      indices.insert(indices.end(), {a, b, e, a, e, d});
    }
  list.AddTriangles(verts, indices);
}

// A fan around vertex 0 fills the disc, then a band 1.25 pixels wide outside the radius fades its
// edge.
void AddDisc(DrawList2D& list, glm::vec2 center, float radius, glm::vec4 color) {
  std::vector<Vertex2D> verts{{center, {0, 0}, color}};
  std::vector<uint32_t> indices;
  for (uint32_t i = 0; i < kSegments; ++i) {
    const float a = glm::two_pi<float>() * static_cast<float>(i) / kSegments;
    verts.push_back({center + glm::vec2(std::cos(a), std::sin(a)) * radius, {0, 0}, color});
    indices.insert(indices.end(), {0u, 1 + i, 1 + (i + 1) % kSegments});
  }
  list.AddTriangles(verts, indices);
  glm::vec4 clear = color;
  clear.a = 0.0f;
  AddBands(list, center, {{radius, color}, {radius + kFeather, clear}});
}

// Solid between inner and outer, with a fading band on either side, so the ring covers slightly
// more than its nominal width.
void AddRing(DrawList2D& list, glm::vec2 center, float inner, float outer, glm::vec4 color) {
  glm::vec4 clear = color;
  clear.a = 0.0f;
  AddBands(list, center, {{inner - kFeather, clear}, {inner, color}, {outer, color}, {outer + kFeather, clear}});
}

}  // namespace

void JoystickMobile::OnCreate() {
  canvas.alpha = 0.0f;
  rect.size = ring_size;
  pin.size = pin_size;
  // Only a touch screen needs a joystick drawn.
  if (!TheGame::IsMobile()) {
    SetEnabled(false);
    return;
  }
  if (engine::RenderService* render = engine::RenderService::Find()) {
    // The callback tests this reference on each draw, so a call that comes when the component is
    // gone or disabled draws nothing.
    engine::Ref<JoystickMobile> self(this);
    overlay_id_ = render->AddOverlay([self](engine::Renderer& r) {
      if (!self || !self->IsActiveAndEnabled()) return;
      DrawList2D list;
      self->BuildDrawList(list);
      if (!list.vertices.empty()) r.DrawOverlay(list);
    });
  }
}

void JoystickMobile::OnDestroy() {
  // Zero means no overlay was registered, as on a screen that isn't mobile.
  if (overlay_id_ == 0) return;
  if (engine::RenderService* render = runtime().GetService<engine::RenderService>()) render->RemoveOverlay(overlay_id_);
  overlay_id_ = 0;
}

void JoystickMobile::OnFrame() {
  const PlayerControlsMouse* pointer = PlayerControlsMouse::Get();
  const PlayerUI* hud = PlayerUI::GetFirst();
  const bool show = pointer && pointer->IsJoystickActive() && !(hud && hud->IsBuildMode());
  const float step = kFadeRate * runtime().time.delta_time;
  const float target = show ? 1.0f : 0.0f;
  // Moves towards the target without overshooting. At 60 frames per second a step is about 0.067,
  // so a full fade takes 15 frames.
  canvas.alpha = canvas.alpha < target ? std::min(canvas.alpha + step, target) : std::max(canvas.alpha - step, target);

  rect.size = ring_size;
  pin.size = pin_size;
  // Without pointer controls the last position stays, so the widget fades out where it was.
  if (!pointer) return;
  rect.position = pointer->GetJoystickPos() * CanvasScale();
  // The joystick's y points up the screen, canvas y points down.
  const glm::vec2 dir = pointer->GetJoystickDir();
  pin.position = glm::vec2(dir.x, -dir.y) * kPinTravel;
}

float JoystickMobile::CanvasScale() const {
  const engine::Input* in = engine::Input::Find();
  const float height = in ? static_cast<float>(in->ScreenSize().y) : static_cast<float>(engine::Input::kVirtualScreen.y);
  // Canvas units per pixel: a screen 1440 pixels tall gives 720 / 1440 = 0.5. The floor of 1
  // avoids dividing by a zero height.
  return reference_height / std::max(height, 1.0f);
}

void JoystickMobile::BuildDrawList(DrawList2D& list) const {
  if (canvas.alpha <= 0.0f) return;
  // The overlay draws in the renderer's viewport, which may have more pixels than the input's
  // screen on a high-density display.
  const engine::Input* in = engine::Input::Find();
  const engine::RenderService* render = engine::RenderService::Find();
  const glm::vec2 screen = in ? glm::vec2(in->ScreenSize()) : glm::vec2(engine::Input::kVirtualScreen);
  const glm::vec2 viewport = render ? glm::vec2(render->Viewport()) : screen;
  // The inverse scale, taken from the viewport: 1440 pixels for 720 units gives 2, so a ring of
  // size 150 has a radius of 150 pixels.
  const float to_pixels = viewport.y / std::max(reference_height, 1.0f);

  const glm::vec2 center = rect.position * to_pixels;
  const float ring_radius = rect.size * 0.5f * to_pixels;
  const float ring_width = std::max(2.0f, ring_radius * 0.05f);
  const float a = canvas.alpha;
  // The disc ends under the middle of the ring's stroke, so no gap shows between their soft edges.
  AddDisc(list, center, ring_radius - ring_width * 0.5f, Faded(base_color, a));
  AddRing(list, center, ring_radius - ring_width, ring_radius, Faded(ring_color, a));

  const glm::vec2 knob = center + pin.position * to_pixels;
  const float knob_radius = pin.size * 0.5f * to_pixels;
  // A slightly larger, lowered dark disc acts as the knob's shadow; it must be added before the
  // knob to lie beneath it.
  AddDisc(list, knob + glm::vec2(0.0f, knob_radius * 0.08f), knob_radius * 1.06f, glm::vec4(0.0f, 0.0f, 0.0f, 0.25f * a));
  AddDisc(list, knob, knob_radius, Faded(pin_color, a));
  AddRing(list, knob, knob_radius * 0.62f, knob_radius * 0.62f + std::max(1.5f, knob_radius * 0.05f),
          glm::vec4(0.55f, 0.55f, 0.52f, 0.35f * a));
}

}  // namespace tw
