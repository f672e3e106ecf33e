#pragma once
// The OpenGL 3.3 core backend: sun shadow map, lit and instanced world, sky, 2D overlay, all
// drawn offscreen with multisampling and then shown in the window.
#include <memory>

#include "engine/render/Renderer.h"

namespace tw::engine {

class GLRenderer : public Renderer {
 public:
  // Needs a current OpenGL 3.3 core context (a Window makes one). Logs and returns nullptr
  // when the shaders do not build.
  static std::unique_ptr<GLRenderer> Create(RendererSettings settings = {});
  ~GLRenderer() override;

  std::optional<Image> ReadLastFrame() const override;
  std::string_view Name() const override { return "opengl"; }
  std::string Device() const override;

 protected:
  void Render(const FrameDesc& frame, const DrawQueue& queue, const ShadowFit* shadow,
              const std::vector<DrawList2D>& overlays, RenderStats& stats) override;

 private:
  struct Impl;
  explicit GLRenderer(RendererSettings settings);
  std::unique_ptr<Impl> impl_;
};

}  // namespace tw::engine
