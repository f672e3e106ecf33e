/*
 * Reads, writes and lists files, putting the reason for a failure in an optional string. Reading
 * leaves room for one byte past the expected end, so one loop can find both the end of the file
 * and an overrun of the bound. Writing fills a temporary file, flushes it, renames it over the
 * target and then syncs the folder, in that order; until the rename the target is untouched.
 */
#include "engine/platform/Files.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace tw::engine {
namespace {

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

// Reads errno, so call it before close or unlink can overwrite the value.
std::string Errno(const char* what, const std::filesystem::path& path) {
  return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

}  // namespace

std::optional<std::string> ReadFile(const std::filesystem::path& path, std::string* error) {
  // One below the maximum, because the bounded version computes max_bytes + 1, which would
  // otherwise wrap to zero.
  return ReadFile(path, std::numeric_limits<uintmax_t>::max() - 1, error);
}

std::optional<std::string> ReadFile(const std::filesystem::path& path, uintmax_t max_bytes, std::string* error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    SetError(error, Errno("cannot open", path));
    return std::nullopt;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    SetError(error, Errno("cannot read", path));
    ::close(fd);
    return std::nullopt;
  }
  // Refuses by size before allocating anything. Other kinds of file have no usable size and are
  // bounded while being read.
  if (S_ISREG(st.st_mode) && static_cast<uintmax_t>(st.st_size) > max_bytes) {
    SetError(error, path.string() + ": " + std::to_string(st.st_size) + " bytes, more than the " +
                        std::to_string(max_bytes) + " allowed");
    ::close(fd);
    return std::nullopt;
  }
  // Sized once from the file; a device or a pipe has no size and grows in steps up to the bound.
  std::string bytes;
  // The extra byte saves a resize: a 100-byte file gets a buffer of 101, the first read can fill
  // 100, and the next returns 0 to mark the end.
  bytes.resize(S_ISREG(st.st_mode) ? static_cast<size_t>(st.st_size) + 1 : std::min<uintmax_t>(max_bytes + 1, 1 << 16));
  size_t used = 0;
  for (;;) {
    if (used == bytes.size()) {
      // The buffer doubles but stops at max_bytes + 1. With a bound of 10 it ends at 11 bytes, and
      // filling the eleventh proves the input is too long without reading the rest.
      if (used > max_bytes) break;
      bytes.resize(static_cast<size_t>(std::min<uintmax_t>(max_bytes + 1, bytes.size() * 2)));
    }
    const ssize_t n = ::read(fd, bytes.data() + used, bytes.size() - used);
    // A signal interrupted the read before any data arrived, so it is simply tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      SetError(error, Errno("cannot read", path));
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    used += static_cast<size_t>(n);
  }
  ::close(fd);
  // Catches what the size check could not: a file that grew after fstat, or a device or pipe with
  // too much to give.
  if (used > max_bytes) {
    SetError(error, path.string() + ": more than the " + std::to_string(max_bytes) + " bytes allowed");
    return std::nullopt;
  }
  bytes.resize(used);
  return bytes;
}

bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes, std::string* error) {
  // The temporary name is unique per process and call, so two writers never share one.
  // Created exclusively: a stray file of an earlier process with our pid is never written into.
  static std::atomic<unsigned> counter{0};
  std::filesystem::path temp;
  int fd = -1;
  for (int tries = 0; fd < 0 && tries < 64; ++tries) {
    temp = path;
    temp += ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    // Only a name already taken is worth another try, with the next counter value; other errors
    // end the loop at once and keep errno for the message below.
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    SetError(error, Errno("cannot create", temp));
    return false;
  }
  const char* data = bytes.data();
  size_t left = bytes.size();
  // A write may take only part of the data: if 4 of 10 bytes go out, the next round sends the
  // remaining 6. Empty input skips the loop and produces an empty file.
  while (left > 0) {
    ssize_t n = ::write(fd, data, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      SetError(error, Errno("cannot write", temp));
      ::close(fd);
      ::unlink(temp.c_str());
      return false;
    }
    data += n;
    left -= static_cast<size_t>(n);
  }
  // The data must reach the disk before the rename, or a crash could leave the target's name on
  // incomplete contents.
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    SetError(error, Errno("cannot flush", temp));
    ::unlink(temp.c_str());
    return false;
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    SetError(error, Errno("cannot replace", path));
    ::unlink(temp.c_str());
    return false;
  }
  // Make the rename itself durable; failing here loses nothing already written.
  std::filesystem::path dir = path.parent_path();
  // A bare file name has no parent path, so the current folder is the one to sync.
  if (dir.empty()) dir = ".";
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

std::vector<std::filesystem::path> ListFiles(const std::filesystem::path& folder, std::string* error) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  std::filesystem::directory_iterator it(folder, ec);
  if (ec) {
    SetError(error, "cannot list " + folder.string() + ": " + ec.message());
    return files;
  }
  for (const auto& entry : it) {
    std::error_code type_ec;
    // An entry whose type cannot be read is left out rather than failing the whole list. Links are
    // followed, so a link to a regular file is included.
    if (entry.is_regular_file(type_ec)) files.push_back(entry.path());
  }
  return files;
}

}  // namespace tw::engine
