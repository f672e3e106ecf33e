#pragma once
// RGBA8 pixels in memory, rows top to bottom: screenshots, and images read before upload.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace tw::engine {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4

  Image() = default;
  Image(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0) {}

  bool IsEmpty() const { return width <= 0 || height <= 0; }
  glm::u8vec4 At(int x, int y) const;
  void Set(int x, int y, glm::u8vec4 c);

  // PNG, JPEG, TGA, BMP (whatever stb_image reads); nullopt and *error on failure.
  static std::optional<Image> Load(const std::filesystem::path& path, std::string* error = nullptr);
  static std::optional<Image> Decode(const void* bytes, size_t size, std::string* error = nullptr);
  bool SavePng(const std::filesystem::path& path, std::string* error = nullptr) const;
};

}  // namespace tw::engine
