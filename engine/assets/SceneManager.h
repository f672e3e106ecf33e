#pragma once
// The scenes of a data folder (data/scenes/<Name>.json, named by file stem) and the runtime's
// scene loader: Runtime::LoadScene(name) (or Load here) builds the scene at the end of the
// frame, every object of it before any OnCreate. A scene with problems still loads the parts
// that are sound; each problem is logged once with file, JSON path and reason.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/ReadContext.h"
#include "engine/assets/SceneSettings.h"
#include "engine/core/Service.h"

namespace tw::engine {

class Object;
class Runtime;
class TemplateLibrary;

class SceneManager : public Service {
 public:
  SceneManager(Runtime& runtime, TemplateLibrary& templates, std::filesystem::path root = DefaultRoot());
  ~SceneManager() override;
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  static std::filesystem::path DefaultRoot();  // DataPaths::Scenes()
  // The manager of the current runtime, or null.
  static SceneManager* Current();

  const std::filesystem::path& Root() const { return root_; }
  // Every scene under the root, sorted; read when the manager is made (and by Rescan).
  const std::vector<std::string>& SceneNames() const { return names_; }
  bool Exists(const std::string& name) const;
  void Rescan();

  const std::string& ActiveScene() const;
  void Load(const std::string& name);     // at the end of the current frame
  bool LoadNow(const std::string& name);  // outside a frame: start-up, tests

  // Builds a scene's objects out of sight (no hook of them runs), removes them again and
  // returns every problem; the active scene keeps running. For tools that check designer data.
  std::vector<DataError> Check(const std::string& name);

  // The settings of the active scene (defaults when it has none or did not load).
  const SceneSettings& Settings() const { return settings_; }
  // Every problem the last load found, including those already logged by earlier loads.
  const std::vector<DataError>& LoadErrors() const { return load_errors_; }

 private:
  bool Build(Runtime& runtime, const std::string& name);
  // Reads the file and builds its objects under parent; false when the file is unusable.
  bool BuildScene(Runtime& runtime, const std::string& name, Object* parent, SceneSettings& settings,
                  std::vector<DataError>& errors);

  Runtime& runtime_;
  TemplateLibrary& templates_;
  std::filesystem::path root_;
  std::vector<std::string> names_;
  SceneSettings settings_;
  std::vector<DataError> load_errors_;
};

}  // namespace tw::engine
