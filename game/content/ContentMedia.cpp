#include "game/content/ContentMedia.h"

#include <filesystem>

#include "engine/assets/DataPaths.h"

namespace tw {

namespace {
// Icons must load for content to check clean, also in tools that link no interface; the
// renderer's own loader, when it has one, is registered first and kept.
const bool kIconLoader = [] {
  if (!engine::MediaLibrary::HasLoader<engine::Texture>()) {
    engine::MediaLibrary::SetLoader<engine::Texture>([](const std::string& path, std::string& error) {
      std::shared_ptr<engine::Texture> texture;
      if (auto image = engine::Image::Load(engine::DataPaths::ResolveMedia(path), &error))
        texture = engine::Texture::FromImage(*image, path);
      return texture;
    });
  }
  return true;
}();
}  // namespace

}  // namespace tw
