#pragma once
// What every run of the game (and every tool that builds scenes) puts on its runtime: the
// templates and scenes of the data folder, with the content they name.
#include "app/RunOptions.h"

namespace tw::engine {
class Runtime;
class SceneManager;
class TemplateLibrary;
}  // namespace tw::engine

namespace tw::app {

class GameServices {
 public:
  GameServices(engine::Runtime& runtime, const RunOptions& options);
  engine::TemplateLibrary& Templates() { return *templates_; }
  engine::SceneManager& Scenes() { return *scenes_; }

 private:
  engine::TemplateLibrary* templates_;
  engine::SceneManager* scenes_;
};

}  // namespace tw::app
