/*
 * Gives fuzz runs a silent log and a scratch folder per process, with the user's config and data
 * paths pointed into it, plus helpers that fill the folder with links and input files.
 */
#include "fuzz/FuzzSupport.h"

#include <cstdlib>
#include <fstream>
#include <memory>

#include <spdlog/sinks/null_sink.h>
#include <spdlog/spdlog.h>
#include <unistd.h>
#include "BuildPaths.h"

namespace tw::fuzz {

// The level stays at trace so that messages are still formatted, and code that builds them runs,
// before the sink drops them.
void QuietLog() {
  auto logger = std::make_shared<spdlog::logger>("fuzz", std::make_shared<spdlog::sinks::null_sink_mt>());
  logger->set_level(spdlog::level::trace);
  spdlog::set_default_logger(logger);
}

const std::filesystem::path& Scratch() {
  static const std::filesystem::path dir = [] {
    auto path = std::filesystem::temp_directory_path() / ("tw-fuzz-" + std::to_string(::getpid()));
    // A past process with the same id may have left its folder behind.
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path / "config");
    std::filesystem::create_directories(path / "share");
    ::setenv("XDG_CONFIG_HOME", (path / "config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (path / "share").c_str(), 1);
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(Scratch(), ec);
    });
    return path;
  }();
  return dir;
}

// Links only the top level; subfolders are linked whole. An existing name in the target makes
// create_symlink throw, and a relative source path would be resolved from the link's own folder.
void LinkEntries(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::filesystem::create_directories(to);
  for (const auto& entry : std::filesystem::directory_iterator(from))
    std::filesystem::create_symlink(entry.path(), to / entry.path().filename());
}

// Mirrors the data folder with links, except that the entry named own becomes an empty real
// folder, so files written there stay in scratch. The tree is built once; later calls return it as
// it is, whatever name they pass.
std::filesystem::path DataWithOwn(const std::string& own) {
  const std::filesystem::path data = Scratch() / "data";
  if (!std::filesystem::exists(data)) {
    std::filesystem::create_directories(data);
    for (const auto& entry : std::filesystem::directory_iterator(TW_DATA_DIR)) {
      if (entry.path().filename() == own)
        std::filesystem::create_directories(data / own);
      else
        std::filesystem::create_symlink(entry.path(), data / entry.path().filename());
    }
  }
  return data;
}

// Replaces the whole content, so a short input keeps no tail of a longer one before it. The parent
// folder must exist.
void WriteFile(const std::filesystem::path& path, const uint8_t* data, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (!out) std::abort();  // the scratch folder must work, or every run below is meaningless
}

}  // namespace tw::fuzz
