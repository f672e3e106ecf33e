// libFuzzer target for OBJ models. The input is the model's text, then (after the first NUL
// byte, if any) the text of its material library. A model that loads is a mesh whose arrays
// agree: every index names a vertex and every submesh lies inside the indices.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/render/ObjLoader.h"
#include "fuzz/FuzzSupport.h"

using tw::engine::ObjLoader;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tw::fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t split = input.find('\0');
  const std::string model = input.substr(0, split);
  const std::string materials = split == std::string::npos ? "" : input.substr(split + 1);
  std::string error;
  auto mesh = ObjLoader::Parse(model, "fuzzed", &error, materials);
  if (!mesh) {
    if (error.empty()) std::abort();
    return 0;
  }
  if (!mesh->Validate().empty() || mesh->TriangleCount() == 0) std::abort();
  return 0;
}
