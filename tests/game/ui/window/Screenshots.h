#pragma once
// What the window tests share: the window they draw in, the farm started as the game starts it,
// where a screenshot goes (TW_TEST_OUTPUT_DIR when set, else a temporary file the test removes)
// and counting the pixels of a region that pass a test.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <glm/vec2.hpp>
#include <unistd.h>

#include "engine/assets/SceneManager.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMeshService.h"
#include "engine/physics/PhysicsService.h"
#include "engine/platform/App.h"
#include "engine/render/Image.h"
#include "engine/ui/UIRect.h"
#include "game/content/ContentLibrary.h"

namespace tw::test {

// A window of exactly that size, without vsync, stepping a fixed 0.02 s per frame.
inline engine::AppOptions WindowOptions(glm::ivec2 size, const std::string& title) {
  engine::AppOptions options;
  options.window.width = size.x;
  options.window.height = size.y;
  options.window.resizable = false;
  options.window.vsync = false;
  options.window.title = title;
  options.dt = 0.02;
  options.advert_load_seconds = 1e9;  // no advert card over the screenshots, however long a test runs
  return options;
}

// Opens the app's window and loads the bundled farm with the services the game gives it, then
// runs `frames` frames; false with the reason when either fails.
inline bool StartFarm(engine::App& app, int frames, std::string& error) {
  if (!app.Start(&error)) {
    error = "cannot open a window (" + error + "); run window tests under xvfb-run";
    return false;
  }
  engine::Runtime& rt = app.runtime();
  rt.AddService<engine::Input>();
  auto& templates = rt.AddService<engine::TemplateLibrary>();
  ContentLibrary::Attach(templates);
  engine::PhysicsService::Of(rt);
  engine::NavMeshService::Of(rt);
  auto& scenes = rt.AddService<engine::SceneManager>(rt, templates);
  if (!scenes.LoadNow("Farm")) {
    error = "the farm scene does not load";
    return false;
  }
  for (int i = 0; i < frames; ++i) app.Step();
  return true;
}

inline std::filesystem::path OutputPath(const std::string& name) {
  if (const char* dir = std::getenv("TW_TEST_OUTPUT_DIR")) return std::filesystem::path(dir) / name;
  return std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "_" + name);
}

// Keeps the screenshot only when the run asked for them.
inline void DropUnlessKept(const std::filesystem::path& path) {
  if (!std::getenv("TW_TEST_OUTPUT_DIR")) std::filesystem::remove(path);
}

template <class F>
int Count(const engine::Image& img, const engine::Rect2& r, F&& test) {
  int n = 0;
  for (int y = std::max(0, static_cast<int>(r.min.y)); y < std::min(img.height, static_cast<int>(r.max.y)); ++y)
    for (int x = std::max(0, static_cast<int>(r.min.x)); x < std::min(img.width, static_cast<int>(r.max.x)); ++x)
      if (test(img.At(x, y))) ++n;
  return n;
}

}  // namespace tw::test
