#pragma once
// The scene functions of the game: which scene is loaded, whether one is in the build, and
// loading one (at the end of the frame, as every scene change). Without a runtime there is no
// scene: the answers are empty and loads do nothing.
#include <string>

namespace tw {

class SceneNav {
 public:
  // Reloads the active scene by its name (the next morning).
  static void RestartLevel();
  static void GoTo(const std::string& scene);
  static std::string GetCurrentScene();
  static bool DoSceneExist(const std::string& scene);
};

}  // namespace tw
