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

// The source as it stands, or with TW_CHEAP defined (the low quality level's lighting).
std::string Variant(const char* source, bool cheap);

}  // namespace tw::engine::glsl
