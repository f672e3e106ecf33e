#pragma once
// A TrueType face (stb_truetype) with a glyph atlas. Glyphs are rasterised on first use at the
// exact pixel size they are shown at, so text stays sharp at any screen size; one Alpha8
// texture holds every size used. Fonts are media: a "font" field names a .ttf path (absolute, or
// under data/media); the interface's default is DejaVu Sans.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/Texture.h"

namespace tw::engine {

class Font {
 public:
  static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* kDefaultBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  static constexpr int kMinPixelSize = 4;
  static constexpr int kMaxPixelSize = 256;

  struct Glyph {
    glm::vec2 uv_min{0.0f}, uv_max{0.0f};
    glm::ivec2 size{0};    // bitmap pixels; 0 for blanks
    glm::ivec2 offset{0};  // from the pen on the baseline to the bitmap's top-left
    float advance = 0.0f;  // pixels
  };
  struct LineMetrics {
    float ascent = 0.0f;   // pixels above the baseline
    float descent = 0.0f;  // pixels below it (positive)
    float line_gap = 0.0f;
    float Height() const { return ascent + descent + line_gap; }
  };

  // Null (and the reason) when the file cannot be read or is no font.
  static std::shared_ptr<Font> Load(const std::filesystem::path& path, std::string* error = nullptr);
  // DejaVu Sans (or its bold cut); null when the font package is missing, which is logged once.
  static Font* Default(bool bold = false);

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const Glyph& GetGlyph(uint32_t codepoint, int pixel_size);
  float Kerning(uint32_t left, uint32_t right, int pixel_size) const;
  LineMetrics Metrics(int pixel_size) const;
  // The atlas; its pixels change (and MarkChanged is called) as glyphs are added.
  const Texture* Atlas() const { return atlas_.get(); }
  size_t GlyphCount() const { return glyphs_.size(); }

 private:
  Font();
  bool Pack(glm::ivec2 size, glm::ivec2& at);
  void Grow();
  void Clear();
  float ScaleFor(int pixel_size) const;

  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::shared_ptr<Texture> atlas_;
  std::unordered_map<uint64_t, Glyph> glyphs_;
  // Shelf packing: rows of glyphs, each row as tall as its tallest glyph.
  glm::ivec2 cursor_{1, 1};
  int row_height_ = 0;
};

}  // namespace tw::engine
