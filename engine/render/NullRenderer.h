#pragma once
// The headless backend: does everything a frame does except touch a GPU, and remembers what
// the last frame asked for so tests can check it. A blind one (a headless run's) keeps
// nothing, and tells the render service not to submit the world or the overlays at all.
#include "engine/render/Renderer.h"

namespace tw::engine {

class NullRenderer : public Renderer {
 public:
  explicit NullRenderer(RendererSettings settings = {}, bool blind = false) : Renderer(settings), blind_(blind) {}

  std::optional<Image> ReadLastFrame() const override { return std::nullopt; }
  std::string_view Name() const override { return "null"; }
  bool DrawsWorld() const override { return !blind_; }

  // The last frame's draws as submitted (before culling), and its overlays.
  const std::vector<DrawItem>& LastItems() const { return last_items_; }
  const std::vector<DrawList2D>& LastOverlays() const { return last_overlays_; }
  uint64_t TotalItems() const { return total_items_; }

 protected:
  void Render(const FrameDesc& frame, const DrawQueue& queue, const ShadowFit* shadow,
              const std::vector<DrawList2D>& overlays, RenderStats& stats) override;

 private:
  std::vector<DrawItem> last_items_;
  std::vector<DrawList2D> last_overlays_;
  uint64_t total_items_ = 0;
  bool blind_ = false;
};

}  // namespace tw::engine
