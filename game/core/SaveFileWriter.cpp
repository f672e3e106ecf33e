#include "game/core/SaveFileWriter.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/platform/Files.h"

namespace tw {

namespace {

// Tries of fresh temporary names before a write gives up; each collision is a stray file of a
// process that had our pid before.
constexpr int kTempTries = 64;

std::string Failed(const char* what, const std::filesystem::path& path) {
  return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

bool IsRegularFile(const std::filesystem::path& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

bool SaveFileWriter::IsTempOf(std::string_view name, std::string_view of) {
  return name.size() >= of.size() + kTempMark.size() && name.starts_with(of) &&
         name.substr(of.size()).starts_with(kTempMark);
}

int SaveFileWriter::Open(const char* path) {
  return ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
}
ssize_t SaveFileWriter::WriteSome(int fd, const void* data, size_t size) { return ::write(fd, data, size); }
int SaveFileWriter::Sync(int fd) { return ::fsync(fd); }
int SaveFileWriter::Rename(const char* from, const char* to) { return ::rename(from, to); }
int SaveFileWriter::Link(const char* from, const char* to) { return ::link(from, to); }

int SaveFileWriter::CreateTemp(const std::filesystem::path& path, std::filesystem::path& temp, std::string& error) {
  static std::atomic<unsigned> counter{0};
  for (int i = 0; i < kTempTries; ++i) {
    temp = path;
    temp += std::string(kTempMark) + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    const int fd = Open(temp.c_str());
    if (fd >= 0) return fd;
    if (errno != EEXIST) break;
  }
  error = Failed("cannot create", temp);
  return -1;
}

bool SaveFileWriter::Write(const std::filesystem::path& path, const std::filesystem::path& backup,
                           std::span<const uint8_t> bytes, std::string& error, std::string& warning) {
  std::filesystem::path temp;
  if (!WriteSynced(path, bytes, temp, error)) return false;
  struct stat written {};
  if (::lstat(temp.c_str(), &written) != 0) {
    error = Failed("cannot find", temp);
    ::unlink(temp.c_str());
    return false;
  }
  // The old save becomes the backup only once the new one has taken its place: until then a
  // failure leaves both files as they were.
  std::filesystem::path backup_temp;
  bool backed_up = false;
  if (!backup.empty() && IsRegularFile(path)) {
    std::string why;
    backed_up = PrepareBackup(path, backup, backup_temp, why);
    if (!backed_up) warning = "the previous save is not kept as " + backup.string() + ": " + why;
  }
  if (Rename(temp.c_str(), path.c_str()) != 0) {
    error = Failed("cannot replace", path);
    ::unlink(temp.c_str());
    if (backed_up) ::unlink(backup_temp.c_str());
    return false;
  }
  if (backed_up) {
    if (Rename(backup_temp.c_str(), backup.c_str()) != 0)
      warning = "the previous save is not kept: " + Failed("cannot rename to", backup);
    // A save restored from its backup is the backup's second name; rename() of one name of a
    // file onto another leaves both, so the temporary name goes here.
    ::unlink(backup_temp.c_str());
  }
  SyncFolder(path);
  return Verify(path, written.st_dev, written.st_ino, bytes, error);
}

bool SaveFileWriter::WriteSynced(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                                 std::filesystem::path& temp, std::string& error) {
  const int fd = CreateTemp(path, temp, error);
  if (fd < 0) return false;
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

bool SaveFileWriter::PrepareBackup(const std::filesystem::path& path, const std::filesystem::path& backup,
                                   std::filesystem::path& backup_temp, std::string& error) {
  // A fresh name, then the link onto it: link() never replaces, and the name is ours alone.
  const int fd = CreateTemp(backup, backup_temp, error);
  if (fd < 0) return false;
  ::close(fd);
  ::unlink(backup_temp.c_str());
  if (Link(path.c_str(), backup_temp.c_str()) == 0) return true;
  // Some file systems (FAT on a memory card) have no hard links: copy the bytes instead.
  std::optional<std::string> old = engine::ReadFile(path, &error);
  if (!old) return false;
  const auto* data = reinterpret_cast<const uint8_t*>(old->data());
  return WriteSynced(backup, {data, old->size()}, backup_temp, error);
}

bool SaveFileWriter::Verify(const std::filesystem::path& path, dev_t dev, ino_t ino, std::span<const uint8_t> bytes,
                            std::string& error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) {
    error = Failed("cannot read back", path);
    return false;
  }
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0;
  if (!ok) {
    error = Failed("cannot read back", path);
  } else if (st.st_dev != dev || st.st_ino != ino) {
    error = path.string() + ": another save took its place as it was written";
    ok = false;
  } else if (static_cast<uintmax_t>(st.st_size) != bytes.size()) {
    error = path.string() + ": reads back " + std::to_string(st.st_size) + " bytes, not the " +
            std::to_string(bytes.size()) + " written";
    ok = false;
  }
  // Chunk by chunk against what was written, without a second copy of the whole save.
  std::vector<uint8_t> chunk(ok ? std::min<size_t>(bytes.size(), size_t{1} << 20) : 0);
  for (size_t at = 0; ok && at < bytes.size();) {
    const ssize_t n = ::read(fd, chunk.data(), std::min(chunk.size(), bytes.size() - at));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = n < 0 ? Failed("cannot read back", path) : path.string() + ": ends early when read back";
      ok = false;
    } else if (std::memcmp(chunk.data(), bytes.data() + at, static_cast<size_t>(n)) != 0) {
      error = path.string() + ": reads back other bytes than were written";
      ok = false;
    } else {
      at += static_cast<size_t>(n);
    }
  }
  ::close(fd);
  return ok;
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
