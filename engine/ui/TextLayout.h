#pragma once
// Breaks a UTF-8 text into lines for a font at a pixel size: at line feeds, and (when a width
// is given) greedily between words, a word wider than the line being broken between letters.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tw::engine {

class Font;

struct TextLine {
  std::vector<uint32_t> codepoints;
  float width = 0.0f;  // pixels, kerning included
};

class TextLayout {
 public:
  // Malformed bytes read as U+FFFD, one per bad byte.
  static std::vector<uint32_t> Decode(std::string_view utf8);
  // max_width <= 0: no wrapping.
  static std::vector<TextLine> Break(Font& font, int pixel_size, std::string_view text, float max_width);
  static float Width(Font& font, int pixel_size, const std::vector<uint32_t>& codepoints);
};

}  // namespace tw::engine
