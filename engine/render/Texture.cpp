/*
 * Builds textures from image files, decoded images or raw pixels, each with its own id; the pixels
 * are copied, so the source may be freed afterwards.
 */
#include "engine/render/Texture.h"

#include <atomic>
#include <cstring>

#include <spdlog/spdlog.h>

namespace tw::engine {

Texture::Texture() {
  // Atomic, so textures made on different threads never share an id; counting starts at 1.
  static std::atomic<uint64_t> next{1};
  id_ = next++;
}

std::shared_ptr<Texture> Texture::Load(const std::filesystem::path& path) {
  std::string error;
  std::optional<Image> image = Image::Load(path, &error);
  if (!image) {
    spdlog::error("texture: {}", error);
    return nullptr;
  }
  return FromImage(*image, path.stem().string());
}

std::shared_ptr<Texture> Texture::FromImage(const Image& image, std::string texture_name) {
  auto t = std::make_shared<Texture>();
  t->name = std::move(texture_name);
  t->width = image.width;
  t->height = image.height;
  t->pixels = image.rgba;
  return t;
}

std::shared_ptr<Texture> Texture::FromPixels(int w, int h, TextureFormat format, const void* data,
                                             std::string texture_name) {
  auto t = std::make_shared<Texture>();
  t->name = std::move(texture_name);
  t->width = w;
  t->height = h;
  t->format = format;
  // The format must be set first, as it decides the size: 64x64 is 4096 bytes in Alpha8, 16384 in
  // RGBA8. Null data leaves the pixels zero.
  t->pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * t->BytesPerPixel());
  if (data) std::memcpy(t->pixels.data(), data, t->pixels.size());
  return t;
}

}  // namespace tw::engine
