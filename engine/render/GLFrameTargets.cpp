/*
 * Creates and reuses the offscreen framebuffers of a frame, and copies the finished picture to the
 * window and back to memory. EnsureScene and EnsureShadow must succeed before BindScene and
 * BindShadow, because binding uses whatever names and sizes those two stored. After drawing,
 * ResolveAndPresent fills the single-sampled copy and marks a frame as present, which Read
 * requires. The scene targets and the shadow map are rebuilt independently, so a window resize
 * leaves the shadow map alone.
 */
#include "engine/render/GLFrameTargets.h"

#include <algorithm>
#include <cstring>

#include <epoxy/gl.h>
#include <spdlog/spdlog.h>

namespace tw::engine {

// The deletes are GL calls, so the context that made these objects must still be current here.
GLFrameTargets::~GLFrameTargets() {
  FreeScene();
  if (shadow_fbo_) glDeleteFramebuffers(1, &shadow_fbo_);
  if (shadow_depth_) glDeleteTextures(1, &shadow_depth_);
}

// Also the cleanup for a half-built set: GL ignores the name 0 when deleting, so the renderbuffers
// need no check. Dropping has_frame_ keeps Read from returning the undefined contents of new
// storage before something has been presented.
void GLFrameTargets::FreeScene() {
  if (scene_fbo_) glDeleteFramebuffers(1, &scene_fbo_);
  if (resolve_fbo_) glDeleteFramebuffers(1, &resolve_fbo_);
  const GLuint rbs[3] = {scene_color_, scene_depth_, resolve_color_};
  glDeleteRenderbuffers(3, rbs);
  scene_fbo_ = scene_color_ = scene_depth_ = resolve_fbo_ = resolve_color_ = 0;
  has_frame_ = false;
}

// The sample count is clamped before the comparison, so a request for 16 on a driver that allows 8
// is stored as 8 and matches on the next call instead of rebuilding each frame.
bool GLFrameTargets::EnsureScene(glm::ivec2 size, int samples) {
  GLint max_samples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &max_samples);
  samples = std::clamp(samples, 0, static_cast<int>(max_samples));
  if (resolve_fbo_ && size == size_ && samples == samples_) return true;
  FreeScene();
  size_ = size;
  samples_ = samples;

  // Without multisampling the frame is drawn straight into the readable copy: one full-screen
  // copy fewer, which a software renderer pays for pixel by pixel.
  GLenum scene_status = GL_FRAMEBUFFER_COMPLETE;
  if (samples > 0) {
    glGenRenderbuffers(1, &scene_color_);
    glBindRenderbuffer(GL_RENDERBUFFER, scene_color_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.x, size.y);
  }
  glGenRenderbuffers(1, &scene_depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, scene_depth_);
  // With 0 samples this allocates ordinary single-sampled storage, so one call serves both cases.
  // The count has to equal that of the colour buffer it is attached with, or the framebuffer is
  // incomplete.
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, size.x, size.y);
  if (samples > 0) {
    glGenFramebuffers(1, &scene_fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, scene_fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, scene_color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, scene_depth_);
    scene_status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  }

  glGenRenderbuffers(1, &resolve_color_);
  glBindRenderbuffer(GL_RENDERBUFFER, resolve_color_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
  glGenFramebuffers(1, &resolve_fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, resolve_fbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolve_color_);
  if (samples == 0) glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, scene_depth_);
  const GLenum resolve_status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);

  if (scene_status != GL_FRAMEBUFFER_COMPLETE || resolve_status != GL_FRAMEBUFFER_COMPLETE) {
    spdlog::error("render: frame targets {}x{} with {} samples are incomplete (0x{:x}, 0x{:x})", size.x, size.y,
                  samples, scene_status, resolve_status);
    // This zeroes resolve_fbo_, so the early return above cannot accept the failed set and the
    // next call tries again.
    FreeScene();
    return false;
  }
  return true;
}

bool GLFrameTargets::EnsureShadow(int size) {
  if (shadow_fbo_ && size == shadow_size_) return true;
  if (shadow_fbo_) glDeleteFramebuffers(1, &shadow_fbo_);
  if (shadow_depth_) glDeleteTextures(1, &shadow_depth_);
  shadow_size_ = size;
  glGenTextures(1, &shadow_depth_);
  glBindTexture(GL_TEXTURE_2D, shadow_depth_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Sampling compares a reference depth with the stored one and yields 1 where the reference is
  // less or equal. With linear filtering the results of neighbouring comparisons can be blended,
  // which softens the shadow's edge.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &shadow_fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadow_fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadow_depth_, 0);
  // There is no colour attachment, so colour output and reading are switched off. This is state of
  // the bound framebuffer and must be set before it is unbound.
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    spdlog::error("render: shadow map {} is incomplete (0x{:x}); shadows off", size, status);
    glDeleteFramebuffers(1, &shadow_fbo_);
    glDeleteTextures(1, &shadow_depth_);
    shadow_fbo_ = shadow_depth_ = 0;
    shadow_size_ = 0;
    return false;
  }
  return true;
}

void GLFrameTargets::BindScene() const {
  glBindFramebuffer(GL_FRAMEBUFFER, scene_fbo_ ? scene_fbo_ : resolve_fbo_);
  glViewport(0, 0, size_.x, size_.y);
}

void GLFrameTargets::BindShadow() const {
  glBindFramebuffer(GL_FRAMEBUFFER, shadow_fbo_);
  glViewport(0, 0, shadow_size_, shadow_size_);
}

// A multisampled source has to be resolved between rectangles of equal size, hence the separate
// first blit. Afterwards the window's framebuffer is bound, so anything drawn later reaches the
// window but not the copy that Read uses.
void GLFrameTargets::ResolveAndPresent() {
  if (scene_fbo_) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, scene_fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolve_fbo_);
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolve_fbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  has_frame_ = true;
}

std::optional<Image> GLFrameTargets::Read() const {
  if (!resolve_fbo_ || !has_frame_) return std::nullopt;
  Image image(size_.x, size_.y);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolve_fbo_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // GL rows start at the bottom; images start at the top. Alpha is meaningless on screen.
  const size_t row = static_cast<size_t>(size_.x) * 4;
  std::vector<uint8_t> swap(row);
  // Swaps rows from the outside in; with a height of 5, rows 0 and 4 then 1 and 3 change places,
  // and row 2 stays.
  for (int y = 0; y < size_.y / 2; ++y) {
    uint8_t* a = image.rgba.data() + static_cast<size_t>(y) * row;
    uint8_t* b = image.rgba.data() + static_cast<size_t>(size_.y - 1 - y) * row;
    std::memcpy(swap.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, swap.data(), row);
  }
  for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
  return image;
}

}  // namespace tw::engine
