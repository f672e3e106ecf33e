// libFuzzer target for scene files. The fuzzed bytes are a scene beside the bundled ones, over
// the bundled templates and content; it is checked as the check-scenes tool does, then loaded
// into a headless game as a run would load it and played for a few frames.
#include <cstdint>
#include <cstdlib>

#include "engine/assets/SceneManager.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/JsonMutator.h"
#include "fuzz/GameWorld.h"
#include "BuildPaths.h"

namespace {
std::filesystem::path g_data;
}

TW_FUZZ_JSON_MUTATOR

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tw::fuzz::QuietLog();
  g_data = tw::fuzz::DataWithOwn("scenes");
  tw::fuzz::LinkEntries(std::filesystem::path(TW_DATA_DIR) / "scenes", g_data / "scenes");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tw::fuzz::WriteFile(g_data / "scenes" / "Fuzzed.json", data, size);
  tw::fuzz::GameWorld world(g_data);
  for (const auto& e : world.scenes().Check("Fuzzed"))
    if (e.reason.empty()) std::abort();
  if (!world.scenes().LoadNow("Fuzzed")) return 0;
  for (const auto& e : world.scenes().LoadErrors())
    if (e.reason.empty()) std::abort();
  world.Play(3);
  return 0;
}
