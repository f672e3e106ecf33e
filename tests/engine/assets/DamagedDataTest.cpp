// Designer files come from outside the program: whatever shape a template or scene takes, building
// it reports problems and never crashes. Each case damages one value of a real fixture.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "engine/assets/InstanceBuilder.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/JsonFile.h"
#include "engine/assets/SceneFile.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/Runtime.h"
#include "tests/engine/assets/TestComponents.h"
#include "BuildPaths.h"

using namespace tw::engine;

namespace {

// Every value in the document, containers included.
void Collect(Json& v, std::vector<Json*>& out) {
  // The value goes in before its children, so the root stands first and the list is never empty.
  out.push_back(&v);
  if (v.is_structured())
    for (auto& child : v) Collect(child, out);
}

// Mixes wrong types, extreme numbers and empty containers with well-formed fragments that get past
// a plain type check, such as a reference to a template by name.
Json Replacement(std::mt19937& rng) {
  switch (rng() % 12) {
    case 0: return nullptr;
    case 1: return true;
    case 2: return -1;
    case 3: return 1e300;
    // This is 2^32, one more than a 32-bit unsigned integer can hold.
    case 4: return 4294967296.0;
    case 5: return "";
    case 6: return "../../etc/passwd";
    case 7: return Json::array();
    case 8: return Json::array({1, "x", nullptr});
    case 9: return Json::object();
    case 10: return Json::object({{"template", "Rig"}});
    default: return Json::object({{"component", "Gadget"}, {"target", "Body/Nowhere"}});
  }
}

// An unreadable fixture fails the test but still gives a null document, so the positions that
// separate templates from scenes stay right.
Json ReadFixture(const std::filesystem::path& path) {
  std::vector<DataError> errors;
  auto json = JsonFile::Read(path, path.string(), errors);
  EXPECT_TRUE(json) << path;
  return json ? *json : Json();
}

TEST(DamagedData, TemplatesAndScenesWithAnyValueReplacedBuildWithoutCrashing) {
  const std::filesystem::path fixtures = TW_FIXTURES_DIR;
  std::vector<Json> documents;
  for (const char* name : {"Gadget", "Rig", "Post", "BigLamp"})
    documents.push_back(ReadFixture(fixtures / "templates" / (std::string(name) + ".json")));
  // Documents 0 to 3 are templates and 4 and 5 are scenes; each kind is built in its own way
  // below.
  const size_t template_count = documents.size();
  for (const char* name : {"Meadow", "Faulty"})
    documents.push_back(ReadFixture(fixtures / "scenes" / (std::string(name) + ".json")));

  // A fixed seed gives the same damage on every run, so a failure can be repeated.
  std::mt19937 rng(20261223);
  Runtime rt;
  TemplateLibrary& library = rt.AddService<TemplateLibrary>(fixtures / "templates");
  LogCapture quiet;  // the problems are expected; keep the output readable
  for (int round = 0; round < 500; ++round) {
    for (size_t d = 0; d < documents.size(); ++d) {
      Json damaged = documents[d];
      std::vector<Json*> values;
      Collect(damaged, values);
      for (int hits = 1 + static_cast<int>(rng() % 3); hits > 0; --hits) {
        *values[rng() % values.size()] = Replacement(rng);
        // A replacement frees everything that was below the old value, so pointers into it are
        // dead; collect afresh before the next hit.
        values.clear();
        Collect(damaged, values);
      }
      std::vector<DataError> errors;
      if (d < template_count) {
        Instantiate(library.Add("Damaged", damaged, "damaged.json"), nullptr, &errors);
      } else if (auto scene = SceneFile::FromJson(damaged, "Damaged", "damaged.json", errors)) {
        // Locals are destroyed in reverse order, so the builder goes before the batch closes.
        Runtime::CreationBatch batch(rt);
        InstanceBuilder builder(rt, &library, errors);
        for (size_t i = 0; i < scene->objects.size(); ++i)
          builder.BuildEntry(scene->objects[i], scene->file, {"objects", std::to_string(i)}, nullptr);
        builder.Finish();
      }
      for (const auto& e : errors) EXPECT_FALSE(e.reason.empty()) << e.ToString();
    }
    // This frame runs the objects with their damaged values; destroying the roots afterwards keeps
    // one round's objects out of the next.
    rt.Frame(0.02f);
    for (Object* root : rt.scene().Roots()) rt.Destroy(*root);
    rt.Frame(0.02f);
  }
}

}  // namespace
