#pragma once
// The player's graphics quality: how much the renderer spends on a frame. Low is for software
// renderers and weak machines (no multisampling, a small shadow map, small objects dropped in
// the distance, coarse shapes sooner); high is everything at full size.
#include <optional>
#include <string_view>

#include "engine/render/Renderer.h"

namespace tw::engine {

enum class GraphicsQuality { Low, Medium, High };

struct GraphicsQualities {
  static std::string_view Name(GraphicsQuality q);  // "low", "medium", "high"
  static std::optional<GraphicsQuality> FromName(std::string_view name);
  // The renderer settings of a level; the other settings stay as they are.
  static void Apply(GraphicsQuality q, RendererSettings& settings);
  // The level a first start picks for a renderer: software rasterisers (llvmpipe, softpipe,
  // SwiftShader...) get low, the rest high.
  static GraphicsQuality ForRenderer(std::string_view gl_renderer);
};

}  // namespace tw::engine
