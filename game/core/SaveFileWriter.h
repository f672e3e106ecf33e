#pragma once
// Puts a save on disk so that no failure costs the player the last good save. The bytes go to
// NAME.farming.tmp beside the save and are synced; the save they replace gets a second name
// (a hard link, else a synced copy); the rename swaps the new file in, the second name is renamed
// onto the backup, and the folder is synced so the renames survive a power cut. A failure before
// the first rename leaves the save and its backup as they were; a crash leaves at worst a stale
// .tmp, which the next save overwrites.
//
// Each system call is a virtual member, so a test can make any one of them fail.
#include <filesystem>
#include <span>
#include <string>

#include <sys/types.h>

namespace tw {

class SaveFileWriter {
 public:
  virtual ~SaveFileWriter() = default;

  // Writes bytes as the file at path, keeping the file it replaces as backup (none when empty).
  // False (with the reason) when the save at path is still the one that was there. A backup that
  // cannot be made does not stop the save; warning says why.
  bool Write(const std::filesystem::path& path, const std::filesystem::path& backup, std::span<const uint8_t> bytes,
             std::string& error, std::string& warning);

  static std::filesystem::path TempPath(const std::filesystem::path& path);

 protected:
  // As the POSIX calls: -1 with errno set on failure.
  virtual int Open(const char* path);
  virtual ssize_t WriteSome(int fd, const void* data, size_t size);
  virtual int Sync(int fd);
  virtual int Rename(const char* from, const char* to);
  virtual int Link(const char* from, const char* to);

 private:
  // The bytes as a synced file at temp; false with the reason, and no temp left behind.
  bool WriteSynced(const std::filesystem::path& temp, std::span<const uint8_t> bytes, std::string& error);
  // The file at path as a second name beside the backup, renamed onto it once the save is in.
  bool PrepareBackup(const std::filesystem::path& path, const std::filesystem::path& backup_temp, std::string& error);
  void SyncFolder(const std::filesystem::path& path);
};

}  // namespace tw
