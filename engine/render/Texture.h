#pragma once
// Pixels a material samples. The renderer uploads a texture the first time it is drawn and
// again after MarkChanged().
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Image.h"

namespace tw::engine {

enum class TextureFormat {
  RGBA8,   // 4 bytes per pixel
  Alpha8,  // 1 byte per pixel, sampled as white with that alpha (font atlases, masks)
};

class Texture {
 public:
  Texture();

  std::string name;
  int width = 0;
  int height = 0;
  TextureFormat format = TextureFormat::RGBA8;
  std::vector<uint8_t> pixels;  // rows top to bottom
  bool srgb = true;             // colour art; false for data such as masks
  bool linear_filter = true;    // false: crisp pixel art
  bool mipmaps = true;
  bool repeat = true;           // false: clamp to the edge (UI, atlases)

  // Logs and returns nullptr when the file cannot be read or decoded.
  static std::shared_ptr<Texture> Load(const std::filesystem::path& path);
  static std::shared_ptr<Texture> FromImage(const Image& image, std::string texture_name = "");
  static std::shared_ptr<Texture> FromPixels(int w, int h, TextureFormat format, const void* data,
                                             std::string texture_name = "");

  size_t BytesPerPixel() const { return format == TextureFormat::RGBA8 ? 4 : 1; }
  void MarkChanged() { ++revision_; }
  uint64_t Id() const { return id_; }
  uint64_t Revision() const { return revision_; }

 private:
  uint64_t id_;
  uint64_t revision_ = 0;
};

}  // namespace tw::engine
