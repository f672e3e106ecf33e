#pragma once
// A picture in a rectangle: a sprite (a texture, or a pixel sub-rectangle of one; none draws a
// plain colour) tinted by the colour.
//
//   Simple  the sprite stretched over the rectangle (or fitted inside it, preserve_aspect);
//   Sliced  nine pieces: the corners keep their size (border, in sprite pixels, shown at
//           border_scale canvas units per pixel), edges and middle stretch: rounded panels of
//           any size from one small sprite;
//   Filled  only fill_amount (0..1) of the sprite: left to right, bottom to top, or a radial
//           sweep from the top, clockwise unless fill_clockwise is off (progress rings).
#include <glm/vec4.hpp>

#include "engine/assets/Enum.h"
#include "engine/render/Texture.h"
#include "engine/ui/UIGraphic.h"

namespace tw::engine {

enum class ImageType { Simple, Sliced, Filled };
TW_ENUM(ImageType, Simple, Sliced, Filled)

enum class FillMethod { Horizontal, Vertical, Radial360 };
TW_ENUM(FillMethod, Horizontal, Vertical, Radial360)

class UIImage : public UIGraphic {
 public:
  Media<Texture> sprite;
  glm::vec4 sprite_rect{0.0f};  // x, y, width, height in pixels from the top-left; empty: the whole texture
  glm::vec4 border{0.0f};       // left, top, right, bottom in sprite pixels (Sliced)
  float border_scale = 1.0f;    // canvas units per border pixel
  ImageType image_type = ImageType::Simple;
  FillMethod fill_method = FillMethod::Radial360;
  float fill_amount = 1.0f;
  bool fill_clockwise = true;
  bool preserve_aspect = false;

  // Shows a whole texture (icons set by code); null clears.
  void SetSprite(std::shared_ptr<Texture> texture);
  const Texture* GetTexture() const { return sprite.get(); }

  void Build(DrawList2D& list, const UIDrawArgs& args) const override;

  template <class F>
  static void Describe(F& f) {
    UIGraphic::Describe(f);
    f.Field("sprite", &UIImage::sprite)
        .Field("sprite_rect", &UIImage::sprite_rect)
        .Field("border", &UIImage::border, {0, 10000})
        .Field("border_scale", &UIImage::border_scale, {0, 100})
        .Field("image_type", &UIImage::image_type)
        .Field("fill_method", &UIImage::fill_method)
        .Field("fill_amount", &UIImage::fill_amount, {0, 1})
        .Field("fill_clockwise", &UIImage::fill_clockwise)
        .Field("preserve_aspect", &UIImage::preserve_aspect);
  }

 private:
  void UVs(glm::vec2& uv_min, glm::vec2& uv_max) const;
  glm::vec2 SpriteSize() const;
  void BuildSliced(DrawList2D& list, const UIDrawArgs& args, glm::vec4 color) const;
  void BuildFilled(DrawList2D& list, const UIDrawArgs& args, glm::vec4 color) const;
};

}  // namespace tw::engine
