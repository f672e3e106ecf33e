#pragma once
// Whole-file helpers shared by the preference store, the data folder and the save files.
// They never log: the caller knows what the file is for and logs once with that context.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw::engine {

// The whole file as bytes; nullopt (and *error set) when it cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& path, std::string* error = nullptr);
// The same, for a file from outside: refused (with the reason) when it holds more than
// max_bytes, which is all it ever allocates; a file that grows while read is cut at the bound
// and refused too.
std::optional<std::string> ReadFile(const std::filesystem::path& path, uintmax_t max_bytes, std::string* error);

// Writes through a temporary file in the same folder, fsyncs it and renames it over the target,
// so a crash leaves either the old file or the new one, never half of each.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr);

// Regular files directly in the folder (no subfolders), as the file system returns them.
std::vector<std::filesystem::path> ListFiles(const std::filesystem::path& folder, std::string* error = nullptr);

}  // namespace tw::engine
