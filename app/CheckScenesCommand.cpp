// `tillwork check-scenes [NAME...]`: builds every scene (or the named ones) and every template
// without running them, and prints each problem with file, JSON path and reason.
#include <cstdio>
#include <memory>
#include <set>

#include "app/Commands.h"
#include "app/GameServices.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneManager.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace tw::app {

namespace {

int CheckScenes(const RunOptions& options, const std::vector<std::string>& wanted) {
  // The problems are the output; the log would only say them twice.
  spdlog::set_level(spdlog::level::off);
  engine::Runtime rt;
  GameServices services(rt, options);
  engine::SceneManager& scenes = services.Scenes();
  engine::TemplateLibrary& templates = services.Templates();
  std::vector<std::string> names = wanted.empty() ? scenes.SceneNames() : wanted;
  std::vector<engine::DataError> found;
  auto add = [&](const std::vector<engine::DataError>& errors) { found.insert(found.end(), errors.begin(), errors.end()); };
  for (const auto& name : names) {
    if (!scenes.Exists(name)) {
      std::fprintf(stderr, "tillwork: unknown scene \"%s\"\n", name.c_str());
      return 2;
    }
    add(scenes.Check(name));
  }
  // Templates no scene names are checked too: content and code instantiate them.
  if (wanted.empty())
    for (const auto& name : templates.Names())
      if (const engine::ObjectTemplate* t = templates.Find(name)) add(engine::CheckTemplate(*t));
  // Files that could not be read at all were reported to the library rather than to a check.
  add(templates.Problems());

  std::set<std::string> printed;
  for (const auto& e : found)
    if (printed.insert(e.ToString()).second) std::printf("%s\n", e.ToString().c_str());
  std::printf("%zu scene%s checked, %zu problem%s\n", names.size(), names.size() == 1 ? "" : "s", printed.size(),
              printed.size() == 1 ? "" : "s");
  return printed.empty() ? 0 : 1;
}

}  // namespace

CommandRun SetupCheckScenes(CLI::App& sub) {
  auto names = std::make_shared<std::vector<std::string>>();
  sub.add_option("names", *names, "Scenes to check (default: all, and every template)");
  return [names](const RunOptions& options) { return CheckScenes(options, *names); };
}

}  // namespace tw::app
