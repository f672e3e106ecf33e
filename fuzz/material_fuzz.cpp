// libFuzzer target for material files (.json under the media folder, beside the real media so
// a texture it names may load). A material either loads, bad fields keeping their defaults, or
// is refused with a reason.
#include <cstdint>
#include <cstdlib>

#include "engine/assets/Media.h"
#include "engine/render/RenderMedia.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/JsonMutator.h"
#include "BuildPaths.h"

using namespace tw::engine;

namespace {
std::filesystem::path g_media;
}

TW_FUZZ_JSON_MUTATOR

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tw::fuzz::QuietLog();
  g_media = tw::fuzz::Scratch() / "media";
  tw::fuzz::LinkEntries(std::filesystem::path(TW_DATA_DIR) / "media", g_media);
  RenderMedia::SetRoot(g_media);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tw::fuzz::WriteFile(g_media / "fuzzed.json", data, size);
  MediaLibrary::ClearCache();
  std::string error;
  auto material = RenderMedia::LoadMaterial("fuzzed.json", error);
  if (!material && error.empty()) std::abort();
  return 0;
}
