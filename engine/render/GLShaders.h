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
  // TW_POINT_LIGHTS: the frame's point lights reach the draw (else they are left out).
  bool point_lights = false;

  static constexpr int kCount = 16;
  int Index() const { return (point_lights ? 8 : 0) + (cheap ? 4 : 0) + (soft_shadows ? 2 : 0) + (textured ? 1 : 0); }
  static LitVariant At(int index) { return {(index & 4) != 0, (index & 2) != 0, (index & 1) != 0, (index & 8) != 0}; }
};

// The source with the variant's defines after its first line.
std::string Variant(const char* source, LitVariant v);

}  // namespace tw::engine::glsl
