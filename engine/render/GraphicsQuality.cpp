#include "engine/render/GraphicsQuality.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace tw::engine {

std::string_view GraphicsQualities::Name(GraphicsQuality q) {
  switch (q) {
    case GraphicsQuality::Low: return "low";
    case GraphicsQuality::Medium: return "medium";
    case GraphicsQuality::High: return "high";
  }
  return "high";
}

std::optional<GraphicsQuality> GraphicsQualities::FromName(std::string_view name) {
  for (GraphicsQuality q : {GraphicsQuality::Low, GraphicsQuality::Medium, GraphicsQuality::High})
    if (Name(q) == name) return q;
  return std::nullopt;
}

void GraphicsQualities::Apply(GraphicsQuality q, RendererSettings& s) {
  switch (q) {
    case GraphicsQuality::Low:
      s.msaa_samples = 0;
      s.shadow_map_size = 1024;
      s.soft_shadows = false;
      s.shadow_distance = 40.0f;
      s.draw_distance = 45.0f;
      s.detail_bias = 2.0f;
      break;
    case GraphicsQuality::Medium:
      s.msaa_samples = 2;
      s.shadow_map_size = 1536;
      s.soft_shadows = true;
      s.shadow_distance = 50.0f;
      s.draw_distance = 70.0f;
      s.detail_bias = 1.5f;
      break;
    case GraphicsQuality::High:
      s.msaa_samples = 4;
      s.shadow_map_size = 2048;
      s.soft_shadows = true;
      s.shadow_distance = 60.0f;
      s.draw_distance = 0.0f;
      s.detail_bias = 1.0f;
      break;
  }
}

GraphicsQuality GraphicsQualities::ForRenderer(std::string_view gl_renderer) {
  std::string lower(gl_renderer);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  static constexpr std::array<std::string_view, 5> kSoftware{"llvmpipe", "softpipe", "swiftshader", "software",
                                                             "swrast"};
  for (std::string_view name : kSoftware)
    if (lower.find(name) != std::string::npos) return GraphicsQuality::Low;
  return GraphicsQuality::High;
}

}  // namespace tw::engine
