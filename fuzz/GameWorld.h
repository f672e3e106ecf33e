#pragma once
// A headless game runtime as tillwork sets one up (null renderer, templates, scenes, content,
// input) over a data folder, for the targets that build and run fuzzed designer files.
#include <filesystem>

#include "engine/platform/App.h"

namespace tw::engine {
class SceneManager;
class TemplateLibrary;
}  // namespace tw::engine

namespace tw::fuzz {

class GameWorld {
 public:
  explicit GameWorld(const std::filesystem::path& data);
  ~GameWorld();

  engine::Runtime& runtime() { return app_.runtime(); }
  engine::TemplateLibrary& templates() { return *templates_; }
  engine::SceneManager& scenes() { return *scenes_; }
  // A few frames of play, so every OnStart, OnFrame and physics step of what was built runs.
  void Play(int frames);

 private:
  engine::App app_;
  engine::TemplateLibrary* templates_ = nullptr;
  engine::SceneManager* scenes_ = nullptr;
};

}  // namespace tw::fuzz
