#pragma once
// The 2D overlay kept from frame to frame in a texture of its own, premultiplied: only the
// tiles that changed (OverlayTiles) are drawn into it again, and the frame gets the tiles
// the overlay covers laid over it in one blend.
#include <glm/glm.hpp>

namespace tw::engine {

class GLOverlayLayer {
 public:
  GLOverlayLayer() = default;
  ~GLOverlayLayer();
  GLOverlayLayer(const GLOverlayLayer&) = delete;
  GLOverlayLayer& operator=(const GLOverlayLayer&) = delete;

  // (Re)creates the layer at that size; false when the driver refuses it (draw directly then).
  // A new layer is empty: the caller redraws everything.
  bool Ensure(glm::ivec2 size, bool* recreated);
  void Bind() const;
  unsigned Texture() const { return texture_; }

 private:
  void Free();

  glm::ivec2 size_{0};
  unsigned fbo_ = 0, texture_ = 0;
};

}  // namespace tw::engine
