/*
 * Gives each harness object its own scratch folder, runs the C# program through a shell, and moves
 * whole files as bytes.
 */
#include "tests/interop/MonoHarness.h"

#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace tw::interop {

// The process id separates test programs running at once, and the atomic counter separates
// harnesses within one process.
MonoHarness::MonoHarness() {
  static std::atomic<int> counter{0};
  dir_ = std::filesystem::temp_directory_path() /
         ("tw_interop_" + std::to_string(getpid()) + "_" + std::to_string(counter++));
  std::filesystem::create_directories(dir_);
}

MonoHarness::~MonoHarness() {
  // With an error code a failed removal is ignored instead of throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

bool MonoHarness::Available() { return std::string(TW_MONO).size() > 0 && std::filesystem::exists(TW_HARNESS); }

// The shell parses args as written, so the caller must quote paths with spaces.
int MonoHarness::Run(const std::string& args, std::string* output) {
  const std::string command = std::string(TW_MONO) + " " + TW_HARNESS + " " + args + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) throw std::runtime_error("cannot start " + command);
  std::array<char, 512> chunk;
  std::string text;
  while (size_t n = fread(chunk.data(), 1, chunk.size(), pipe)) text.append(chunk.data(), n);
  // The output is read to its end first, so the child cannot block on a full pipe.
  const int status = pclose(pipe);
  if (output) *output = text;
  // A child ended by a signal has no exit code and gives -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A file that cannot be opened gives an empty vector.
std::vector<uint8_t> MonoHarness::Load(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void MonoHarness::Save(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace tw::interop
