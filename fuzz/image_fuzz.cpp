// libFuzzer target for texture images (PNG and whatever else stb_image reads): decoding ends in
// pixels that fill the image, ready for a texture, or a reason.
#include <cstdint>
#include <cstdlib>

#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "fuzz/FuzzSupport.h"

using namespace tw::engine;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tw::fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  std::optional<Image> image = Image::Decode(data, size, &error);
  if (!image) {
    if (error.empty()) std::abort();
    return 0;
  }
  if (image->IsEmpty()) std::abort();
  if (image->rgba.size() != static_cast<size_t>(image->width) * static_cast<size_t>(image->height) * 4) std::abort();
  auto texture = Texture::FromImage(*image, "fuzzed");
  if (!texture || texture->width != image->width || texture->height != image->height ||
      texture->pixels.size() != image->rgba.size())
    std::abort();
  return 0;
}
