#pragma once
// Puts a save on disk so that no failure costs the player the last good save. The bytes go to a
// temporary file of this write alone beside the save (NAME.farming.tmp-PID-N, created
// exclusively, so two writers never share one) and are synced; the save they replace gets a
// second name (a hard link, else a synced copy); the rename swaps the new file in, the second
// name is renamed onto the backup, and the folder is synced so the renames survive a power cut.
// Then the file under the save's name is checked to be the one renamed there, holding these
// bytes: only then is the write a success. A failure before the first rename leaves the save
// and its backup as they were; a crash leaves at worst a stray temporary file, which the next
// run removes.
//
// The writer takes no lock: SaveSystem holds the save's lock around a write, so two games never
// write one save at once. Each system call is a virtual member, so a test can make any one of
// them fail, or run another writer in the middle of one.
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include <sys/types.h>

namespace tw {

class SaveFileWriter {
 public:
  // Every temporary name starts with the file's own name followed by this.
  static constexpr std::string_view kTempMark = ".tmp";

  virtual ~SaveFileWriter() = default;

  // Writes bytes as the file at path, keeping the file it replaces as backup (none when empty).
  // False (with the reason) when the save at path is not the file this write put there. A
  // backup that cannot be made does not stop the save; warning says why.
  bool Write(const std::filesystem::path& path, const std::filesystem::path& backup, std::span<const uint8_t> bytes,
             std::string& error, std::string& warning);

  // Whether a file name is a temporary file of the file named `of` (both without folder).
  static bool IsTempOf(std::string_view name, std::string_view of);

 protected:
  // As the POSIX calls: -1 with errno set on failure. Open creates exclusively.
  virtual int Open(const char* path);
  virtual ssize_t WriteSome(int fd, const void* data, size_t size);
  virtual int Sync(int fd);
  virtual int Rename(const char* from, const char* to);
  virtual int Link(const char* from, const char* to);

 private:
  // A temporary name beside path no file has yet, opened; -1 with the reason.
  int CreateTemp(const std::filesystem::path& path, std::filesystem::path& temp, std::string& error);
  // The bytes as a synced file beside path; its name in temp. False with the reason, and no
  // temporary file left behind.
  bool WriteSynced(const std::filesystem::path& path, std::span<const uint8_t> bytes, std::filesystem::path& temp,
                   std::string& error);
  // The file at path as a second name beside the backup, renamed onto it once the save is in.
  bool PrepareBackup(const std::filesystem::path& path, const std::filesystem::path& backup,
                     std::filesystem::path& backup_temp, std::string& error);
  // The file at path is the one written as temp (same file) and holds exactly bytes.
  bool Verify(const std::filesystem::path& path, dev_t dev, ino_t ino, std::span<const uint8_t> bytes,
              std::string& error);
  void SyncFolder(const std::filesystem::path& path);
};

}  // namespace tw
