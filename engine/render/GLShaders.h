#pragma once
// GLSL sources of the OpenGL backend.
#include <string>

namespace tw::engine::glsl {

extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kOverlayVertex;
extern const char* const kOverlayFragment;
extern const char* const kLayerFragment;
extern const char* const kMaskVertex;
extern const char* const kMaskFragment;
extern const char* const kGrassVertex;
extern const char* const kGrassFragment;

// What a lit program is built for. Settings are compiled in rather than passed as uniforms:
// llvmpipe runs both sides of every branch, so a shadow lookup behind a false uniform still
// costs its pixels.
struct LitVariant {
  bool cheap = false;         // TW_CHEAP: the low quality level's lighting
  bool soft_shadows = false;  // TW_SOFT_SHADOWS: nine shadow lookups instead of one
  bool textured = false;      // TW_TEXTURED: the material has a texture (else it reads as white)
  // TW_POINT_LIGHTS: how many point lights the draw is lit by, 0 when none reaches it; a
  // count is rounded up to the next of 1, 2, 4 and 8 (see LightSlots).
  int point_lights = 0;

  static constexpr int kMaxLights = 8;
  static constexpr int kCount = 8 * 5;
  // The slots the lit program loops over for `count` lights.
  static int LightSlots(int count) {
    int slots = 0;
    while (slots < count && slots < kMaxLights) slots = slots == 0 ? 1 : slots * 2;
    return slots;
  }
  int Index() const {
    int lights = 0;
    for (int slots = point_lights; slots > 0; slots /= 2) ++lights;  // 0, 1, 2, 4, 8 -> 0..4
    return lights * 8 + (cheap ? 4 : 0) + (soft_shadows ? 2 : 0) + (textured ? 1 : 0);
  }
  static LitVariant At(int index) {
    const int lights = index / 8;
    return {(index & 4) != 0, (index & 2) != 0, (index & 1) != 0, lights == 0 ? 0 : 1 << (lights - 1)};
  }
};

// The source with the variant's defines after its first line.
std::string Variant(const char* source, LitVariant v);

}  // namespace tw::engine::glsl
