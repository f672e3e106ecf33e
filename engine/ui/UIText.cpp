/*
 * Turns a string into glyph rectangles: the text is broken into lines, the lines are placed as one
 * block in the rectangle, and each line goes through DrawGlyphs, first for the shadow and then for
 * the text. All of it works in screen pixels, already scaled by the caller. UITextInput does its
 * own layout but shares the font choice, pixel size and glyph drawing.
 */
#include "engine/ui/UIText.h"

#include <cmath>

#include "engine/render/DrawList2D.h"
#include "engine/ui/TextLayout.h"

namespace tw::engine {

TW_REGISTER_COMPONENT(UIText, 0)

Font* UIText::GetFont() const { return font ? font.get() : Font::Default(bold); }

// Rounds to a whole size: 24 units at 1.5 pixels per unit give 36. A negative font_size counts as
// 0.
int UIText::PixelSize(float pixels_per_unit) const {
  return static_cast<int>(std::lround(std::max(font_size, 0.0f) * pixels_per_unit));
}

void UIText::Build(DrawList2D& list, const UIDrawArgs& args) const {
  if (text.empty()) return;
  const glm::vec4 color = DrawColor(args.alpha);
  if (color.a <= 0.0f) return;
  Font* f = GetFont();
  if (!f) return;
  const int px = PixelSize(args.pixels_per_unit.y);
  if (px < Font::kMinPixelSize) return;
  const Rect2& r = args.rect;
  const float width = r.Size().x;
  // A width of 0 stands for no wrapping, so a rectangle with no width passes 1 instead.
  const std::vector<TextLine> lines = TextLayout::Break(*f, px, text, wrap ? std::max(width, 1.0f) : 0.0f);
  const Font::LineMetrics m = f->Metrics(px);
  const float line_h = m.Height() * line_spacing;
  // Spacing counts between lines only: three lines with line_h 30, ascent 22 and descent 6 make 60
  // + 28 = 88. At least one line is needed, as size() - 1 is unsigned.
  const float block = line_h * static_cast<float>(lines.size() - 1) + m.ascent + m.descent;
  float top = r.min.y;
  if (v_align == VerticalAlign::Middle) top = r.Center().y - block * 0.5f;
  if (v_align == VerticalAlign::Bottom) top = r.max.y - block;

  glm::vec4 shadow = shadow_color.vec();
  shadow.a *= args.alpha * tint.a;
  const glm::vec2 shadow_px = glm::round(shadow_offset * args.pixels_per_unit);
  // Starts at the second pass when the shadow is fully transparent.
  for (int pass = shadow.a > 0.0f ? 0 : 1; pass < 2; ++pass) {
    const glm::vec4 c = pass == 0 ? shadow : color;
    const glm::vec2 shift = pass == 0 ? shadow_px : glm::vec2(0.0f);
    for (size_t li = 0; li < lines.size(); ++li) {
      const TextLine& line = lines[li];
      float x = r.min.x;
      if (h_align == HorizontalAlign::Center) x = r.Center().x - line.width * 0.5f;
      if (h_align == HorizontalAlign::Right) x = r.max.x - line.width;
      const float baseline = std::round(top + m.ascent + line_h * static_cast<float>(li)) + shift.y;
      DrawGlyphs(list, *f, px, line.codepoints, glm::vec2(std::round(x) + shift.x, baseline), c);
    }
  }
}

float UIText::DrawGlyphs(DrawList2D& list, Font& font, int px, const std::vector<uint32_t>& cps, glm::vec2 pen,
                         glm::vec4 color) {
  const Texture* atlas = font.Atlas();
  float x = pen.x;
  for (size_t i = 0; i < cps.size(); ++i) {
    const Font::Glyph g = font.GetGlyph(cps[i], px);
    if (g.size.x > 0) {
      // Only the drawn position is rounded while x keeps its fraction, so rounding errors do not
      // add up along the line: advances of 7.4 would put glyphs at 0, 7 and 15.
      const glm::vec2 min(std::round(x) + static_cast<float>(g.offset.x), pen.y + static_cast<float>(g.offset.y));
      list.AddRect(min, min + glm::vec2(g.size), color, atlas, g.uv_min, g.uv_max);
    }
    x += g.advance;
    if (i + 1 < cps.size()) x += font.Kerning(cps[i], cps[i + 1], px);
  }
  return x;
}

}  // namespace tw::engine
