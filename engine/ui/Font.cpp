/*
 * Loads TrueType files and rasterises their glyphs on demand into one shared atlas texture. Load
 * checks the file, hands it to stb_truetype and creates an empty atlas. GetGlyph answers from the
 * glyph map or finds room through Pack, draws the bitmap and stores its metrics and texture
 * coordinates. Pack calls Grow when the rows reach the bottom; at the maximum height GetGlyph
 * calls Clear and starts again. Both rewrite or discard stored coordinates, so glyphs copied
 * earlier must be fetched again.
 */
#include "engine/ui/Font.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

#include <stb_truetype.h>

#include "engine/assets/DataPaths.h"
#include "engine/assets/Media.h"
#include "engine/core/Log.h"

namespace tw::engine {

namespace {

constexpr int kAtlasWidth = 1024;
constexpr int kStartHeight = 512;
constexpr int kMaxHeight = 4096;
constexpr int kPadding = 1;  // empty pixels around each glyph, so filtering never bleeds

// The constant exists for its initialiser, which registers the Font loader that
// MediaLibrary::Load<Font> in Default relies on.
const bool kRegistered = [] {
  MediaLibrary::SetLoader<Font>([](const std::string& path, std::string& error) {
    return Font::Load(DataPaths::ResolveMedia(path), &error);
  });
  return true;
}();

// stb_truetype trusts the file's table directory; a cut or damaged file must not send it
// reading past the end. Every table the directory lists has to lie inside the file.
bool TablesInside(const std::vector<unsigned char>& d, int offset) {
  // TrueType numbers are big-endian, so they are put together byte by byte whatever the host's
  // order.
  auto u16 = [&](size_t at) { return static_cast<uint32_t>(d[at] << 8 | d[at + 1]); };
  auto u32 = [&](size_t at) { return u16(at) << 16 | u16(at + 2); };
  const size_t base = static_cast<size_t>(offset);
  if (base + 12 > d.size()) return false;
  const size_t count = u16(base + 4);
  if (base + 12 + 16 * count > d.size()) return false;
  for (size_t i = 0; i < count; ++i) {
    const size_t entry = base + 12 + 16 * i;
    // Table offsets count from the start of the file, not from base, even inside a collection. The
    // sum is taken in 64 bits because two large 32-bit values could wrap and pass the test.
    if (uint64_t{u32(entry + 8)} + u32(entry + 12) > d.size()) return false;
  }
  return count > 0;
}

// The size takes the low 16 bits, enough because GetGlyph clamps it to 256 first: codepoint 65 at
// 16 pixels gives 65 * 65536 + 16 = 4259856.
uint64_t Key(uint32_t codepoint, int pixel_size) { return (uint64_t{codepoint} << 16) | static_cast<uint64_t>(pixel_size); }

}  // namespace

struct Font::Impl {
  // info keeps pointers into these bytes, so they must stay unchanged for as long as the font
  // lives.
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  float units_per_em_scale = 0.0f;  // ScaleForMappingEmToPixels(1)
};

Font::Font() : impl_(std::make_unique<Impl>()) {}
Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::filesystem::path& path, std::string* error) {
  // A folder opens as a stream on Linux and then throws from the first read; a "font" field may
  // well name one.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    if (error) *error = "cannot open " + path.string() + ": not a file";
    return nullptr;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot open " + path.string();
    return nullptr;
  }
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::shared_ptr<Font> font(new Font());
  font->impl_->data = std::move(bytes);
  const unsigned char* data = font->impl_->data.data();
  // Finding the first face may read a collection header, whose first offset ends at byte 16.
  const int offset = font->impl_->data.size() >= 16 ? stbtt_GetFontOffsetForIndex(data, 0) : -1;
  if (offset < 0 || !TablesInside(font->impl_->data, offset) || !stbtt_InitFont(&font->impl_->info, data, offset)) {
    if (error) *error = path.string() + " is not a TrueType font";
    return nullptr;
  }
  font->impl_->units_per_em_scale = stbtt_ScaleForMappingEmToPixels(&font->impl_->info, 1.0f);
  font->atlas_ = std::make_shared<Texture>();
  font->atlas_->name = "glyphs " + path.filename().string();
  font->atlas_->format = TextureFormat::Alpha8;
  font->atlas_->srgb = false;
  font->atlas_->mipmaps = false;
  font->atlas_->repeat = false;
  font->atlas_->linear_filter = true;
  font->atlas_->width = kAtlasWidth;
  font->atlas_->height = kStartHeight;
  font->atlas_->pixels.assign(static_cast<size_t>(kAtlasWidth) * kStartHeight, 0);
  return font;
}

Font* Font::Default(bool bold) {
  std::string error;
  auto font = MediaLibrary::Load<Font>(bold ? kDefaultBoldPath : kDefaultPath, error);
  if (!font) {
    // One flag per weight, so a missing bold face is still reported after a missing regular one.
    static bool reported[2] = {false, false};
    if (!reported[bold ? 1 : 0]) spdlog::error("interface font: {} (install fonts-dejavu-core)", error);
    reported[bold ? 1 : 0] = true;
  }
  return font.get();
}

// The scale is linear in the size: with 2048 units per em, 32 pixels give 32 / 2048 = 1/64 pixel
// per font unit.
float Font::ScaleFor(int pixel_size) const { return impl_->units_per_em_scale * static_cast<float>(pixel_size); }

Font::LineMetrics Font::Metrics(int pixel_size) const {
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&impl_->info, &ascent, &descent, &gap);
  const float s = ScaleFor(pixel_size);
  return {static_cast<float>(ascent) * s, -static_cast<float>(descent) * s, static_cast<float>(gap) * s};
}

float Font::Kerning(uint32_t left, uint32_t right, int pixel_size) const {
  return static_cast<float>(stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(left), static_cast<int>(right))) *
         ScaleFor(pixel_size);
}

// Empties the atlas but keeps its grown height. References returned by GetGlyph dangle after this.
void Font::Clear() {
  glyphs_.clear();
  cursor_ = {1, 1};
  row_height_ = 0;
  std::fill(atlas_->pixels.begin(), atlas_->pixels.end(), 0);
  atlas_->MarkChanged();
}

void Font::Grow() {
  // Taller, keeping every glyph where it is: only their v coordinates shrink.
  const int old_height = atlas_->height;
  const int height = old_height * 2;
  // The width is fixed, so existing rows keep their byte offsets and the new ones are simply
  // appended as zeros.
  atlas_->pixels.resize(static_cast<size_t>(kAtlasWidth) * static_cast<size_t>(height), 0);
  atlas_->height = height;
  // Going from 512 to 1024 rows gives k = 0.5, so a glyph edge at v = 0.8 moves to 0.4, still
  // pixel row 409.6.
  const float k = static_cast<float>(old_height) / static_cast<float>(height);
  for (auto& [key, g] : glyphs_) {
    g.uv_min.y *= k;
    g.uv_max.y *= k;
  }
  atlas_->MarkChanged();
}

bool Font::Pack(glm::ivec2 size, glm::ivec2& at) {
  const glm::ivec2 padded = size + glm::ivec2(kPadding);
  if (padded.x > kAtlasWidth) return false;
  // Starts a new row when this one is too short: at x = 1000 a glyph 30 wide needs 31 columns,
  // passes 1024 and goes to x = 1 below the tallest glyph so far.
  if (cursor_.x + padded.x > kAtlasWidth) {
    cursor_ = {kPadding, cursor_.y + row_height_};
    row_height_ = 0;
  }
  while (cursor_.y + padded.y > atlas_->height) {
    if (atlas_->height >= kMaxHeight) return false;
    Grow();
  }
  at = cursor_;
  cursor_.x += padded.x;
  row_height_ = std::max(row_height_, padded.y);
  return true;
}

const Font::Glyph& Font::GetGlyph(uint32_t codepoint, int pixel_size) {
  pixel_size = std::clamp(pixel_size, kMinPixelSize, kMaxPixelSize);
  const uint64_t key = Key(codepoint, pixel_size);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

  const stbtt_fontinfo& info = impl_->info;
  const float scale = ScaleFor(pixel_size);
  int glyph_index = stbtt_FindGlyphIndex(&info, static_cast<int>(codepoint));
  // A missing character shows as U+FFFD; if the font lacks that too, index 0 draws its own
  // missing-glyph shape.
  if (glyph_index == 0 && codepoint != '?') glyph_index = stbtt_FindGlyphIndex(&info, static_cast<int>(0xFFFD));
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(&info, glyph_index, &advance, &bearing);
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(&info, glyph_index, scale, scale, &x0, &y0, &x1, &y1);

  Glyph g;
  g.advance = static_cast<float>(advance) * scale;
  g.offset = {x0, y0};
  const glm::ivec2 size(x1 - x0, y1 - y0);
  glm::ivec2 at;
  // Blanks such as the space take no atlas room but are still cached for their advance.
  if (size.x > 0 && size.y > 0) {
    if (!Pack(size, at)) {
      // Full: start over with the glyphs still in use, which come back as they are drawn.
      spdlog::warn("interface font: glyph atlas full ({} glyphs); clearing it", glyphs_.size());
      Clear();
      // Even an empty atlas cannot hold it, so it is cached as a blank that still advances the
      // pen.
      if (!Pack(size, at)) return glyphs_[key] = g;
    }
    const int stride = atlas_->width;
    stbtt_MakeGlyphBitmap(&info, atlas_->pixels.data() + static_cast<size_t>(at.y) * stride + at.x, size.x, size.y,
                          stride, scale, scale, glyph_index);
    // Read after Pack, which may have grown the atlas; the earlier height would give wrong v
    // coordinates.
    const glm::vec2 tex(static_cast<float>(atlas_->width), static_cast<float>(atlas_->height));
    g.size = size;
    g.uv_min = glm::vec2(at) / tex;
    g.uv_max = glm::vec2(at + size) / tex;
    atlas_->MarkChanged();
  }
  // Later insertions leave this reference valid, since unordered_map does not move its elements
  // when it rehashes.
  return glyphs_[key] = g;
}

}  // namespace tw::engine
