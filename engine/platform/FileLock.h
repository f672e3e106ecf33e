#pragma once
// An advisory lock held on a lock file (flock), for as long as this object holds it. Two holders
// exclude each other whether they are two processes or two objects of one process; a holder that
// dies lets go with its process. Releasing removes the lock file, so none is left lying about; a
// waiter that got the lock of a file removed meanwhile notices and takes the new one.
#include <chrono>
#include <filesystem>
#include <string>

namespace tw::engine {

class FileLock {
 public:
  FileLock() = default;
  ~FileLock() { Release(); }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // Waits up to `wait` for the lock on path, made when missing. False when another holder kept
  // it that long, or the file cannot be made; error says which ("in use" for the first). On a
  // file system that has no locks at all it holds the file without a lock.
  bool Acquire(const std::filesystem::path& path, std::chrono::milliseconds wait, std::string* error = nullptr);
  // Without waiting and without making the file: true when nobody holds it (also when there is
  // no lock file at all, which holds nothing).
  static bool IsFree(const std::filesystem::path& path);

  bool Held() const { return fd_ >= 0; }
  void Release();

 private:
  int fd_ = -1;
  std::filesystem::path path_;
};

}  // namespace tw::engine
