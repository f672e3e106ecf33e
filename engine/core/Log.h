#pragma once
// Logging goes through spdlog's default logger; Init adds the console and an optional file.
#include <spdlog/spdlog.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace tw::engine {

namespace Log {
// Console always; a file too when a path is given (its folder is created).
void Init(const std::string& file_path = "", bool quiet_console = false);
}  // namespace Log

// Collects every message logged while it lives, so a test can check what was said.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> Lines() const;
  bool Contains(const std::string& text) const;  // any line containing text
  size_t Count(const std::string& text) const;   // lines containing text
  void Clear();

 private:
  struct Sink;
  std::shared_ptr<Sink> sink_;
};

}  // namespace tw::engine
