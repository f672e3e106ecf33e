#pragma once
// The bundled farm as a headless run plays it (its templates and content, physics, navigation,
// input, the blind null renderer), grown into a big farm: plants and dropped items on a grid
// around the yard, made as the game makes them, with their save records.
#include <memory>

#include "engine/render/Renderer.h"

namespace tw::engine {
class Runtime;
}

namespace tw::bench {

class BigFarm {
 public:
  static constexpr float kDt = 0.02f;

  // None when the farm does not load or the content lacks the kinds used. Without a renderer
  // it draws into a blind null renderer, as a headless run does.
  static std::unique_ptr<BigFarm> Make(int plants, int items, std::unique_ptr<engine::Renderer> renderer = nullptr);
  ~BigFarm();

  engine::Runtime& runtime() { return *runtime_; }
  void Frame();

 private:
  BigFarm();
  std::unique_ptr<engine::Runtime> runtime_;
};

}  // namespace tw::bench
