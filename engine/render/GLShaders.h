#pragma once
// GLSL sources of the OpenGL backend.
namespace tw::engine::glsl {

extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kOverlayVertex;
extern const char* const kOverlayFragment;
extern const char* const kGrassVertex;
extern const char* const kGrassFragment;

}  // namespace tw::engine::glsl
