#pragma once
// Runs the C# harness (Tillwork.exe) under Mono and hands files to and from it.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tw::interop {

class MonoHarness {
 public:
  MonoHarness();  // a fresh scratch folder
  ~MonoHarness();

  static bool Available();
  // Runs "mono Tillwork.exe args"; the exit code, with what it printed in output.
  int Run(const std::string& args, std::string* output = nullptr);
  std::filesystem::path Path(const std::string& name) const { return dir_ / name; }

  static std::vector<uint8_t> Load(const std::filesystem::path& path);
  static void Save(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

 private:
  std::filesystem::path dir_;
};

}  // namespace tw::interop
