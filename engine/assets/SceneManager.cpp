/*
 * Lists the scene files of one folder and builds them on the runtime's request. The constructor
 * scans the folder and then installs Build and Exists as the runtime's scene loader, so Load and
 * LoadNow only ask the runtime. Build and Check share BuildScene: Build fills the manager's own
 * settings and error list, while Check uses local ones and an inactive holder that it destroys.
 */
#include "engine/assets/SceneManager.h"

#include <algorithm>

#include "engine/assets/DataPaths.h"
#include "engine/assets/InstanceBuilder.h"
#include "engine/assets/SceneFile.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace tw::engine {

namespace {
// Scene names are plain file stems: nothing that could leave the scenes folder.
bool IsPlainName(const std::string& name) {
  // Both separators are refused on every platform, and so is an embedded zero, which would cut the
  // path short in a system call.
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos &&
         name.find('\0') == std::string::npos;
}
}  // namespace

SceneManager::SceneManager(Runtime& runtime, TemplateLibrary& templates, std::filesystem::path root)
    : runtime_(runtime), templates_(templates), root_(std::move(root)) {
  // Before the loader is installed, because Exists answers from the scanned names.
  Rescan();
  runtime_.SetSceneLoader([this](Runtime& rt, const std::string& name) { return Build(rt, name); },
                          [this](const std::string& name) { return Exists(name); });
}

// The installed functions capture this manager, so they are withdrawn before it goes. The runtime
// must therefore outlive it.
SceneManager::~SceneManager() { runtime_.SetSceneLoader({}, {}); }

std::filesystem::path SceneManager::DefaultRoot() { return DataPaths::Scenes(); }

SceneManager* SceneManager::Current() {
  Runtime* rt = Runtime::CurrentOrNull();
  return rt ? rt->GetService<SceneManager>() : nullptr;
}

void SceneManager::Rescan() {
  names_.clear();
  // The error_code overloads keep a missing or unreadable folder from throwing.
  std::error_code ec;
  if (!std::filesystem::is_directory(root_, ec)) {
    spdlog::warn("no scenes folder at {}", root_.string());
    return;
  }
  for (auto it = std::filesystem::directory_iterator(root_, ec); !ec && it != std::filesystem::directory_iterator();
       it.increment(ec)) {
    // Subfolders are not entered; "Town.json" is listed as "Town".
    if (it->is_regular_file(ec) && it->path().extension() == ".json") names_.push_back(it->path().stem().string());
  }
  // Exists uses a binary search, which needs this order.
  std::sort(names_.begin(), names_.end());
}

bool SceneManager::Exists(const std::string& name) const {
  // Answers from the last scan, so a file added since then is unknown until Rescan.
  return IsPlainName(name) && std::binary_search(names_.begin(), names_.end(), name);
}

const std::string& SceneManager::ActiveScene() const { return runtime_.ActiveSceneName(); }

void SceneManager::Load(const std::string& name) { runtime_.LoadScene(name); }

bool SceneManager::LoadNow(const std::string& name) { return runtime_.LoadSceneNow(name); }

bool SceneManager::BuildScene(Runtime& runtime, const std::string& name, Object* parent, SceneSettings& settings,
                              std::vector<DataError>& errors) {
  if (!Exists(name)) {
    errors.push_back({(root_ / (name + ".json")).lexically_normal().string(), "", "no scene \"" + name + "\""});
    return false;
  }
  auto scene = SceneFile::Read(root_ / (name + ".json"), name, errors);
  if (!scene) return false;
  // Reached only with a usable file, so on failure the caller's settings stay as they were. During
  // a load these are the manager's own, set before the first object is built.
  settings = scene->settings;
  // The runtime already batches a load; this keeps the rule for checks too.
  Runtime::CreationBatch batch(runtime);
  InstanceBuilder builder(runtime, &templates_, errors);
  // The index travels with each entry to say where it stands: the third is "objects", "2".
  for (size_t i = 0; i < scene->objects.size(); ++i)
    builder.BuildEntry(scene->objects[i], scene->file, {"objects", std::to_string(i)}, parent);
  builder.Finish();
  return true;
}

bool SceneManager::Build(Runtime& runtime, const std::string& name) {
  // Cleared first, so a failed load leaves defaults and not the previous scene's settings.
  settings_ = SceneSettings{};
  load_errors_.clear();
  bool ok = BuildScene(runtime, name, nullptr, settings_, load_errors_);
  // The library filters repeats from the log only; the list keeps them.
  templates_.Report(load_errors_);
  if (ok)
    spdlog::info("scene \"{}\": {} objects{}", name, runtime.scene().objects().size(),
                 load_errors_.empty() ? "" : fmt::format(", {} problems", load_errors_.size()));
  return ok;
}

std::vector<DataError> SceneManager::Check(const std::string& name) {
  std::vector<DataError> errors;
  SceneSettings settings;
  Object& holder = runtime_.CreateObject("(scene check)");
  holder.SetActive(false);
  BuildScene(runtime_, name, &holder, settings, errors);
  // Runs whether or not the build succeeded, so the holder never stays behind.
  runtime_.DestroyImmediate(holder);
  return errors;
}

}  // namespace tw::engine
