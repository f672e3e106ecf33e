#pragma once
// Where the designers' data lives: data/ of the source tree by default, or the folder given
// with --data. Every loader of templates, scenes, content and media asks here, so one option
// moves all of them together.
#include <filesystem>
#include <string>

namespace tw::engine {

class DataPaths {
 public:
  static const std::filesystem::path& Root();
  // Empty restores the default. Media loaded from the old root are forgotten.
  static void SetRoot(const std::filesystem::path& root);
  static std::filesystem::path Content() { return Root() / "content"; }
  static std::filesystem::path Templates() { return Root() / "templates"; }
  static std::filesystem::path Scenes() { return Root() / "scenes"; }
  static std::filesystem::path UI() { return Root() / "ui"; }
  static std::filesystem::path MediaFolder() { return Root() / "media"; }
  // A media path as written in data ("sounds/take.ogg") to a file; absolute paths stay.
  static std::filesystem::path ResolveMedia(const std::string& path);
  // Why a media path written in data cannot be used, or empty: one that leaves the media folder
  // ("../saves/x", "/etc/x") is refused, so data never reads files outside its own media.
  static std::string CheckMediaPath(const std::string& path);
};

}  // namespace tw::engine
