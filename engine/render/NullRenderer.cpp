/*
 * Copies the frame's items and overlays over the previous frame's and adds to the running item
 * count.
 */
#include "engine/render/NullRenderer.h"

namespace tw::engine {

void NullRenderer::Render(const FrameDesc&, const DrawQueue& queue, const ShadowFit*,
                          const std::vector<DrawList2D>& overlays, RenderStats&) {
  last_items_ = queue.Items();
  last_overlays_ = overlays;
  total_items_ += queue.Items().size();
}

}  // namespace tw::engine
