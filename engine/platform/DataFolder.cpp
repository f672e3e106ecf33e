/*
 * Maps names to files under one root and adds logging to the silent whole-file helpers. Only Write
 * calls Ensure; reading, listing and deleting cope with a folder that does not exist yet.
 */
#include "engine/platform/DataFolder.h"

#include <spdlog/spdlog.h>

#include "engine/platform/Files.h"
#include "engine/platform/UserPaths.h"

namespace tw::engine {

DataFolder::DataFolder(std::filesystem::path root) : root_(std::move(root)) {}

std::filesystem::path DataFolder::DefaultPath() { return UserDataDir(); }

bool DataFolder::Ensure() const {
  std::error_code ec;
  if (std::filesystem::is_directory(root_, ec)) return true;
  // An error from the query above does not matter: this call sets ec afresh, and its result alone
  // decides.
  std::filesystem::create_directories(root_, ec);
  if (ec) {
    spdlog::error("data folder: cannot create {}: {}", root_.string(), ec.message());
    return false;
  }
  return true;
}

bool DataFolder::Exists(std::string_view name) const {
  std::error_code ec;
  return std::filesystem::is_regular_file(PathOf(name), ec);
}

std::optional<std::string> DataFolder::Read(std::string_view name) const {
  // Checking first keeps a missing file silent; a failure after this point is logged. A folder of
  // that name also counts as missing.
  if (!Exists(name)) return std::nullopt;
  std::string error;
  std::optional<std::string> bytes = ReadFile(PathOf(name), &error);
  if (!bytes) spdlog::error("data folder: {}", error);
  return bytes;
}

bool DataFolder::Write(std::string_view name, std::string_view bytes) const {
  // The temporary file is made beside the target, so the folder must exist before the write
  // begins.
  if (!Ensure()) return false;
  std::string error;
  if (!WriteFileAtomic(PathOf(name), bytes, &error)) {
    spdlog::error("data folder: {}", error);
    return false;
  }
  return true;
}

bool DataFolder::Delete(std::string_view name) const {
  std::error_code ec;
  // Removing a missing file sets no error, so ec alone tells success from failure.
  std::filesystem::remove(PathOf(name), ec);
  if (ec) {
    spdlog::error("data folder: cannot delete {}: {}", PathOf(name).string(), ec.message());
    return false;
  }
  return true;
}

std::vector<std::string> DataFolder::List() const {
  std::vector<std::string> names;
  std::error_code ec;
  // Returns early because ListFiles would report a missing folder as an error.
  if (!std::filesystem::is_directory(root_, ec)) return names;
  std::string error;
  for (const auto& path : ListFiles(root_, &error)) names.push_back(path.filename().string());
  if (!error.empty()) spdlog::error("data folder: {}", error);
  return names;
}

}  // namespace tw::engine
