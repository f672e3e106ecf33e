/*
 * Checks that a scene file becomes running objects and settings, and that faults in it are
 * reported. The fixture gives each test a runtime with a template library and a scene manager over
 * the fixture directories; LoadNow builds a scene, after which tests read rt.scene(), Settings()
 * and LoadErrors(). Two static records, Witness::Log and SceneSwitcher::ActiveAfterRequest, gather
 * what components saw while they ran. They outlive a test, so they are cleared before use. Check
 * builds a scene without running it, and the range test uses its own temporary directory.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/assets/SceneManager.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/Runtime.h"
#include "tests/engine/assets/TestComponents.h"
#include "BuildPaths.h"

using namespace tw::engine;
using namespace tw::engine::testing;

namespace {

// Puts each error on its own line below the gtest message; no errors give an empty string.
std::string Describe(const std::vector<DataError>& errors) {
  std::string s;
  for (const auto& e : errors) s += "\n  " + e.ToString();
  return s;
}

class SceneTest : public ::testing::Test {
 protected:
  // Members are set up in this order: the library needs the runtime, and the manager needs both.
  Runtime rt;
  TemplateLibrary& templates = rt.AddService<TemplateLibrary>(std::string(TW_FIXTURES_DIR) + "/templates");
  SceneManager& scenes = rt.AddService<SceneManager>(rt, templates, std::string(TW_FIXTURES_DIR) + "/scenes");

  SceneTest() { Witness::Log().clear(); }

  // Takes the first error with exactly this path, or null. The result points at the error without
  // copying it, so use it before another load.
  const DataError* FindError(const std::string& path) const {
    for (const auto& e : scenes.LoadErrors())
      if (e.path == path) return &e;
    return nullptr;
  }
};

TEST_F(SceneTest, KnowsItsScenesByName) {
  // A listed scene need not be loadable: Malformed is here although LoadNow refuses it.
  EXPECT_EQ(scenes.SceneNames(), (std::vector<std::string>{"Barn", "Faulty", "Malformed", "Meadow"}));
  EXPECT_TRUE(scenes.Exists("Meadow"));
  EXPECT_TRUE(rt.SceneExists("Meadow")) << "the runtime asks the manager";
  // Names are case-sensitive and carry no path or extension; "../scenes/Meadow" is refused even
  // though it would lead to the real file.
  for (const char* name : {"meadow", "Pasture", "", "../scenes/Meadow", "Meadow.json"})
    EXPECT_FALSE(scenes.Exists(name)) << name;
  EXPECT_EQ(SceneManager::Current(), &scenes);
}

TEST_F(SceneTest, LoadsObjectsLightingAndNavigation) {
  ASSERT_TRUE(scenes.LoadNow("Meadow"));
  ASSERT_TRUE(scenes.LoadErrors().empty()) << Describe(scenes.LoadErrors());
  EXPECT_EQ(scenes.ActiveScene(), "Meadow");

  const auto& light = scenes.Settings().lighting;
  EXPECT_EQ(light.sun_direction, glm::vec3(0.2f, -1.0f, 0.3f));
  EXPECT_FLOAT_EQ(light.sun_color.g, 0xEE / 255.0f);
  EXPECT_FLOAT_EQ(light.sun_intensity, 1.4f);
  EXPECT_FLOAT_EQ(light.ambient_intensity, 0.6f);
  const auto& nav = scenes.Settings().navigation;
  EXPECT_FLOAT_EQ(nav.agent_radius, 0.4f);
  EXPECT_FLOAT_EQ(nav.agent_height, 1.8f);
  EXPECT_FLOAT_EQ(nav.step_height, 0.3f);
  EXPECT_FLOAT_EQ(nav.max_slope, 40.0f);
  EXPECT_FLOAT_EQ(nav.cell_size, 0.25f);
  EXPECT_FLOAT_EQ(nav.cell_height, 0.1f) << "unwritten settings keep their defaults";
  EXPECT_EQ(nav.bounds_min, glm::vec3(-20, -2, -20));
  EXPECT_EQ(nav.bounds_max, glm::vec3(20, 10, 20));

  const Scene& scene = rt.scene();
  std::vector<std::string> roots;
  for (Object* o : scene.Roots()) roots.push_back(o->name);
  EXPECT_EQ(roots, (std::vector<std::string>{"First", "Scarecrow", "Lamp", "Field", "Last"})) << "scene order";

  Object* scarecrow = scene.FindObject("Scarecrow");
  EXPECT_EQ(scarecrow->transform.GetPosition(), glm::vec3(3, 0, 4));
  EXPECT_NEAR(scarecrow->transform.GetEulerAngles().y, 45.0f, 1e-3f);
  EXPECT_FLOAT_EQ(scarecrow->FindInChildren("Hand")->GetComponent<Lamp>()->brightness, 7.0f);
  EXPECT_EQ(scarecrow->GetComponent<Rig>()->hand.Get(), scarecrow->FindInChildren("Hand"));
  EXPECT_NE(scarecrow->GetComponent<Witness>(), nullptr);
  EXPECT_EQ(scene.FindObject("Lamp")->transform.GetLocalScale(), glm::vec3(0.5f));

  Object* field = scene.FindObject("Field");
  EXPECT_EQ(field->GetLayer(), 9);
  EXPECT_EQ(scene.FindObject("Row")->GetComponent<Gadget>()->target.Get(), scene.FindObject("Row"))
      << "paths in a scene entry start at the object it builds";
}

TEST_F(SceneTest, EveryObjectExistsBeforeTheFirstOnCreate) {
  ASSERT_TRUE(scenes.LoadNow("Meadow"));
  // Counted after the load. Had an OnCreate run while objects were still being built, it would
  // have recorded a smaller number.
  size_t total = rt.scene().objects().size();
  ASSERT_EQ(Witness::Log().size(), 3u);
  for (const auto& [tag, seen] : Witness::Log()) EXPECT_EQ(seen, total) << tag;
  EXPECT_EQ(Witness::Log().front().first, "first") << "OnCreate runs in scene order";
  EXPECT_TRUE(rt.scene().FindObject("Scarecrow")->GetComponent<Rig>()->refs_set_at_create);
}

TEST_F(SceneTest, ALoadAskedDuringAFrameHappensAtItsEnd) {
  ASSERT_TRUE(scenes.LoadNow("Barn"));
  // Runs after the switcher in the same frame.
  struct Observer : Component {
    std::string* seen = nullptr;
    void OnFrame() override { *seen = runtime().ActiveSceneName(); }
  };
  std::string seen_later;
  // A Ref turns empty when its object is destroyed, which lets the test ask about the door after
  // its scene is gone. A plain pointer would dangle.
  Ref<Object> door(rt.scene().FindObject("Door"));
  // Set seen before the next frame, since OnFrame writes through it.
  door->AddComponent<Observer>().seen = &seen_later;
  SceneSwitcher::ActiveAfterRequest().clear();

  // In this one frame Barn's switcher asks for Meadow, the observer runs, and the load follows.
  rt.Frame(0.02f);
  EXPECT_EQ(SceneSwitcher::ActiveAfterRequest(), "Barn") << "asking loads nothing at once";
  EXPECT_EQ(seen_later, "Barn") << "the rest of the frame runs in the old scene";
  EXPECT_FALSE(door) << "the old scene is gone by the end of the frame";
  EXPECT_EQ(scenes.ActiveScene(), "Meadow");
  EXPECT_NE(rt.scene().FindObject("Scarecrow"), nullptr);
  std::vector<std::string> tags;
  for (const auto& entry : Witness::Log()) tags.push_back(entry.first);
  // The log is not cleared between the loads, so Barn's "door" comes before Meadow's three.
  EXPECT_EQ(tags, (std::vector<std::string>{"door", "first", "scarecrow", "last"}));
}

TEST_F(SceneTest, ProblemsAreReportedAndTheSoundPartsStillLoad) {
  // Must exist before the load to catch what it logs.
  LogCapture log;
  ASSERT_TRUE(scenes.LoadNow("Faulty")) << "a scene with problems still loads";
  struct Expect {
    const char* path;
    const char* reason;
  };
  const Expect expected[] = {
      {"/lighting/sun_intensity", "expected a number"},
      {"/weather", "unknown key \"weather\""},
      {"/objects/0/template", "no template \"Nowhere\""},
      {"/objects/1/components/0/component", "unknown component \"Teapot\""},
      {"/objects/2/overrides/Lamp/color", "bad colour \"pink\""},
      {"/objects/3", "expected an object description"},
  };
  // Equal counts plus a match for every path below mean that nothing else was reported.
  EXPECT_EQ(scenes.LoadErrors().size(), std::size(expected)) << Describe(scenes.LoadErrors());
  for (const auto& e : expected) {
    const DataError* found = FindError(e.path);
    ASSERT_NE(found, nullptr) << e.path << Describe(scenes.LoadErrors());
    EXPECT_NE(found->file.find("Faulty.json"), std::string::npos);
    EXPECT_NE(found->reason.find(e.reason), std::string::npos) << found->reason;
    EXPECT_TRUE(log.Contains(found->ToString())) << "logged: " << found->ToString();
  }
  // Its bad neighbour does not spoil this value; sun_intensity itself stays at 1.
  EXPECT_FLOAT_EQ(scenes.Settings().lighting.ambient_intensity, 0.3f);
  EXPECT_FLOAT_EQ(scenes.Settings().lighting.sun_intensity, 1.0f);
  Object* good = rt.scene().FindObject("Good");
  ASSERT_NE(good, nullptr);
  EXPECT_FLOAT_EQ(good->GetComponent<Lamp>()->brightness, 2.0f);
  // Only the colour override was bad, so the lamp is still built.
  EXPECT_NE(rt.scene().FindObject("Lamp"), nullptr);
  EXPECT_NE(rt.scene().FindObject("AlsoGood"), nullptr);

  // Loading it again reports the same problems to the caller without logging them twice.
  log.Clear();
  ASSERT_TRUE(scenes.LoadNow("Faulty"));
  EXPECT_EQ(scenes.LoadErrors().size(), std::size(expected));
  EXPECT_FALSE(log.Contains("unknown component \"Teapot\""));
}

TEST_F(SceneTest, AnUnusableOrUnknownSceneLoadsNothingAndSaysWhy) {
  LogCapture log;
  EXPECT_FALSE(scenes.LoadNow("Malformed"));
  ASSERT_EQ(scenes.LoadErrors().size(), 1u);
  EXPECT_NE(scenes.LoadErrors()[0].reason.find("malformed JSON at line 4"), std::string::npos)
      << scenes.LoadErrors()[0].reason;
  EXPECT_TRUE(rt.scene().objects().empty());
  EXPECT_TRUE(log.Contains("Malformed.json"));

  EXPECT_FALSE(scenes.LoadNow("Pasture"));
  EXPECT_TRUE(log.Contains("no scene \"Pasture\""));
  // Two failed loads leave this setting at its default.
  EXPECT_EQ(scenes.Settings().lighting.sun_intensity, SceneSettings{}.lighting.sun_intensity);
}

}  // namespace

namespace {

TEST_F(SceneTest, ACheckBuildsAScenesObjectsWithoutRunningThemAndLeavesNothing) {
  ASSERT_TRUE(scenes.LoadNow("Barn"));
  size_t before = rt.scene().objects().size();
  // Loading Barn logged its door, so empty the log before watching the check.
  Witness::Log().clear();
  EXPECT_TRUE(scenes.Check("Meadow").empty());
  EXPECT_TRUE(Witness::Log().empty()) << "no OnCreate of a checked scene runs";
  EXPECT_EQ(rt.scene().objects().size(), before);
  EXPECT_EQ(scenes.ActiveScene(), "Barn");
  EXPECT_EQ(scenes.Check("Faulty").size(), 6u);
  EXPECT_EQ(scenes.Check("Malformed").size(), 1u);
  // An unknown scene gives a problem too, not an empty list that would read as sound.
  EXPECT_EQ(scenes.Check("Pasture").size(), 1u);
  rt.Frame(0.02f);  // the checks left the running scene sound
  EXPECT_EQ(scenes.ActiveScene(), "Meadow") << "Barn's switcher still ran";
}

// A scene whose navigation cell is a tenth of a millimetre would make an 800000x800000 grid: the
// number is reported where check-scenes and the load log show it, and the scene builds its
// navigation with the default cell instead.
TEST(SceneRanges, ADamagedNavigationNumberIsReportedAndTheDefaultKept) {
  // The process id keeps test processes running at the same time out of each other's directory.
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("tw_scene_ranges_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // manager reads it.
  std::ofstream(dir / "Tiny.json") << R"({"navigation": {"cell_size": 0.0001, "cell_height": 0.1}, "objects": []})";
  Runtime rt;
  TemplateLibrary& templates = rt.AddService<TemplateLibrary>(dir);
  SceneManager& scenes = rt.AddService<SceneManager>(rt, templates, dir);
  // The comma operator loads the scene, drops the result and then yields the load's errors. Braced
  // lists are evaluated left to right, so the check comes first, and both must report the same
  // single problem.
  for (const std::vector<DataError>& errors : {scenes.Check("Tiny"), (scenes.LoadNow("Tiny"), scenes.LoadErrors())}) {
    ASSERT_EQ(errors.size(), 1u) << Describe(errors);
    EXPECT_EQ(errors[0].path, "/navigation/cell_size");
    EXPECT_NE(errors[0].ToString().find("Tiny.json: /navigation/cell_size: 0.0001 is out of range: from 0.05 to 10"),
              std::string::npos)
        << errors[0].ToString();
  }
  // Compares with the struct's own default, so changing that default does not break the test.
  EXPECT_FLOAT_EQ(scenes.Settings().navigation.cell_size, SceneSettings::Navigation{}.cell_size);
  EXPECT_FLOAT_EQ(scenes.Settings().navigation.cell_height, 0.1f);
  std::filesystem::remove_all(dir);
}

}  // namespace
