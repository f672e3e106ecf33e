// libFuzzer target for object templates. The fuzzed bytes are a template file beside the bundled
// templates (which it may name, as they may name nothing of it); it is checked as the
// check-scenes tool does, then built into a headless game and played for a few frames. Whatever
// the file holds, that ends in objects and reported problems, never in a crash.
#include <cstdint>
#include <cstdlib>

#include "engine/assets/Instantiate.h"
#include "engine/assets/TemplateLibrary.h"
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
  g_data = tw::fuzz::DataWithOwn("templates");
  tw::fuzz::LinkEntries(std::filesystem::path(TW_DATA_DIR) / "templates", g_data / "templates");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tw::fuzz::WriteFile(g_data / "templates" / "Fuzzed.json", data, size);
  tw::fuzz::GameWorld world(g_data);
  std::string why;
  const tw::engine::ObjectTemplate* tmpl = world.templates().Find("Fuzzed", &why);
  if (!tmpl) {
    if (why.empty()) std::abort();  // refused without a reason
    return 0;
  }
  for (const auto& e : tw::engine::CheckTemplate(*tmpl))
    if (e.reason.empty()) std::abort();
  std::vector<tw::engine::DataError> errors;
  tw::engine::Instantiate(*tmpl, nullptr, &errors);
  for (const auto& e : errors)
    if (e.reason.empty()) std::abort();
  world.Play(3);
  return 0;
}
