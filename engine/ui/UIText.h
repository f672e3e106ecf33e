#pragma once
// A text in a rectangle: DejaVu Sans (or the font named), font_size canvas units to the em,
// aligned in the rectangle on both axes, wrapped at its width unless wrap is off. Glyphs are
// made at the pixel size they are shown at and placed on whole pixels. A shadow colour with
// some opacity draws the text once more, offset, below itself: readable over any scenery.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/assets/Enum.h"
#include "engine/ui/Font.h"
#include "engine/ui/UIGraphic.h"

namespace tw::engine {

enum class HorizontalAlign { Left, Center, Right };
TW_ENUM(HorizontalAlign, Left, Center, Right)

enum class VerticalAlign { Top, Middle, Bottom };
TW_ENUM(VerticalAlign, Top, Middle, Bottom)

class UIText : public UIGraphic {
 public:
  UIText() { raycast_target = false; }

  std::string text;
  Media<Font> font;  // none: the default face
  bool bold = false;
  float font_size = 24.0f;
  HorizontalAlign h_align = HorizontalAlign::Left;
  VerticalAlign v_align = VerticalAlign::Top;
  bool wrap = true;
  float line_spacing = 1.0f;
  Color shadow_color{0.0f, 0.0f, 0.0f, 0.0f};
  glm::vec2 shadow_offset{1.0f, 1.5f};  // canvas units, down and to the right

  void SetText(std::string value) { text = std::move(value); }
  Font* GetFont() const;
  // The pixel size glyphs are made at for this many screen pixels per unit.
  int PixelSize(float pixels_per_unit) const;

  void Build(DrawList2D& list, const UIDrawArgs& args) const override;

  template <class F>
  static void Describe(F& f) {
    UIGraphic::Describe(f);
    f.Field("text", &UIText::text)
        .Field("font", &UIText::font)
        .Field("bold", &UIText::bold)
        .Field("font_size", &UIText::font_size, {1, 512})
        .Field("h_align", &UIText::h_align)
        .Field("v_align", &UIText::v_align)
        .Field("wrap", &UIText::wrap)
        .Field("line_spacing", &UIText::line_spacing, {0.1, 10})
        .Field("shadow_color", &UIText::shadow_color)
        .Field("shadow_offset", &UIText::shadow_offset, {-1000, 1000});
  }

 protected:
  // One line of glyphs from the pen on the baseline, kerned; the pen after the last one.
  static float DrawGlyphs(DrawList2D& list, Font& font, int pixel_size, const std::vector<uint32_t>& codepoints,
                          glm::vec2 pen, glm::vec4 color);
};

}  // namespace tw::engine
