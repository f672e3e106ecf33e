#pragma once
#include <glm/glm.hpp>

#include "engine/render/CameraDesc.h"
#include "engine/render/PointLightDesc.h"
#include "engine/render/SkyDesc.h"
#include "engine/render/SunDesc.h"

namespace tw::engine {

// Everything about a frame except what is drawn in it.
struct FrameDesc {
  CameraDesc camera;
  SunDesc sun;
  SkyDesc sky;
  PointLights point_lights;
  glm::ivec2 viewport{1280, 720};
  float time = 0.0f;  // seconds since the run started: what moves by itself (grass in the wind)  // pixels; the window's drawable size
};

}  // namespace tw::engine
