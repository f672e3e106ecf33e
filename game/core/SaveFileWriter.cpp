#include "game/core/SaveFileWriter.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/platform/Files.h"

namespace tw {

namespace {

std::string Failed(const char* what, const std::filesystem::path& path) {
  return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

bool IsRegularFile(const std::filesystem::path& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

std::filesystem::path SaveFileWriter::TempPath(const std::filesystem::path& path) {
  std::filesystem::path temp = path;
  temp += ".tmp";
  return temp;
}

int SaveFileWriter::Open(const char* path) {
  return ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
}
ssize_t SaveFileWriter::WriteSome(int fd, const void* data, size_t size) { return ::write(fd, data, size); }
int SaveFileWriter::Sync(int fd) { return ::fsync(fd); }
int SaveFileWriter::Rename(const char* from, const char* to) { return ::rename(from, to); }
int SaveFileWriter::Link(const char* from, const char* to) { return ::link(from, to); }

bool SaveFileWriter::Write(const std::filesystem::path& path, const std::filesystem::path& backup,
                           std::span<const uint8_t> bytes, std::string& error, std::string& warning) {
  const std::filesystem::path temp = TempPath(path);
  if (!WriteSynced(temp, bytes, error)) return false;
  // The old save becomes the backup only once the new one has taken its place: until then a
  // failure leaves both files as they were.
  const std::filesystem::path backup_temp = backup.empty() ? backup : TempPath(backup);
  bool backed_up = false;
  if (!backup.empty() && IsRegularFile(path)) {
    std::string why;
    backed_up = PrepareBackup(path, backup_temp, why);
    if (!backed_up) warning = "the previous save is not kept as " + backup.string() + ": " + why;
  }
  if (Rename(temp.c_str(), path.c_str()) != 0) {
    error = Failed("cannot replace", path);
    ::unlink(temp.c_str());
    if (backed_up) ::unlink(backup_temp.c_str());
    return false;
  }
  if (backed_up && Rename(backup_temp.c_str(), backup.c_str()) != 0) {
    warning = "the previous save is not kept: " + Failed("cannot rename to", backup);
    ::unlink(backup_temp.c_str());
  }
  SyncFolder(path);
  return true;
}

bool SaveFileWriter::WriteSynced(const std::filesystem::path& temp, std::span<const uint8_t> bytes,
                                 std::string& error) {
  const int fd = Open(temp.c_str());
  if (fd < 0) {
    error = Failed("cannot create", temp);
    return false;
  }
  const uint8_t* data = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = WriteSome(fd, data, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      error = Failed("cannot write", temp);
      ::close(fd);
      ::unlink(temp.c_str());
      return false;
    }
    data += n;
    left -= static_cast<size_t>(n);
  }
  if (Sync(fd) != 0) {
    error = Failed("cannot flush", temp);
    ::close(fd);
    ::unlink(temp.c_str());
    return false;
  }
  if (::close(fd) != 0) {
    error = Failed("cannot close", temp);
    ::unlink(temp.c_str());
    return false;
  }
  return true;
}

bool SaveFileWriter::PrepareBackup(const std::filesystem::path& path, const std::filesystem::path& backup_temp,
                                   std::string& error) {
  if (::unlink(backup_temp.c_str()) != 0 && errno != ENOENT) {
    error = Failed("cannot remove", backup_temp);
    return false;
  }
  if (Link(path.c_str(), backup_temp.c_str()) == 0) return true;
  // Some file systems (FAT on a memory card) have no hard links: copy the bytes instead.
  std::optional<std::string> old = engine::ReadFile(path, &error);
  if (!old) return false;
  const auto* data = reinterpret_cast<const uint8_t*>(old->data());
  return WriteSynced(backup_temp, {data, old->size()}, error);
}

void SaveFileWriter::SyncFolder(const std::filesystem::path& path) {
  // Makes the rename durable; the save is already complete either way, so a failure is not one.
  std::filesystem::path folder = path.parent_path();
  if (folder.empty()) folder = ".";
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  Sync(fd);
  ::close(fd);
}

}  // namespace tw
