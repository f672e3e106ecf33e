#pragma once
// What the save data asks of the save files: read, write and delete a save by name, remember
// the last one, and judge a name. The save-file system installs one; while none is installed
// (tools and tests that keep everything in memory) nothing reaches the disk: a load finds no
// file, a write is dropped and no last save is remembered.
#include <memory>
#include <string>

namespace tw {

class PlayerData;

class SaveFiles {
 public:
  virtual ~SaveFiles() = default;

  // The record in the file, or null for a missing or unreadable one (the reader logs why).
  virtual std::unique_ptr<PlayerData> LoadFile(const std::string& filename) = 0;
  // True when the file under the name now holds the record.
  virtual bool SaveFile(const std::string& filename, const PlayerData& data) = 0;
  virtual void DeleteFile(const std::string& filename) = 0;
  virtual std::string GetLastSave() = 0;
  virtual void SetLastSave(const std::string& filename) = 0;
  virtual bool IsValidFilename(const std::string& filename) { return IsPlainFilename(filename); }

  // The installed save files, or null.
  static SaveFiles* Get();
  // Not owned; null uninstalls.
  static void Install(SaveFiles* files);
  // Through the installed save files, or by the plain rule when none is installed.
  static bool IsValid(const std::string& filename);
  // Not blank, no "." (a name never carries its extension) and no path separator.
  static bool IsPlainFilename(const std::string& filename);
};

}  // namespace tw
