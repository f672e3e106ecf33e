#include "game/core/SaveSystem.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <optional>
#include <set>

#include <spdlog/spdlog.h>

#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"
#include "engine/platform/Prefs.h"
#include "game/core/SaveFileWriter.h"
#include "game/core/SaveFiles.h"
#include "game/core/SaveSchemas.h"

namespace tw {

namespace {

// What the save data asks of the files, answered by the static operations.
class InstalledFiles : public SaveFiles {
 public:
  std::unique_ptr<PlayerData> LoadFile(const std::string& filename) override { return SaveSystem::LoadFile(filename); }
  void SaveFile(const std::string& filename, const PlayerData& data) override { SaveSystem::SaveFile(filename, data); }
  void DeleteFile(const std::string& filename) override { SaveSystem::DeleteFile(filename); }
  std::string GetLastSave() override { return SaveSystem::GetLastSave(); }
  void SetLastSave(const std::string& filename) override { SaveSystem::SetLastSave(filename); }
  bool IsValidFilename(const std::string& filename) override { return SaveSystem::IsValidFilename(filename); }
};

struct State {
  std::optional<std::filesystem::path> folder;  // the default until opened
  std::optional<std::filesystem::path> prefs_file;
  std::unique_ptr<engine::Prefs> prefs;  // read at first use
  SaveFileWriter real_writer;
  SaveFileWriter* writer = &real_writer;
  InstalledFiles installed;
  // Saves whose file did not read this run: their next save must not make that file the backup,
  // or the good backup they were loaded from would be lost.
  std::set<std::string> damaged;
};

State& St() {
  static State state;
  return state;
}

engine::Prefs& Preferences() {
  State& s = St();
  if (!s.prefs) s.prefs = std::make_unique<engine::Prefs>(s.prefs_file ? *s.prefs_file : engine::Prefs::DefaultPath());
  return *s.prefs;
}

bool IsRegularFile(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

bool EndsWith(std::string_view s, std::string_view end) {
  return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

// Length of the UTF-8 sequence starting at s[i], or 0 when it is not a valid one.
size_t Utf8Length(const std::string& s, size_t i) {
  const auto c = static_cast<unsigned char>(s[i]);
  size_t n = 0;
  uint32_t cp = 0;
  if (c < 0x80) return 1;
  if ((c & 0xE0) == 0xC0) n = 2, cp = c & 0x1F;
  else if ((c & 0xF0) == 0xE0) n = 3, cp = c & 0x0F;
  else if ((c & 0xF8) == 0xF0) n = 4, cp = c & 0x07;
  else return 0;
  if (i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    const auto cc = static_cast<unsigned char>(s[i + k]);
    if ((cc & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (cc & 0x3F);
  }
  static constexpr uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

}  // namespace

void SaveSystem::Open(std::filesystem::path folder, std::filesystem::path prefs_file) {
  State& s = St();
  s.folder = std::move(folder);
  s.prefs_file = std::move(prefs_file);
  s.prefs.reset();
  s.damaged.clear();
  SaveFiles::Install(&s.installed);
}

void SaveSystem::Close() {
  State& s = St();
  if (SaveFiles::Get() == &s.installed) SaveFiles::Install(nullptr);
  s.folder.reset();
  s.prefs_file.reset();
  s.prefs.reset();
  s.damaged.clear();
}

const std::filesystem::path& SaveSystem::Folder() {
  State& s = St();
  if (!s.folder) s.folder = engine::DataFolder::DefaultPath();
  return *s.folder;
}

std::filesystem::path SaveSystem::GetSavePath(const std::string& filename) {
  return Folder() / (filename + std::string(extension));
}

std::filesystem::path SaveSystem::GetBackupPath(const std::string& filename) {
  return Folder() / (filename + std::string(backup_extension));
}

void SaveSystem::SetWriter(SaveFileWriter* writer) {
  State& s = St();
  s.writer = writer ? writer : &s.real_writer;
}

// ---- names ----------------------------------------------------------------------------------------

bool SaveSystem::IsValidFilename(const std::string& filename) {
  if (filename.size() > kMaxNameLength) return false;
  bool blank = true;
  for (size_t i = 0; i < filename.size();) {
    const auto c = static_cast<unsigned char>(filename[i]);
    if (c == '.' || c == '/' || c == '\\' || c < 0x20 || c == 0x7F) return false;
    const size_t n = Utf8Length(filename, i);
    if (n == 0) return false;
    if (!std::isspace(c)) blank = false;
    i += n;
  }
  return !blank;
}

bool SaveSystem::DoesFileExist(const std::string& filename) {
  return IsValidFilename(filename) && IsRegularFile(GetSavePath(filename));
}

std::vector<std::string> SaveSystem::GetAllSave() {
  std::vector<std::string> names;
  for (const std::string& file : engine::DataFolder(Folder()).List()) {
    if (!EndsWith(file, extension)) continue;
    std::string name = file.substr(0, file.find('.'));
    if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
  }
  return names;
}

// ---- last save ------------------------------------------------------------------------------------

void SaveSystem::SetLastSave(const std::string& filename) {
  if (IsValidFilename(filename)) Preferences().SetString(last_save_id, filename);
}

std::string SaveSystem::GetLastSave() { return Preferences().GetString(last_save_id, ""); }

// ---- files ------------------------------------------------------------------------------------------

std::unique_ptr<PlayerData> SaveSystem::ReadFile(const std::filesystem::path& path, std::string& error) {
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (!std::filesystem::exists(status)) {
    error = path.string() + ": no such file";
    return nullptr;
  }
  if (!std::filesystem::is_regular_file(status)) {
    error = path.string() + ": not a file";
    return nullptr;
  }
  const uintmax_t size = std::filesystem::file_size(path, ec);
  if (!ec && size > kMaxFileSize) {
    error = path.string() + ": " + std::to_string(size) + " bytes, more than any save holds";
    return nullptr;
  }
  std::optional<std::string> bytes = engine::ReadFile(path, &error);
  if (!bytes) return nullptr;
  try {
    auto data = std::make_unique<PlayerData>();
    engine::nrbf::Reader reader;
    const auto* begin = reinterpret_cast<const uint8_t*>(bytes->data());
    if (!engine::nrbf::Deserialize(reader, std::span(begin, bytes->size()), *data)) {
      error = path.string() + ": " + reader.Error();
      return nullptr;
    }
    return data;
  } catch (const std::exception& e) {
    error = path.string() + ": " + e.what();
    return nullptr;
  }
}

bool SaveSystem::ReadsBackAs(const std::string& filename, const PlayerData& data) {
  if (!IsValidFilename(filename)) return false;
  std::string error;
  std::unique_ptr<PlayerData> written = ReadFile(GetSavePath(filename), error);
  return written && *written == data;
}

std::unique_ptr<PlayerData> SaveSystem::LoadFile(const std::string& filename) {
  if (!IsValidFilename(filename)) return nullptr;
  const std::filesystem::path path = GetSavePath(filename);
  if (!IsRegularFile(path)) return nullptr;
  std::string error;
  if (auto data = ReadFile(path, error)) return data;
  spdlog::error("Error Loading Data {}", error);
  St().damaged.insert(filename);

  const std::filesystem::path backup = GetBackupPath(filename);
  if (!IsRegularFile(backup)) return nullptr;
  auto data = ReadFile(backup, error);
  if (!data) {
    spdlog::error("Error Loading Data {}", error);
    return nullptr;
  }
  spdlog::warn("loaded the backup {} in place of the damaged save", backup.string());
  return data;
}

void SaveSystem::SaveFile(const std::string& filename, const PlayerData& data) {
  if (!IsValidFilename(filename)) return;
  State& s = St();
  const std::filesystem::path path = GetSavePath(filename);
  std::string error;
  std::string warning;
  try {
    engine::nrbf::Writer writer;
    const std::span<const uint8_t> bytes = engine::nrbf::Serialize(writer, data);
    if (!engine::DataFolder(Folder()).Ensure()) {
      error = "cannot create the folder " + Folder().string();
    } else {
      const bool keep_backup = !s.damaged.contains(filename);
      if (!s.writer->Write(path, keep_backup ? GetBackupPath(filename) : std::filesystem::path(), bytes, error,
                           warning) &&
          error.empty())
        error = "cannot write " + path.string();
    }
  } catch (const std::exception& e) {
    error = path.string() + ": " + e.what();
  }
  if (!warning.empty()) spdlog::warn("{}", warning);
  if (!error.empty()) {
    spdlog::error("Error Saving Data {}", error);
    return;
  }
  s.damaged.erase(filename);
  spdlog::info("saved {}", path.string());
}

void SaveSystem::DeleteFile(const std::string& filename) {
  if (!IsValidFilename(filename)) return;
  const std::filesystem::path save = GetSavePath(filename);
  const std::filesystem::path backup = GetBackupPath(filename);
  // With the leftovers of a save cut off midway, so nothing of a deleted save is found again.
  for (const auto& path : {save, backup, SaveFileWriter::TempPath(save), SaveFileWriter::TempPath(backup)}) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
    if (ec) spdlog::error("cannot delete {}: {}", path.string(), ec.message());
  }
  St().damaged.erase(filename);
}

}  // namespace tw
