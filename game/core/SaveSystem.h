#pragma once
// The save files: one file per save name in the data folder, holding the save data record in the
// binary format of .NET's serializer; the name of the last save in the preference store; the
// list of saves, the check of a name and the deletion of a save. docs/saves.md tells the whole
// story.
//
// A save never costs the player the last good one: it is written beside the old file and
// renamed over it (SaveFileWriter), under a lock on the save's name so two games never write it
// at once; the old file stays as NAME.farming.bak. A save that no longer reads, or that exists
// only as its backup, loads the backup, which becomes the save again; a file that does not read
// is never overwritten but kept aside as NAME.farming.damaged (or NAME.farming.bak.damaged).
//
// Everything is static, as the save data calls it. Open names the folders and installs these
// save files under the save data (SaveFiles); until then the default data folder and preference
// file are used, but the save data writes nothing.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tw::engine {
class Prefs;
}

namespace tw {

class PlayerData;
class SaveFileWriter;

class SaveSystem {
 public:
  static constexpr std::string_view extension = ".farming";
  static constexpr std::string_view backup_extension = ".farming.bak";
  static constexpr std::string_view lock_extension = ".farming.lock";
  static constexpr std::string_view damaged_suffix = ".damaged";
  static constexpr std::string_view last_save_id = "last_save_farming";
  // Bytes: with its suffixes a save name then always fits in a file name.
  static constexpr size_t kMaxNameLength = 100;
  // Five times the largest save the benchmarks play with (100,000 dropped items, 1,000 chests
  // of 20 stacks, 50,000 custom values: 12 MB). A bigger file is not read, and a record that
  // would make one is not written, so every save written can be loaded again.
  static constexpr uintmax_t kMaxFileSize = uintmax_t{64} << 20;
  // How long a save waits for another game that is saving the same name.
  static constexpr std::chrono::milliseconds kLockWait{2000};

  static void Open(std::filesystem::path folder, std::filesystem::path prefs_file);
  // Back to the defaults, and the save data writes nothing again.
  static void Close();
  static const std::filesystem::path& Folder();
  // The preference store (the last save's name, the options), read at first use.
  static engine::Prefs& Preferences();

  // True when the file under the name is now this record, the very file this call renamed into
  // place (else logged "Error Saving Data ..."). Waits up to kLockWait for another game saving
  // the name, then gives up: "save in use".
  static bool SaveFile(const std::string& filename, const PlayerData& data);
  // None for an invalid name or no file (silently), or when neither the save nor its backup
  // reads (logged). The backup loaded in place of a missing or damaged save is made the save.
  static std::unique_ptr<PlayerData> LoadFile(const std::string& filename);
  // The save, its backup and whatever a cut-off save or a damaged one left of it.
  static void DeleteFile(const std::string& filename);
  // A save or its backup is there.
  static bool DoesFileExist(const std::string& filename);
  static void SetLastSave(const std::string& filename);
  static std::string GetLastSave();
  // The names of the saves in the folder, in the file system's order; a save that is only a
  // backup is one.
  static std::vector<std::string> GetAllSave();
  // Not blank, no ".", no path separator or control character, valid UTF-8, at most
  // kMaxNameLength bytes: a name can neither leave the folder nor carry its own extension.
  static bool IsValidFilename(const std::string& filename);

  static std::filesystem::path GetSavePath(const std::string& filename);
  static std::filesystem::path GetBackupPath(const std::string& filename);
  static std::filesystem::path GetLockPath(const std::string& filename);

  // Removes what writes cut short left behind before `before` (the start of this run):
  // temporary files of saves nobody is saving now, and of the preference file.
  static void RemoveStrayFiles(std::filesystem::file_time_type before);

  // A save file anywhere (tools); none with the reason, nothing logged.
  static std::unique_ptr<PlayerData> ReadFile(const std::filesystem::path& path, std::string& error);
  // A save by name as a tool lists it, changing nothing: the save, else its backup (from_backup
  // says which); none when neither reads.
  static std::unique_ptr<PlayerData> ReadSave(const std::string& filename, bool& from_backup);
  // The file under the name holds exactly the bytes of data, and reads.
  static bool ReadsBackAs(const std::string& filename, const PlayerData& data);

  // The writer saves go through (tests put in one that fails); null restores the real one.
  static void SetWriter(SaveFileWriter* writer);
  // Tests shorten the wait for a save in use.
  static void SetLockWait(std::chrono::milliseconds wait);
};

}  // namespace tw
