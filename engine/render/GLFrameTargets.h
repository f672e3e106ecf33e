#pragma once
// The framebuffers a frame is drawn into: a multisampled scene target, its resolved copy
// (what screenshots read; without multisampling the scene is drawn into it directly) and the
// sun's shadow map. Drawing offscreen keeps screenshots
// independent of the window's own buffers.
#include <optional>

#include <glm/glm.hpp>

#include "engine/render/Image.h"

namespace tw::engine {

class GLFrameTargets {
 public:
  GLFrameTargets() = default;
  ~GLFrameTargets();
  GLFrameTargets(const GLFrameTargets&) = delete;
  GLFrameTargets& operator=(const GLFrameTargets&) = delete;

  // (Re)creates the scene targets when the size or sample count changes; false when the driver
  // refuses them.
  bool EnsureScene(glm::ivec2 size, int samples);
  bool EnsureShadow(int size);

  void BindScene() const;
  void BindShadow() const;
  unsigned ShadowTexture() const { return shadow_depth_; }
  // Resolves the samples into the readable copy and shows it in the window.
  void ResolveAndPresent();
  std::optional<Image> Read() const;

  glm::ivec2 Size() const { return size_; }
  int Samples() const { return samples_; }

 private:
  void FreeScene();

  glm::ivec2 size_{0};
  int samples_ = 0;
  unsigned scene_fbo_ = 0, scene_color_ = 0, scene_depth_ = 0;  // fbo and colour: multisampled only
  unsigned resolve_fbo_ = 0, resolve_color_ = 0;
  int shadow_size_ = 0;
  unsigned shadow_fbo_ = 0, shadow_depth_ = 0;
  bool has_frame_ = false;
};

}  // namespace tw::engine
