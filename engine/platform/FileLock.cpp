#include "engine/platform/FileLock.h"

#include <cerrno>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tw::engine {

namespace {

constexpr std::chrono::milliseconds kPoll{10};

// The lock file at path is still the file fd has open: nobody removed or replaced it.
bool SameFile(int fd, const std::filesystem::path& path) {
  struct stat held {}, named {};
  return ::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
         held.st_ino == named.st_ino;
}

}  // namespace

bool FileLock::Acquire(const std::filesystem::path& path, std::chrono::milliseconds wait, std::string* error) {
  Release();
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
      if (error) *error = "cannot open the lock " + path.string() + ": " + std::strerror(errno);
      return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      if (SameFile(fd, path)) {
        fd_ = fd;
        path_ = path;
        return true;
      }
      // Its holder removed it as we opened it: the lock now lives in a new file.
      ::close(fd);
      continue;
    }
    const int why = errno;
    if (why == ENOLCK || why == EOPNOTSUPP || why == ENOSYS) {
      // A file system without locks (some network and FUSE mounts): going on unlocked is what
      // every game did before there was a lock; refusing would mean never saving there.
      fd_ = fd;
      path_ = path;
      return true;
    }
    ::close(fd);
    if (why != EWOULDBLOCK && why != EINTR) {
      if (error) *error = "cannot lock " + path.string() + ": " + std::strerror(why);
      return false;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      if (error) *error = "in use";
      return false;
    }
    std::this_thread::sleep_for(kPoll);
  }
}

bool FileLock::IsFree(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return errno == ENOENT;
  const bool free = ::flock(fd, LOCK_SH | LOCK_NB) == 0;
  ::close(fd);
  return free;
}

void FileLock::Release() {
  if (fd_ < 0) return;
  // Removed while still held, so whoever opens the name next makes a fresh lock.
  if (SameFile(fd_, path_)) ::unlink(path_.c_str());
  ::close(fd_);
  fd_ = -1;
  path_.clear();
}

}  // namespace tw::engine
