/*
 * Keeps one GL texture per texture id and uploads pixels only when an id is new or its revision
 * has changed. Get stamps each entry with the frame number, and Evict uses that stamp to drop
 * entries left unused. All calls, the destructor included, need the GL context to be current.
 */
#include "engine/render/GLTextureCache.h"

#include <epoxy/gl.h>
#include <spdlog/spdlog.h>

#include "engine/render/GLEvict.h"
#include "engine/render/Texture.h"

namespace tw::engine {

GLTextureCache::~GLTextureCache() {
  for (auto& [id, e] : entries_)
    if (e.name) glDeleteTextures(1, &e.name);
  if (white_) glDeleteTextures(1, &white_);
}

// Made on first use and kept until destruction, since it is not among the entries that Evict
// visits.
unsigned GLTextureCache::White() {
  if (!white_) {
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  }
  return white_;
}

unsigned GLTextureCache::Get(const Texture* texture, uint64_t frame) {
  if (!texture) return White();
  auto [it, inserted] = entries_.try_emplace(texture->Id());
  Entry& e = it->second;
  // A new entry uploads whatever its revision, as a texture may itself start at revision 0.
  if (inserted || e.revision != texture->Revision()) Upload(*texture, e);
  e.last_used = frame;
  return e.valid ? e.name : White();
}

void GLTextureCache::Upload(const Texture& t, Entry& e) {
  // Recorded before the check, so a malformed texture is logged once per revision and not on every
  // Get.
  e.revision = t.Revision();
  const size_t expected = static_cast<size_t>(std::max(t.width, 0)) * static_cast<size_t>(std::max(t.height, 0)) *
                          t.BytesPerPixel();
  if (t.width <= 0 || t.height <= 0 || t.pixels.size() != expected) {
    spdlog::error("render: texture \"{}\" not used: {}x{} needs {} bytes, has {}", t.name, t.width, t.height,
                  expected, t.pixels.size());
    e.valid = false;
    return;
  }
  if (!e.name) glGenTextures(1, &e.name);
  glBindTexture(GL_TEXTURE_2D, e.name);
  // Rows are tightly packed; at the default alignment of 4, a one-byte format 5 pixels wide would
  // be read as 8 bytes a row.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (t.format == TextureFormat::RGBA8) {
    glTexImage2D(GL_TEXTURE_2D, 0, t.srgb ? GL_SRGB8_ALPHA8 : GL_RGBA8, t.width, t.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, t.pixels.data());
  } else {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, t.width, t.height, 0, GL_RED, GL_UNSIGNED_BYTE, t.pixels.data());
    // A single-channel texture reads as white with its value as alpha.
    const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
  }
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  const GLint wrap = t.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  const GLint mag = t.linear_filter ? GL_LINEAR : GL_NEAREST;
  GLint min = mag;
  if (t.mipmaps) {
    glGenerateMipmap(GL_TEXTURE_2D);
    // Chosen only once mipmaps exist, because a mipmap filter on a texture without them makes it
    // incomplete.
    min = t.linear_filter ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
  e.valid = true;
}

void GLTextureCache::Evict(uint64_t frame, uint64_t max_age) {
  EvictUnused(entries_, frame, max_age, [](Entry& e) {
    if (e.name) glDeleteTextures(1, &e.name);
  });
}

}  // namespace tw::engine
