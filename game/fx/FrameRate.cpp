/*
 * Shows a smoothed frame time as text drawn by a render overlay. OnFrame updates the average, and
 * the callback registered in OnStart formats it and builds one textured quad per visible glyph
 * each time it is called.
 */
#include "game/fx/FrameRate.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Runtime.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/RenderService.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UICanvas.h"

namespace tw {

TW_REGISTER_COMPONENT(FrameRate, 0)

std::string FrameRate::Text(float delta_time) {
  const float ms = delta_time * 1000.0f;
  const float fps = delta_time > 0.0f ? 1.0f / delta_time : 0.0f;
  return fmt::format("{:.1f} ms ({:.0f} fps)", ms, fps);
}

void FrameRate::OnStart() {
  const glm::ivec2 screen = engine::UICanvas::ScreenSize();
  // Two percent of the height in whole pixels: 1080 gives 2160 / 100 = 21.
  style.font_size = screen.y * 2 / 100;
  engine::RenderService* rs = runtime().GetService<engine::RenderService>();
  if (!rs) return;
  overlay_ = rs->AddOverlay([this](engine::Renderer& r) {
    engine::Font* font = engine::Font::Default();
    if (!font || style.font_size < engine::Font::kMinPixelSize) return;
    engine::DrawList2D list;
    const int px = style.font_size;
    const float baseline = std::round(font->Metrics(px).ascent);
    float x = 0.0f;
    for (uint32_t cp : engine::TextLayout::Decode(Text(deltaTime))) {
      const engine::Font::Glyph& g = font->GetGlyph(cp, px);
      // A glyph without pixels, such as a space, adds no quad but still advances x.
      if (g.size.x > 0) {
        const glm::vec2 min(std::round(x) + static_cast<float>(g.offset.x), baseline + static_cast<float>(g.offset.y));
        list.AddRect(min, min + glm::vec2(g.size), style.color.vec(), font->Atlas(), g.uv_min, g.uv_max);
      }
      x += g.advance;
    }
    r.DrawOverlay(list);
  });
}

// Starting from 0 with steady 16.7 ms frames, it reads 1.67, then about 3.17, and passes 90% after
// 22 frames.
void FrameRate::OnFrame() { deltaTime += (runtime().time.unscaled_delta_time - deltaTime) * kSmoothing; }

void FrameRate::OnDestroy() {
  // Zero means no overlay was added. Otherwise it must go, since its callback captures this.
  if (overlay_ == 0) return;
  if (engine::RenderService* rs = runtime().GetService<engine::RenderService>()) rs->RemoveOverlay(overlay_);
}

}  // namespace tw
