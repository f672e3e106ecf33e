/*
 * Owns a colour texture and the framebuffer that draws into it. Ensure keeps both while the size
 * is unchanged and otherwise rebuilds them, leaving the new layer bound and cleared; Bind selects
 * it for later drawing.
 */
#include "engine/render/GLOverlayLayer.h"

#include <epoxy/gl.h>
#include <spdlog/spdlog.h>

namespace tw::engine {

GLOverlayLayer::~GLOverlayLayer() { Free(); }

void GLOverlayLayer::Free() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (texture_) glDeleteTextures(1, &texture_);
  fbo_ = texture_ = 0;
  size_ = glm::ivec2(0);
}

bool GLOverlayLayer::Ensure(glm::ivec2 size, bool* recreated) {
  *recreated = false;
  if (fbo_ && size == size_) return true;
  Free();
  *recreated = true;
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // The default minifying filter needs mipmaps, and only level 0 exists.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    spdlog::error("render: overlay layer {}x{} is incomplete (0x{:x}); the overlay is drawn directly", size.x,
                  size.y, status);
    // Also resets the size, so the next Ensure tries again.
    Free();
    return false;
  }
  size_ = size;
  glViewport(0, 0, size.x, size.y);
  // glClear obeys the scissor, so a leftover rectangle would leave undefined texels outside it.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  return true;
}

void GLOverlayLayer::Bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  // The viewport is context state, not part of the framebuffer, so it has to follow each switch.
  glViewport(0, 0, size_.x, size_.y);
}

}  // namespace tw::engine
