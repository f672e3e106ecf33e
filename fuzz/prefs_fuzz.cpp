// libFuzzer target for the preference store's file. Whatever the file holds, the store opens
// (a malformed file is set aside as prefs.json.bad and the store starts empty), every getter
// answers, and what it saves reads back into a store that saves the same bytes.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/platform/Prefs.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/JsonMutator.h"

using tw::engine::Prefs;

namespace {

std::filesystem::path g_file;

std::string Contents(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

TW_FUZZ_JSON_MUTATOR

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tw::fuzz::QuietLog();
  g_file = tw::fuzz::Scratch() / "prefs.json";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::filesystem::path bad = g_file;
  bad += ".bad";
  std::filesystem::remove(bad);
  tw::fuzz::WriteFile(g_file, data, size);

  Prefs prefs(g_file);
  // The keys the game and the seeds use, read as every type.
  for (const char* key : {"last_save_farming", "volume", "music", "fullscreen", "count", ""}) {
    (void)prefs.Has(key);
    (void)prefs.GetString(key, "none");
    (void)prefs.GetInt(key, -1);
    (void)prefs.GetFloat(key, -1.0f);
    (void)prefs.GetBool(key, true);
  }
  prefs.SetString("fuzz", "value");
  prefs.SetInt("count", 7);
  prefs.Delete("volume");
  if (!prefs.Save()) std::abort();
  const std::string saved = Contents(g_file);
  Prefs again(g_file);
  if (again.GetString("fuzz") != "value" || again.GetInt("count") != 7 || again.Has("volume")) std::abort();
  if (!again.Save() || Contents(g_file) != saved) std::abort();
  return 0;
}
