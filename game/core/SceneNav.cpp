/*
 * Passes scene queries and loads to the current runtime, looked up afresh on each call; a restart
 * is a load of the active scene's name, and GoTo forwards names without asking DoSceneExist.
 */
#include "game/core/SceneNav.h"

#include "engine/core/Runtime.h"

namespace tw {

void SceneNav::RestartLevel() { GoTo(GetCurrentScene()); }

void SceneNav::GoTo(const std::string& scene) {
  if (engine::Runtime* rt = engine::Runtime::CurrentOrNull()) rt->LoadScene(scene);
}

std::string SceneNav::GetCurrentScene() {
  const engine::Runtime* rt = engine::Runtime::CurrentOrNull();
  return rt ? rt->ActiveSceneName() : std::string();
}

bool SceneNav::DoSceneExist(const std::string& scene) {
  const engine::Runtime* rt = engine::Runtime::CurrentOrNull();
  return rt && !scene.empty() && rt->SceneExists(scene);
}

}  // namespace tw
