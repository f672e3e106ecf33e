#pragma once
// The persistent data folder where saves live. Files are named relative to it; the folder is
// created the first time something is written, so a run that never saves leaves no trace.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw::engine {

class DataFolder {
 public:
  explicit DataFolder(std::filesystem::path root = DefaultPath());

  static std::filesystem::path DefaultPath();  // UserDataDir(), the default of --save-dir

  const std::filesystem::path& Root() const { return root_; }
  std::filesystem::path PathOf(std::string_view name) const { return root_ / name; }

  // Creates the folder (and its parents) when missing; false and logged when it cannot.
  bool Ensure() const;

  bool Exists(std::string_view name) const;
  // The whole file, or nullopt; a missing file is silent, any other failure is logged.
  std::optional<std::string> Read(std::string_view name) const;
  // Atomic replace; false and logged on failure.
  bool Write(std::string_view name, std::string_view bytes) const;
  // True when the file is gone afterwards (including when it never existed).
  bool Delete(std::string_view name) const;
  // File names (no folder) directly in the folder, in the file system's order; empty when the
  // folder does not exist yet.
  std::vector<std::string> List() const;

 private:
  std::filesystem::path root_;
};

}  // namespace tw::engine
