/*
 * Points the static data roots at the given folder, starts a headless app, then adds services to
 * its runtime. The order matters: the scene manager is built on the template library, and both
 * take paths read after the root is set.
 */
#include "fuzz/GameWorld.h"

#include <cstdlib>

#include "engine/assets/DataPaths.h"
#include "engine/assets/SceneManager.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/render/RenderMedia.h"
#include "game/content/ContentLibrary.h"

namespace tw::fuzz {

namespace {
engine::AppOptions Headless() {
  engine::AppOptions options;
  options.headless = true;
  options.dt = 0.02;
  return options;
}
}  // namespace

GameWorld::GameWorld(const std::filesystem::path& data) : app_(Headless()) {
  engine::DataPaths::SetRoot(data);
  engine::RenderMedia::SetRoot(engine::DataPaths::MediaFolder());
  if (ContentLibrary::DataDir() != data.string()) ContentLibrary::SetDataDir(data.string());
  if (!app_.Start()) std::abort();  // a headless start cannot fail; if it does, nothing below means anything
  engine::Runtime& rt = app_.runtime();
  // A fixed seed lets the same input draw the same random numbers on every run.
  rt.random.Seed(1);
  templates_ = &rt.AddService<engine::TemplateLibrary>(engine::DataPaths::Templates());
  ContentLibrary::Attach(*templates_);
  scenes_ = &rt.AddService<engine::SceneManager>(rt, *templates_, engine::DataPaths::Scenes());
  rt.AddService<engine::Input>();
}

GameWorld::~GameWorld() = default;

void GameWorld::Play(int frames) {
  // Ends early once a step returns false.
  for (int i = 0; i < frames; ++i)
    if (!app_.Step()) break;
}

}  // namespace tw::fuzz
