#include "engine/render/Image.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include <stb_image.h>
#include <stb_image_write.h>

namespace tw::engine {
namespace {

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

// Far larger than any texture of ours. A few damaged header bytes can claim an image of gigabytes,
// which stb_image would allocate and fill before it found the pixels missing; an 18-byte TGA
// declaring 8192x8192 takes it seconds. The size is read from the header first, so every format
// stb_image knows is held to it.
constexpr int kMaxSide = 4096;
// A file larger than any image of that size could be is not read into memory at all.
constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{128} << 20;

}  // namespace

glm::u8vec4 Image::At(int x, int y) const {
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

void Image::Set(int x, int y, glm::u8vec4 c) {
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  std::memcpy(&rgba[i], &c, 4);
}

std::optional<Image> Image::Decode(const void* bytes, size_t size, std::string* error) {
  if (size > static_cast<size_t>(INT32_MAX)) {
    SetError(error, "image too large");
    return std::nullopt;
  }
  if (size == 0) {
    SetError(error, "the file is empty");
    return std::nullopt;
  }
  int w = 0, h = 0, channels = 0;
  const auto* data = static_cast<const stbi_uc*>(bytes);
  if (!stbi_info_from_memory(data, static_cast<int>(size), &w, &h, &channels)) {
    SetError(error, std::string("cannot decode image: ") + stbi_failure_reason());
    return std::nullopt;
  }
  // A PNM header may declare a side of 0, which stb_image then "decodes" to a picture of nothing.
  if (w <= 0 || h <= 0) {
    SetError(error, "image of " + std::to_string(w) + "x" + std::to_string(h) + " pixels has nothing to show");
    return std::nullopt;
  }
  if (w > kMaxSide || h > kMaxSide) {
    SetError(error, "image of " + std::to_string(w) + "x" + std::to_string(h) + " pixels is larger than " +
                        std::to_string(kMaxSide) + "x" + std::to_string(kMaxSide));
    return std::nullopt;
  }
  stbi_uc* pixels = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &channels, 4);
  if (!pixels) {
    SetError(error, std::string("cannot decode image: ") + stbi_failure_reason());
    return std::nullopt;
  }
  Image image(w, h);
  std::memcpy(image.rgba.data(), pixels, image.rgba.size());
  stbi_image_free(pixels);
  return image;
}

std::optional<Image> Image::Load(const std::filesystem::path& path, std::string* error) {
  // A folder opens as a stream on Linux and then throws from the first read; a media path in
  // designer data may well name one ("icons/", or nothing at all).
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    SetError(error, "cannot open " + path.string() + (std::filesystem::exists(path, ec) ? ": not a file" : ": no such file"));
    return std::nullopt;
  }
  if (std::filesystem::file_size(path, ec) > kMaxFileBytes && !ec) {
    SetError(error, path.string() + ": larger than any image of ours");
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    SetError(error, "cannot open " + path.string());
    return std::nullopt;
  }
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string why;
  std::optional<Image> image = Decode(bytes.data(), bytes.size(), &why);
  if (!image) SetError(error, path.string() + ": " + why);
  return image;
}

bool Image::SavePng(const std::filesystem::path& path, std::string* error) const {
  if (IsEmpty()) {
    SetError(error, "nothing to write to " + path.string());
    return false;
  }
  if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
    SetError(error, "cannot write " + path.string());
    return false;
  }
  return true;
}

}  // namespace tw::engine
