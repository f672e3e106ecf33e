/*
 * Loads, saves, lists and deletes saves by name, all through one process-wide state that is built
 * on first use. A load tries the save, then its backup, and a backup that reads is put back under
 * the save's name. A file that does not read is noted in the state, and the next save or restore
 * of that name moves it aside before anything takes its place. Saving, restoring and deleting hold
 * the name's lock while they change files; loading reads without it. Open sets the folders and
 * installs the adapter that the save data calls; Close undoes both.
 */
#include "game/core/SaveSystem.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <map>
#include <new>
#include <optional>
#include <set>

#include <spdlog/spdlog.h>

#include "engine/platform/DataFolder.h"
#include "engine/platform/FileLock.h"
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
  bool SaveFile(const std::string& filename, const PlayerData& data) override { return SaveSystem::SaveFile(filename, data); }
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
  // Points into this same object, so the state must stay where St() built it.
  SaveFileWriter* writer = &real_writer;
  InstalledFiles installed;
  std::chrono::milliseconds lock_wait = SaveSystem::kLockWait;
  // Files of saves that did not read this run: the next save of the name keeps them aside
  // instead of overwriting them or making them the backup.
  std::map<std::string, std::set<std::filesystem::path>> unreadable;
};

State& St() {
  static State state;
  return state;
}


// The error_code form makes a missing file or a failed query false instead of an exception.
// Symbolic links are followed here, unlike in the writer's check of the same name.
bool IsRegularFile(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

bool EndsWith(std::string_view s, std::string_view end) {
  // The size test comes first because the subtraction would wrap for a shorter s and substr would
  // throw.
  return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

// Length of the UTF-8 sequence starting at s[i], or 0 when it is not a valid one.
size_t Utf8Length(const std::string& s, size_t i) {
  const auto c = static_cast<unsigned char>(s[i]);
  size_t n = 0;
  uint32_t cp = 0;
  if (c < 0x80) return 1;
  // The lead byte gives the length and the top bits, each following byte six more. C3 A9 starts
  // with n = 2 and cp = 3, then (3 << 6) | 0x29 gives 0xE9.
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
  // The smallest code point each length may encode, indexed by n. C0 AF decodes to 0x2F, a slash,
  // which is below 0x80 and so refused; the byte checks in IsValidFilename would not see that
  // slash. Surrogates and values past 0x10FFFF are refused too.
  static constexpr uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

}  // namespace

void SaveSystem::Open(std::filesystem::path folder, std::filesystem::path prefs_file) {
  State& s = St();
  s.folder = std::move(folder);
  s.prefs_file = std::move(prefs_file);
  // The preferences and the unreadable files belong to the paths used before, so both are dropped;
  // the preferences are read again at their next use.
  s.prefs.reset();
  s.unreadable.clear();
  SaveFiles::Install(&s.installed);
}

void SaveSystem::Close() {
  State& s = St();
  // Only its own adapter is uninstalled; save files someone else installed since stay in place.
  if (SaveFiles::Get() == &s.installed) SaveFiles::Install(nullptr);
  s.folder.reset();
  s.prefs_file.reset();
  s.prefs.reset();
  s.unreadable.clear();
  s.lock_wait = kLockWait;
}

engine::Prefs& SaveSystem::Preferences() {
  State& s = St();
  // The reference returned is good until the next Open or Close, which destroy the object behind
  // it.
  if (!s.prefs) s.prefs = std::make_unique<engine::Prefs>(s.prefs_file ? *s.prefs_file : engine::Prefs::DefaultPath());
  return *s.prefs;
}

const std::filesystem::path& SaveSystem::Folder() {
  State& s = St();
  // The default is stored, so later calls agree with the first until Open or Close. Both change
  // the path this reference points to.
  if (!s.folder) s.folder = engine::DataFolder::DefaultPath();
  return *s.folder;
}

std::filesystem::path SaveSystem::GetSavePath(const std::string& filename) {
  // The name is joined unchecked, so the operations here test it with IsValidFilename first: one
  // starting with a slash would replace the folder altogether.
  return Folder() / (filename + std::string(extension));
}

std::filesystem::path SaveSystem::GetBackupPath(const std::string& filename) {
  return Folder() / (filename + std::string(backup_extension));
}

std::filesystem::path SaveSystem::GetLockPath(const std::string& filename) {
  return Folder() / (filename + std::string(lock_extension));
}

void SaveSystem::SetWriter(SaveFileWriter* writer) {
  State& s = St();
  // The writer is not owned and must outlive its use here. Open and Close leave the choice as it
  // is.
  s.writer = writer ? writer : &s.real_writer;
}

void SaveSystem::SetLockWait(std::chrono::milliseconds wait) { St().lock_wait = wait; }

// ---- names ----------------------------------------------------------------------------------------

bool SaveSystem::IsValidFilename(const std::string& filename) {
  // The limit counts bytes, not characters.
  if (filename.size() > kMaxNameLength) return false;
  bool blank = true;
  for (size_t i = 0; i < filename.size();) {
    const auto c = static_cast<unsigned char>(filename[i]);
    // Testing the first byte of each sequence is enough, as the later bytes of a valid one are
    // 0x80 or above. A dot must be refused because GetAllSave and RemoveStrayFiles cut a file name
    // at its first dot to find the save's name.
    if (c == '.' || c == '/' || c == '\\' || c < 0x20 || c == 0x7F) return false;
    const size_t n = Utf8Length(filename, i);
    if (n == 0) return false;
    if (!std::isspace(c)) blank = false;
    i += n;
  }
  return !blank;
}

bool SaveSystem::DoesFileExist(const std::string& filename) {
  // A backup alone counts, since LoadFile can bring the save back from it.
  return IsValidFilename(filename) && (IsRegularFile(GetSavePath(filename)) || IsRegularFile(GetBackupPath(filename)));
}

std::vector<std::string> SaveSystem::GetAllSave() {
  std::vector<std::string> names;
  for (const std::string& file : engine::DataFolder(Folder()).List()) {
    if (!EndsWith(file, extension) && !EndsWith(file, backup_extension)) continue;
    // A save and its backup cut to the same name, which is listed once, at the place of whichever
    // comes first.
    std::string name = file.substr(0, file.find('.'));
    if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
  }
  return names;
}

// ---- last save ------------------------------------------------------------------------------------

void SaveSystem::SetLastSave(const std::string& filename) {
  // A bad name is dropped without a word and the former last save stays.
  if (IsValidFilename(filename)) SaveSystem::Preferences().SetString(last_save_id, filename);
}

std::string SaveSystem::GetLastSave() { return Preferences().GetString(last_save_id, ""); }

// ---- files ------------------------------------------------------------------------------------------

namespace {

std::span<const uint8_t> AsBytes(const std::string& bytes) {
  return {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()};
}

std::filesystem::path Damaged(const std::filesystem::path& path) {
  std::filesystem::path aside = path;
  // Appends to the file name itself; the / operator would make the suffix a file inside a folder.
  aside += SaveSystem::damaged_suffix;
  return aside;
}

// The files of a save that did not read this run, still there, go aside under .damaged names
// (replacing older ones): nothing writes over them, and none becomes the backup.
void KeepUnreadableAside(const std::string& filename) {
  // Both callers hold the save's lock, so no other game that takes it is writing these files
  // during the renames.
  State& s = St();
  auto it = s.unreadable.find(filename);
  if (it == s.unreadable.end()) return;
  for (const std::filesystem::path& path : it->second) {
    if (!IsRegularFile(path)) continue;
    std::error_code ec;
    std::filesystem::rename(path, Damaged(path), ec);
    if (ec)
      spdlog::error("cannot keep the unreadable {} aside: {}", path.string(), ec.message());
    else
      spdlog::warn("kept the unreadable {} as {}", path.string(), Damaged(path).filename().string());
  }
  s.unreadable.erase(it);
}

// The backup just loaded becomes the save again, so the files are as after any save: a later
// new game under the name, or the next save, treats it as the save it is.
void RestoreFromBackup(const std::string& filename, std::chrono::milliseconds wait) {
  engine::FileLock lock;
  std::string why;
  if (!lock.Acquire(SaveSystem::GetLockPath(filename), wait, &why)) {
    spdlog::warn("the backup of \"{}\" stays only a backup for now: {}", filename, why);
    return;
  }
  KeepUnreadableAside(filename);
  const std::filesystem::path save = SaveSystem::GetSavePath(filename);
  const std::filesystem::path backup = SaveSystem::GetBackupPath(filename);
  // LoadFile read without the lock, so another game may have saved the name meanwhile. Whatever
  // save is here now is kept.
  if (IsRegularFile(save)) return;
  std::error_code ec;
  // Both names then share one file. The next write does not disturb the backup through it, because
  // the writer renames a new file over the save's name and never writes into the old one.
  std::filesystem::create_hard_link(backup, save, ec);
  if (!ec) return;
  // No hard links on this file system: the save becomes a copy, written as any save is.
  std::string error, warning;
  std::optional<std::string> bytes = engine::ReadFile(backup, SaveSystem::kMaxFileSize, &error);
  // The backup path is empty because the backup is the source here and must stay as it is.
  if (bytes && St().writer->Write(save, {}, AsBytes(*bytes), error, warning)) return;
  spdlog::warn("the backup of \"{}\" stays only a backup for now: {}", filename, error);
}

}  // namespace

std::unique_ptr<PlayerData> SaveSystem::ReadFile(const std::filesystem::path& path, std::string& error) {
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  // A status that could not be read at all also counts as not existing, so a folder without access
  // gives this message too.
  if (!std::filesystem::exists(status)) {
    error = path.string() + ": no such file";
    return nullptr;
  }
  if (!std::filesystem::is_regular_file(status)) {
    error = path.string() + ": not a file";
    return nullptr;
  }
  // Exceptions end here as a null result with a reason, so a file that cannot be read sends the
  // caller on to the backup. The bad_alloc handler stands first because the std::exception one
  // would catch it as well.
  try {
    std::optional<std::string> bytes = engine::ReadFile(path, kMaxFileSize, &error);
    if (!bytes) return nullptr;
    auto data = std::make_unique<PlayerData>();
    engine::nrbf::Reader reader;
    // A failed read may leave the record half filled; it is dropped with the pointer and never
    // returned.
    if (!engine::nrbf::Deserialize(reader, AsBytes(*bytes), *data)) {
      error = path.string() + ": " + reader.Error();
      return nullptr;
    }
    return data;
  } catch (const std::bad_alloc&) {
    error = path.string() + ": not enough memory to read it";
    return nullptr;
  } catch (const std::exception& e) {
    error = path.string() + ": " + e.what();
    return nullptr;
  }
}

std::unique_ptr<PlayerData> SaveSystem::ReadSave(const std::string& filename, bool& from_backup) {
  from_backup = false;
  if (!IsValidFilename(filename)) return nullptr;
  std::string error;
  if (auto data = ReadFile(GetSavePath(filename), error)) return data;
  // Set before the backup is tried, so it is true even when that fails as well and means something
  // only beside a record. Unlike LoadFile, this method notes no unreadable file and restores
  // nothing.
  from_backup = true;
  return ReadFile(GetBackupPath(filename), error);
}

bool SaveSystem::ReadsBackAs(const std::string& filename, const PlayerData& data) {
  if (!IsValidFilename(filename)) return false;
  std::string error;
  std::optional<std::string> bytes = engine::ReadFile(GetSavePath(filename), kMaxFileSize, &error);
  if (!bytes) return false;
  // Bytes, not records: a value that compares unequal to itself (NaN) is still the value saved.
  engine::nrbf::Writer writer;
  const std::span<const uint8_t> expected = engine::nrbf::Serialize(writer, data);
  // With both ends given, equal compares the lengths too, so a file with extra bytes at its end
  // does not pass.
  if (!std::equal(expected.begin(), expected.end(), AsBytes(*bytes).begin(), AsBytes(*bytes).end())) return false;
  PlayerData read;
  engine::nrbf::Reader reader;
  // Equal bytes show what was stored; this last step shows that the reader accepts them.
  return engine::nrbf::Deserialize(reader, AsBytes(*bytes), read);
}

std::unique_ptr<PlayerData> SaveSystem::LoadFile(const std::string& filename) {
  if (!IsValidFilename(filename)) return nullptr;
  State& s = St();
  const std::filesystem::path path = GetSavePath(filename);
  const std::filesystem::path backup = GetBackupPath(filename);
  const bool has_save = IsRegularFile(path);
  std::string error;
  if (has_save) {
    if (auto data = ReadFile(path, error)) return data;
    spdlog::error("Error Loading Data {}", error);
    // Noted so that RestoreFromBackup below, or else the next SaveFile, moves the damaged file
    // aside. Without this the restore would find the save's name taken and leave it, and a save
    // would make the damaged file the backup.
    s.unreadable[filename].insert(path);
  }
  // With neither file there, the result is null and nothing is logged: the name is simply new.
  if (!IsRegularFile(backup)) return nullptr;
  auto data = ReadFile(backup, error);
  if (!data) {
    spdlog::error("Error Loading Data {}", error);
    s.unreadable[filename].insert(backup);
    return nullptr;
  }
  if (has_save)
    spdlog::warn("loaded the backup {} in place of the damaged save", backup.string());
  else
    spdlog::warn("loaded the backup {} in place of the missing save {}", backup.string(), path.filename().string());
  // The record is already in memory, so a restore that fails only logs and the load still
  // succeeds. For a damaged save with a good backup, the save goes aside, its name is free, and
  // the backup is linked to it.
  RestoreFromBackup(filename, s.lock_wait);
  return data;
}

bool SaveSystem::SaveFile(const std::string& filename, const PlayerData& data) {
  if (!IsValidFilename(filename)) return false;
  State& s = St();
  const std::filesystem::path path = GetSavePath(filename);
  std::string error;
  std::string warning;
  try {
    engine::nrbf::Writer writer;
    // Serialized before the folder and the lock are touched, so a record that fails here leaves
    // the disk unchanged. The span owns no bytes, so the writer stays in scope until they are
    // written.
    const std::span<const uint8_t> bytes = engine::nrbf::Serialize(writer, data);
    engine::FileLock lock;
    std::string why;
    // Each step runs only when the one before passed: size, folder, lock, write. ReadFile has the
    // same size limit, so a larger save could never be loaded. The folder comes before the lock
    // because the lock file lives in it.
    if (bytes.size() > kMaxFileSize) {
      error = path.string() + ": the save would be " + std::to_string(bytes.size()) + " bytes, more than the " +
              std::to_string(kMaxFileSize) + " a save may hold";
    } else if (!engine::DataFolder(Folder()).Ensure()) {
      error = "cannot create the folder " + Folder().string();
    } else if (!lock.Acquire(GetLockPath(filename), s.lock_wait, &why)) {
      error = path.string() + (why == "in use" ? ": save in use (another game is saving it)" : ": " + why);
    } else {
      // Must come after the lock and before the write, which turns whatever regular file is under
      // the save's name into the backup.
      KeepUnreadableAside(filename);
      // An empty error means success further down, so a failure that came without a reason is
      // given one.
      if (!s.writer->Write(path, GetBackupPath(filename), bytes, error, warning) && error.empty())
        error = "cannot write " + path.string();
    }
  } catch (const std::bad_alloc&) {
    error = path.string() + ": not enough memory to write it";
  } catch (const std::exception& e) {
    error = path.string() + ": " + e.what();
  }
  // A warning concerns the backup alone and does not change the result.
  if (!warning.empty()) spdlog::warn("{}", warning);
  if (!error.empty()) {
    spdlog::error("Error Saving Data {}", error);
    return false;
  }
  spdlog::info("saved {}", path.string());
  return true;
}

void SaveSystem::DeleteFile(const std::string& filename) {
  if (!IsValidFilename(filename)) return;
  State& s = St();
  const std::string save = filename + std::string(extension);
  const std::string backup = filename + std::string(backup_extension);
  // With the leftovers of a save cut off midway and the files kept aside, so nothing of a
  // deleted save is found again.
  auto files = [&] {
    std::vector<std::filesystem::path> found;
    for (const std::filesystem::path& path : engine::ListFiles(Folder())) {
      const std::string name = path.filename().string();
      // Whole names are compared, or a whole name followed by the temporary mark, so deleting
      // "farm" leaves the files of "farm2" alone.
      if (name == save || name == backup || name == save + std::string(damaged_suffix) ||
          name == backup + std::string(damaged_suffix) || SaveFileWriter::IsTempOf(name, save) ||
          SaveFileWriter::IsTempOf(name, backup))
        found.push_back(path);
    }
    return found;
  };
  s.unreadable.erase(filename);
  // A name with no files returns before any lock is taken or waited for.
  if (files().empty()) return;
  engine::FileLock lock;
  std::string why;
  if (!lock.Acquire(GetLockPath(filename), s.lock_wait, &why)) {
    spdlog::error("cannot delete the save \"{}\": {}", filename, why);
    return;
  }
  // Listed again under the lock, as a game that held it until now may have added or renamed files
  // since the first look.
  for (const std::filesystem::path& path : files()) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
    // One file that cannot be removed does not stop the rest. A file already gone is no error to
    // remove().
    if (ec) spdlog::error("cannot delete {}: {}", path.string(), ec.message());
  }
}

void SaveSystem::RemoveStrayFiles(std::filesystem::file_time_type before) {
  auto stale = [before](const std::filesystem::path& path) {
    std::error_code ec;
    const auto written = std::filesystem::last_write_time(path, ec);
    // A file whose time cannot be read counts as fresh and stays.
    return !ec && written < before;
  };
  auto remove = [](const std::filesystem::path& path) {
    std::error_code ec;
    if (std::filesystem::remove(path, ec)) spdlog::info("removed {}, left by a write cut short", path.string());
  };
  for (const std::filesystem::path& path : engine::ListFiles(Folder())) {
    const std::string name = path.filename().string();
    // A temporary name holds the save's name up to its first dot, so "farm" comes back whatever
    // follows. It is checked before the lock path is built from it.
    const std::string save = name.substr(0, name.find('.'));
    if (!IsValidFilename(save)) continue;
    const std::string file = save + std::string(extension);
    const bool temp = SaveFileWriter::IsTempOf(name, file) || SaveFileWriter::IsTempOf(name, file + ".bak");
    // A game saving that name now holds its lock; its temporary file is no stray.
    if (temp && stale(path) && engine::FileLock::IsFree(GetLockPath(save))) remove(path);
  }
  const State& s = St();
  // The same choice of path as in Preferences(), made without reading the preferences.
  const std::filesystem::path prefs = s.prefs_file ? *s.prefs_file : engine::Prefs::DefaultPath();
  const std::string prefs_name = prefs.filename().string();
  // A bare file name has an empty parent path, which stands for the current folder. No lock is
  // asked about for these files, so their age alone decides.
  const std::filesystem::path prefs_folder = prefs.has_parent_path() ? prefs.parent_path() : ".";
  for (const std::filesystem::path& path : engine::ListFiles(prefs_folder))
    if (SaveFileWriter::IsTempOf(path.filename().string(), prefs_name) && stale(path)) remove(path);
}

}  // namespace tw
