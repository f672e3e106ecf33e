/*
 * Turns an image widget into textured rectangles or triangles in a draw list. Build works out the
 * colour, drops what can't be seen, fits the rectangle to the sprite's proportions if asked, and
 * then draws it plain, in nine slices or partly filled. All three paths take their texture
 * coordinates from UVs, so a sub-rectangle of a texture works in each of them. Plain and sliced
 * images are snapped to whole pixels, while filled ones keep their fractional edges.
 */
#include "engine/ui/UIImage.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/DrawList2D.h"

namespace tw::engine {

TW_REGISTER_COMPONENT(UIImage, 0)

namespace {

constexpr float kTwoPi = 6.28318530718f;

// Whole pixels keep edges and rounded corners sharp.
Rect2 Snap(const Rect2& r) { return {glm::round(r.min), glm::round(r.max)}; }

}  // namespace

void UIImage::SetSprite(std::shared_ptr<Texture> texture) {
  sprite.path.clear();
  sprite.ptr = std::move(texture);
  // A sub-rectangle left from the old sprite would crop the new texture.
  sprite_rect = glm::vec4(0.0f);
}

glm::vec2 UIImage::SpriteSize() const {
  if (sprite_rect.z > 0.0f && sprite_rect.w > 0.0f) return {sprite_rect.z, sprite_rect.w};
  if (const Texture* t = sprite.get()) return {static_cast<float>(t->width), static_cast<float>(t->height)};
  return {0.0f, 0.0f};
}

void UIImage::UVs(glm::vec2& uv_min, glm::vec2& uv_max) const {
  uv_min = {0.0f, 0.0f};
  uv_max = {1.0f, 1.0f};
  const Texture* t = sprite.get();
  // Without a usable texture or sub-rectangle the full 0..1 range stands, which also avoids
  // dividing by a zero size.
  if (!t || t->width <= 0 || t->height <= 0 || sprite_rect.z <= 0.0f || sprite_rect.w <= 0.0f) return;
  const glm::vec2 size(static_cast<float>(t->width), static_cast<float>(t->height));
  uv_min = glm::vec2(sprite_rect.x, sprite_rect.y) / size;
  uv_max = glm::vec2(sprite_rect.x + sprite_rect.z, sprite_rect.y + sprite_rect.w) / size;
}

void UIImage::Build(DrawList2D& list, const UIDrawArgs& args) const {
  const glm::vec4 color = DrawColor(args.alpha);
  if (color.a <= 0.0f) return;
  Rect2 r = args.rect;
  if (r.Size().x <= 0.0f || r.Size().y <= 0.0f) return;
  if (preserve_aspect) {
    const glm::vec2 s = SpriteSize();
    if (s.x > 0.0f && s.y > 0.0f) {
      // The smaller ratio makes the whole sprite fit: 100x50 in a 200x200 rectangle gives k = 2,
      // so 200x100, centred.
      const float k = std::min(r.Size().x / s.x, r.Size().y / s.y);
      const glm::vec2 fit = s * k;
      const glm::vec2 c = r.Center();
      r = {c - fit * 0.5f, c + fit * 0.5f};
    }
  }
  UIDrawArgs fitted = args;
  fitted.rect = r;
  switch (image_type) {
    case ImageType::Sliced:
      BuildSliced(list, fitted, color);
      return;
    case ImageType::Filled:
      BuildFilled(list, fitted, color);
      return;
    case ImageType::Simple:
      break;
  }
  glm::vec2 uv_min, uv_max;
  UVs(uv_min, uv_max);
  r = Snap(r);
  list.AddRect(r.min, r.max, color, sprite.get(), uv_min, uv_max);
}

void UIImage::BuildSliced(DrawList2D& list, const UIDrawArgs& args, glm::vec4 color) const {
  glm::vec2 uv_min, uv_max;
  UVs(uv_min, uv_max);
  const Rect2 r = Snap(args.rect);
  const glm::vec2 size = r.Size();
  const glm::vec2 sprite_size = SpriteSize();
  if (sprite_size.x <= 0.0f || sprite_size.y <= 0.0f) {
    list.AddRect(r.min, r.max, color, sprite.get(), uv_min, uv_max);
    return;
  }
  // Border widths on screen; corners shrink together when the rectangle is smaller than both.
  glm::vec4 b = glm::max(border, glm::vec4(0.0f)) * border_scale;
  // Converts the borders from widget units to screen pixels: a 12-pixel border at border_scale 0.5
  // and 2 pixels per unit is 12 pixels wide.
  b.x *= args.pixels_per_unit.x;
  b.z *= args.pixels_per_unit.x;
  b.y *= args.pixels_per_unit.y;
  b.w *= args.pixels_per_unit.y;
  // Both sides shrink by one factor, keeping their proportion: borders of 30 and 10 in a width of
  // 20 become 15 and 5. Each axis is handled on its own.
  if (b.x + b.z > size.x && b.x + b.z > 0.0f) {
    const float k = size.x / (b.x + b.z);
    b.x *= k;
    b.z *= k;
  }
  if (b.y + b.w > size.y && b.y + b.w > 0.0f) {
    const float k = size.y / (b.y + b.w);
    b.y *= k;
    b.w *= k;
  }
  // The outer edges are already whole pixels, so rounding the widths puts the inner cuts on whole
  // pixels too.
  b = glm::round(b);
  const glm::vec2 uv_span = uv_max - uv_min;
  const float xs[4] = {r.min.x, r.min.x + b.x, r.max.x - b.z, r.max.x};
  const float ys[4] = {r.min.y, r.min.y + b.y, r.max.y - b.w, r.max.y};
  // Texture cuts use the border in sprite pixels, not the shrunken screen widths, so a squeezed
  // corner still shows its whole artwork. A border of 8 in a 32-pixel sprite cuts at a quarter of
  // the span.
  const float us[4] = {uv_min.x, uv_min.x + border.x / sprite_size.x * uv_span.x,
                       uv_max.x - border.z / sprite_size.x * uv_span.x, uv_max.x};
  const float vs[4] = {uv_min.y, uv_min.y + border.y / sprite_size.y * uv_span.y,
                       uv_max.y - border.w / sprite_size.y * uv_span.y, uv_max.y};
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      // A zero border leaves an empty row or column, and the middle one vanishes when the corners
      // meet.
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      list.AddRect({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, color, sprite.get(), {us[i], vs[j]}, {us[i + 1], vs[j + 1]});
    }
  }
}

void UIImage::BuildFilled(DrawList2D& list, const UIDrawArgs& args, glm::vec4 color) const {
  const float fill = std::clamp(fill_amount, 0.0f, 1.0f);
  if (fill <= 0.0f) return;
  glm::vec2 uv_min, uv_max;
  UVs(uv_min, uv_max);
  const Rect2 r = args.rect;
  const glm::vec2 size = r.Size();
  // Maps a screen point to the sprite as if it filled the whole rectangle, so a partial fill
  // reveals the sprite instead of squeezing it. The division relies on Build having rejected empty
  // rectangles.
  auto uv_at = [&](glm::vec2 p) { return uv_min + (p - r.min) / size * (uv_max - uv_min); };
  if (fill_method == FillMethod::Horizontal) {
    const glm::vec2 max{r.min.x + size.x * fill, r.max.y};
    list.AddRect(r.min, max, color, sprite.get(), uv_min, uv_at(max));
    return;
  }
  if (fill_method == FillMethod::Vertical) {
    // Screen y grows downwards, so filling from the bottom moves the top edge: at 0.25 of a height
    // of 100 it lies 75 below the rectangle's top.
    const glm::vec2 min{r.min.x, r.max.y - size.y * fill};
    list.AddRect(min, r.max, color, sprite.get(), uv_at(min), uv_max);
    return;
  }
  // Radial: a fan from the centre over the part of the rectangle swept from the top. Angles
  // grow clockwise on screen (y down); the sweep ends on the rectangle's edge, so the fan gets
  // a point at every corner it passes.
  const glm::vec2 c = r.Center();
  const glm::vec2 half = size * 0.5f;
  const float sign = fill_clockwise ? 1.0f : -1.0f;
  // Follows a ray from the centre, angle 0 pointing up, to whichever edge it meets first. The 1e-6
  // tests skip edges parallel to the ray, which would divide by nearly zero.
  auto edge_point = [&](float a) {
    const glm::vec2 d(std::sin(a) * sign, -std::cos(a));
    float t = 1e30f;
    if (std::abs(d.x) > 1e-6f) t = std::min(t, half.x / std::abs(d.x));
    if (std::abs(d.y) > 1e-6f) t = std::min(t, half.y / std::abs(d.y));
    return c + d * t;
  };
  const float end = kTwoPi * fill;
  std::vector<float> angles{0.0f};
  // Corners in sweep order: top-right, bottom-right, bottom-left, top-left.
  const float corner = std::atan2(half.x, half.y);
  for (float a : {corner, kTwoPi * 0.5f - corner, kTwoPi * 0.5f + corner, kTwoPi - corner})
    if (a > 0.0f && a < end) angles.push_back(a);
  // At a full fill this point falls on the first one and closes the shape.
  angles.push_back(end);
  std::vector<Vertex2D> verts;
  std::vector<uint32_t> indices;
  verts.push_back({c, uv_at(c), color});
  for (float a : angles) {
    const glm::vec2 p = edge_point(a);
    verts.push_back({p, uv_at(p), color});
  }
  // Vertex 0 is the centre, and each pair of neighbouring edge points adds a triangle. A quarter
  // fill of a square has points at 0, 45 and 90 degrees, hence two triangles.
  for (uint32_t i = 1; i + 1 < verts.size(); ++i) indices.insert(indices.end(), {0u, i, i + 1});
  list.AddTriangles(verts, indices, sprite.get());
}

}  // namespace tw::engine
