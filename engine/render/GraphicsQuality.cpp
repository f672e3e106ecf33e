/*
 * Turns a quality level into renderer settings, converts levels to and from their names, and picks
 * a starting level from the GL renderer string. The functions keep no state.
 */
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
  // Reached only by a value outside the enum, such as a bad cast.
  return "high";
}

// Compares with Name, so the two cannot drift apart. The match is exact: "Low" gives nullopt.
std::optional<GraphicsQuality> GraphicsQualities::FromName(std::string_view name) {
  for (GraphicsQuality q : {GraphicsQuality::Low, GraphicsQuality::Medium, GraphicsQuality::High})
    if (Name(q) == name) return q;
  return std::nullopt;
}

void GraphicsQualities::Apply(GraphicsQuality q, RendererSettings& s) {
  struct Level {
    int msaa_samples, shadow_map_size;
    bool soft_shadows;
    float shadow_distance, draw_distance, detail_bias;
    bool cheap_lighting;
    int shadow_refresh;
    float grass_density;
    float small_shadow_distance;
  };
  // Low, medium, high; high is what the renderer drew before there were levels.
  static constexpr std::array<Level, 3> kLevels{{
      {0, 1024, false, 40.0f, 45.0f, 2.0f, true, 2, 0.5f, 20.0f},
      {2, 1536, true, 50.0f, 70.0f, 1.5f, false, 1, 1.0f, 0.0f},
      {4, 2048, true, 60.0f, 0.0f, 1.0f, false, 1, 1.0f, 0.0f},
  }};
  // The enum value is the row number, so the rows must stay in the enum's order.
  const Level& l = kLevels[static_cast<size_t>(q)];
  // Only the fields listed here are overwritten; other settings keep their values.
  s.msaa_samples = l.msaa_samples;
  s.shadow_map_size = l.shadow_map_size;
  s.soft_shadows = l.soft_shadows;
  s.shadow_distance = l.shadow_distance;
  s.draw_distance = l.draw_distance;
  s.detail_bias = l.detail_bias;
  s.cheap_lighting = l.cheap_lighting;
  s.shadow_refresh = l.shadow_refresh;
  s.grass_density = l.grass_density;
  s.small_shadow_distance = l.small_shadow_distance;
}

GraphicsQuality GraphicsQualities::ForRenderer(std::string_view gl_renderer) {
  std::string lower(gl_renderer);
  // The cast to unsigned char matters, as tolower is undefined for negative values.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  static constexpr std::array<std::string_view, 5> kSoftware{"llvmpipe", "softpipe", "swiftshader", "software",
                                                             "swrast"};
  for (std::string_view name : kSoftware)
    if (lower.find(name) != std::string::npos) return GraphicsQuality::Low;
  // Any name without a software marker, even an empty one, counts as hardware.
  return GraphicsQuality::High;
}

}  // namespace tw::engine
