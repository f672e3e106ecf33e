#pragma once
// The save files: one file per save name in the data folder, holding the save data record in the
// binary format of .NET's serializer; the name of the last save in the preference store; the
// list of saves, the check of a name and the deletion of a save.
//
// A save never costs the player the last good one: it is written beside the old file and
// renamed over it (SaveFileWriter), the old file stays as NAME.farming.bak, and a save that no
// longer reads falls back to that backup.
//
// Everything is static, as the save data calls it. Open names the folders and installs these
// save files under the save data (SaveFiles); until then the default data folder and preference
// file are used, but the save data writes nothing.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

class PlayerData;
class SaveFileWriter;

class SaveSystem {
 public:
  static constexpr std::string_view extension = ".farming";
  static constexpr std::string_view backup_extension = ".farming.bak";
  static constexpr std::string_view last_save_id = "last_save_farming";
  // Bytes: with its suffixes a save name then always fits in a file name.
  static constexpr size_t kMaxNameLength = 100;
  // No save comes near it; a bigger file is not read into memory.
  static constexpr uintmax_t kMaxFileSize = uintmax_t{512} << 20;

  static void Open(std::filesystem::path folder, std::filesystem::path prefs_file);
  // Back to the defaults, and the save data writes nothing again.
  static void Close();
  static const std::filesystem::path& Folder();

  static void SaveFile(const std::string& filename, const PlayerData& data);
  // None for an invalid name or a missing save (silently), or for a save that does not read
  // (logged) when its backup does not read either.
  static std::unique_ptr<PlayerData> LoadFile(const std::string& filename);
  // The save and its backup.
  static void DeleteFile(const std::string& filename);
  static bool DoesFileExist(const std::string& filename);
  static void SetLastSave(const std::string& filename);
  static std::string GetLastSave();
  // The names of the saves in the folder, in the file system's order.
  static std::vector<std::string> GetAllSave();
  // Not blank, no ".", no path separator or control character, valid UTF-8, at most
  // kMaxNameLength bytes: a name can neither leave the folder nor carry its own extension.
  static bool IsValidFilename(const std::string& filename);

  static std::filesystem::path GetSavePath(const std::string& filename);
  static std::filesystem::path GetBackupPath(const std::string& filename);

  // A save file anywhere (tools); none with the reason, nothing logged.
  static std::unique_ptr<PlayerData> ReadFile(const std::filesystem::path& path, std::string& error);
  // The save under the name reads back as data: how a tool knows the save it asked for is there.
  static bool ReadsBackAs(const std::string& filename, const PlayerData& data);

  // The writer saves go through (tests put in one that fails); null restores the real one.
  static void SetWriter(SaveFileWriter* writer);
};

}  // namespace tw
