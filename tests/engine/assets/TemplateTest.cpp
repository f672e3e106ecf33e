/*
 * Checks how template files turn into objects: field values, references within an instance, nested
 * templates with overrides, variants, and the report for each kind of mistake. A test takes a
 * template from the library by name, or adds one from inline JSON, and gives it to Instantiate,
 * which returns the object and fills a list of DataError. Problems wraps those steps for inline
 * text. A faulty part is left out and the rest is built, so tests look at both the object and the
 * list. The static Witness::Log shows which OnCreate calls ran.
 */
#include <gtest/gtest.h>

#include "engine/assets/InstanceBuilder.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/Runtime.h"
#include "tests/engine/assets/TestComponents.h"
#include "BuildPaths.h"

using namespace tw::engine;
using namespace tw::engine::testing;

namespace {

// The unnamed namespace keeps this apart from the function with the same signature in the scene
// tests when both are linked together.
std::string Describe(const std::vector<DataError>& errors) {
  std::string s;
  for (const auto& e : errors) s += "\n  " + e.ToString();
  return s;
}

class TemplateTest : public ::testing::Test {
 protected:
  Runtime rt;
  TemplateLibrary& library = rt.AddService<TemplateLibrary>(std::string(TW_FIXTURES_DIR) + "/templates");
  // The lookup below hands out the addresses of these members, so a test can compare a field with
  // &wheat directly.
  Seed wheat, barley;
  std::vector<DataError> errors;

  TemplateTest() {
    wheat.name = "wheat";
    barley.name = "barley";
    wheat.asset_type = barley.asset_type = AssetRegistry::Find("Seed");
    library.find_asset = [this](const std::string& n) -> Asset* {
      if (n == "wheat") return &wheat;
      if (n == "barley") return &barley;
      return nullptr;
    };
    // The loader is set for the type Tune, not for this fixture. It opens no file: rfind at
    // position 0 tests the start of the path, so "ok/song.ogg" loads and "missing.ogg" fails.
    MediaLibrary::SetLoader<Tune>([](const std::string& path, std::string& error) -> std::shared_ptr<Tune> {
      if (path.rfind("ok", 0) != 0) {
        error = "no such file";
        return nullptr;
      }
      return std::make_shared<Tune>(Tune{path});
    });
    Witness::Log().clear();
  }

  // For fixtures that must exist; tests of missing names call library.Find themselves.
  const ObjectTemplate& Get(const std::string& name) {
    const ObjectTemplate* t = library.Find(name);
    EXPECT_NE(t, nullptr) << name;
    return *t;
  }
  // Builds an inline template and returns the problems it had.
  std::vector<DataError> Problems(const char* json, Object** out = nullptr) {
    std::vector<DataError> found;
    // Every call reuses the name "Inline" and builds what it has just added. The object lives in
    // the runtime's scene, so callers only borrow the pointer.
    Object* o = Instantiate(library.Add("Inline", Json::parse(json), "inline.json"), nullptr, &found);
    if (out) *out = o;
    return found;
  }
};

TEST_F(TemplateTest, ReadsEveryFieldKindFromATemplateFile) {
  Object* o = Instantiate(Get("Gadget"), nullptr, &errors);
  ASSERT_NE(o, nullptr);
  ASSERT_TRUE(errors.empty()) << Describe(errors);
  EXPECT_EQ(o->name, "Gizmo");
  EXPECT_EQ(o->GetLayer(), 9);
  EXPECT_EQ(o->transform.GetLocalPosition(), glm::vec3(1, 2, 3));
  // The template turns it a quarter about y, which carries z onto x.
  EXPECT_NEAR((o->transform.GetLocalRotation() * glm::vec3(0, 0, 1)).x, 1.0f, 1e-5f);
  EXPECT_EQ(o->transform.GetLocalScale(), glm::vec3(2));

  auto* g = o->GetComponent<Gadget>();
  ASSERT_NE(g, nullptr);
  EXPECT_TRUE(g->on);
  EXPECT_EQ(g->count, -7);
  EXPECT_FLOAT_EQ(g->weight, 2.5f);
  EXPECT_DOUBLE_EQ(g->precise, 0.125);
  EXPECT_EQ(g->label, "spring gadget");
  EXPECT_EQ(g->type, "Lamp") << "a field called type is the field, even naming a component";
  EXPECT_EQ(g->season, Season::Autumn);
  EXPECT_EQ(g->size, glm::vec2(4, 5));
  EXPECT_EQ(g->offset, glm::vec3(1, 0, 3));
  EXPECT_EQ(g->bounds, glm::vec4(1, 2, 3, 4));
  EXPECT_NEAR((g->facing * glm::vec3(0, 0, 1)).x, 1.0f, 1e-5f);
  EXPECT_FLOAT_EQ(g->tint.g, 128.0f / 255.0f);
  EXPECT_FLOAT_EQ(g->tint.a, 64.0f / 255.0f);
  EXPECT_EQ(g->mask.bits, (1u << 0) | (1u << 9));
  EXPECT_EQ(g->weights, (std::vector<float>{0.5f, 1.5f}));
  ASSERT_EQ(g->drops.size(), 2u);
  EXPECT_EQ(g->drops[0].item, "carrot");
  EXPECT_EQ(g->drops[0].count, 3);
  EXPECT_EQ(g->drops[1].count, 1) << "a field left out keeps its default";
  EXPECT_EQ(g->main_drop.item, "gold");
  EXPECT_EQ(g->seed, &wheat);
  EXPECT_EQ(g->seeds, (std::vector<Seed*>{&wheat, &barley}));
  EXPECT_EQ(g->spawn.tmpl, library.Find("Lamp"));
  ASSERT_TRUE(g->tune);
  EXPECT_EQ(g->tune->path, "ok/song.ogg");
  Object* bulb = o->FindInChildren("Bulb");
  ASSERT_NE(bulb, nullptr);
  EXPECT_EQ(g->target.Get(), bulb);
  // A path to an object can fill a component field too: this one gets the Lamp found on Bulb.
  EXPECT_EQ(g->lamp.Get(), bulb->GetComponent<Lamp>());
  EXPECT_FLOAT_EQ(g->lamp->brightness, 3.0f);
}

TEST_F(TemplateTest, ReferencesInsideTheInstanceAreSetBeforeAnyOnCreate) {
  Object* o = Instantiate(Get("Rig"), glm::vec3(10, 0, 5), Transform::Euler({0, 180, 0}), &errors);
  ASSERT_TRUE(errors.empty()) << Describe(errors);
  auto* rig = o->GetComponent<Rig>();
  Object* hand = o->FindInChildren("Hand");
  EXPECT_EQ(rig->hand.Get(), hand);
  EXPECT_EQ(rig->lamp.Get(), hand->GetComponent<Lamp>());
  EXPECT_EQ(rig->self.Get(), o);
  EXPECT_TRUE(rig->refs_set_at_create);
  EXPECT_EQ(rig->objects_at_create, 3u) << "the whole tree exists at OnCreate";
  EXPECT_EQ(rig->position_at_create, glm::vec3(10, 0, 5)) << "the instance is placed before OnCreate";
  // Each instance refers to its own parts.
  Object* other = Instantiate(Get("Rig"));
  EXPECT_EQ(other->GetComponent<Rig>()->hand.Get(), other->FindInChildren("Hand"));
  // Checked again after the second build, to show that it did not redirect the first instance's
  // references.
  EXPECT_EQ(rig->hand.Get(), hand);
}

TEST_F(TemplateTest, NestedTemplatesTakeTheirInstanceSettingsAndOverrides) {
  Object* post = Instantiate(Get("Post"), nullptr, &errors);
  ASSERT_TRUE(errors.empty()) << Describe(errors);
  Object* top = post->FindInChildren("Top");
  ASSERT_NE(top, nullptr) << "the instance is named by its entry";
  EXPECT_EQ(top->parent(), post);
  EXPECT_EQ(top->transform.GetLocalPosition(), glm::vec3(0, 2, 0));
  EXPECT_FALSE(top->IsActiveSelf());
  // The override gives 2 where the plain Lamp has 1, as the end of this test shows.
  EXPECT_FLOAT_EQ(top->GetComponent<Lamp>()->brightness, 2.0f);
  EXPECT_EQ(top->GetComponent<Lamp>()->color, Color(1.0f, 224.0f / 255.0f, 160.0f / 255.0f)) << "not overridden";
  // Find returns null for a missing child, so test it before asking for its object.
  Object* glow = top->transform.Find("Glow") ? &top->transform.Find("Glow")->object() : nullptr;
  ASSERT_NE(glow, nullptr);
  EXPECT_EQ(glow->GetComponent<Lamp>()->color, Color(0, 0, 1));
  EXPECT_FALSE(glow->GetComponent<Lamp>()->IsEnabled());
  EXPECT_NE(top->GetComponent<Witness>(), nullptr) << "components added by the entry";
  EXPECT_NE(top->transform.Find("Hook"), nullptr) << "children added by the entry";
  // Paths written in Post start at Post's root, through the nested instance.
  auto* g = post->GetComponent<Gadget>();
  EXPECT_EQ(g->target.Get(), glow);
  EXPECT_EQ(g->lamp.Get(), top->GetComponent<Lamp>());
  EXPECT_TRUE(Witness::Log().empty()) << "an inactive object is not created until it is activated";
  // Activation runs the OnCreate that was held back; the log grows from 0 to 1.
  top->SetActive(true);
  EXPECT_EQ(Witness::Log().size(), 1u);

  // The template file itself is untouched by the overrides of an instance.
  Object* lamp = Instantiate(Get("Lamp"));
  EXPECT_EQ(lamp->name, "Lamp");
  EXPECT_FLOAT_EQ(lamp->GetComponent<Lamp>()->brightness, 1.0f);
}

TEST_F(TemplateTest, AVariantTemplateBuildsOnAnother) {
  Object* big = Instantiate(Get("BigLamp"), nullptr, &errors);
  ASSERT_TRUE(errors.empty()) << Describe(errors);
  // Name, scale and lamp are all on the root: the variant does not wrap the other template in an
  // extra object.
  EXPECT_EQ(big->name, "BigLamp");
  EXPECT_EQ(big->transform.GetLocalScale(), glm::vec3(2));
  EXPECT_FLOAT_EQ(big->GetComponent<Lamp>()->brightness, 4.0f);
  EXPECT_NE(big->transform.Find("Glow"), nullptr);
}

TEST_F(TemplateTest, InstantiateUnderAParentKeepsTheTemplatePlacementLocal) {
  Object& parent = rt.CreateObject("Shelf");
  parent.transform.SetPosition({5, 0, 0});
  Object* g = Instantiate(Get("Gadget"), &parent);
  EXPECT_EQ(g->parent(), &parent);
  // The parent has no rotation or scale of its own, so the local (1, 2, 3) just adds to (5, 0, 0).
  EXPECT_EQ(g->transform.GetPosition(), glm::vec3(6, 2, 3));
  EXPECT_NE(Instantiate("Lamp", &parent), nullptr) << "by name through the runtime's library";
  EXPECT_EQ(parent.transform.ChildCount(), 2u);
}

TEST_F(TemplateTest, CyclesAreCutWhereTheyCloseAndTheRestIsBuilt) {
  Object* a = Instantiate(Get("Loop/A"), nullptr, &errors);
  ASSERT_NE(a, nullptr);
  ASSERT_EQ(errors.size(), 1u) << Describe(errors);
  // The error belongs to B.json, because the entry that closes the loop is written there, and its
  // path starts at that file's root.
  EXPECT_NE(errors[0].file.find("B.json"), std::string::npos);
  EXPECT_EQ(errors[0].path, "/children/0/template");
  EXPECT_NE(errors[0].reason.find("contains itself (Loop/A > Loop/B > Loop/A)"), std::string::npos) << errors[0].reason;
  EXPECT_NE(a->transform.Find("ok"), nullptr);
  EXPECT_NE(a->transform.Find("B"), nullptr);
}

TEST_F(TemplateTest, EachKindOfProblemIsReportedWithItsPathAndTheRestStillBuilds) {
  struct Case {
    const char* json;
    const char* path;
    const char* reason;
  };
  // Each text has one mistake. The path leads to the key with the bad value, or to the whole entry
  // when its "component" key is absent. A slash inside a key is written ~1, as in JSON Pointer, so
  // the override key Bulb/Lamp ends in Bulb~1Lamp. The scale 1e300 is too large because a float
  // ends near 3.4e38. An "overrides" key is unknown in an entry that has no "template".
  const Case cases[] = {
      {R"({"components": [{"component": "Teapot"}]})", "/components/0/component", "unknown component \"Teapot\""},
      {R"({"components": [{"component": 3}]})", "/components/0/component", "expected the name of a component"},
      {R"({"components": [{"brightness": 2}]})", "/components/0", "names its kind in \"component\""},
      // The old key on a name that is no component (component_key: keep).
      {R"({"components": [{"type": "Teapot"}]})", "/components/0", "names its kind in \"component\""},
      {R"({"components": [{"component": "Lamp", "glare": 2}]})", "/components/0/glare", "unknown field \"glare\""},
      {R"({"components": [{"component": "Lamp", "brightness": "high"}]})", "/components/0/brightness", "expected a number"},
      {R"({"components": [{"component": "Gadget", "season": "Monsoon"}]})", "/components/0/season", "unknown name \"Monsoon\""},
      {R"({"components": [{"component": "Gadget", "seed": "rye"}]})", "/components/0/seed", "\"rye\" names no asset"},
      {R"({"components": [{"component": "Gadget", "spawn": "Nowhere"}]})", "/components/0/spawn", "no template \"Nowhere\""},
      {R"({"components": [{"component": "Gadget", "tune": "missing.ogg"}]})", "/components/0/tune", "no such file"},
      {R"({"components": [{"component": "Gadget", "target": "Arm"}]})", "/components/0/target", "no object \"Arm\""},
      {R"({"components": [{"component": "Gadget", "lamp": ""}]})", "/components/0/lamp", "lacks the component"},
      {R"({"children": [{"template": "Nowhere"}]})", "/children/0/template", "no template \"Nowhere\""},
      {R"({"children": [{"template": "../scenes/Meadow"}]})", "/children/0/template", "is not a template name"},
      {R"({"children": [{"template": "Broken/Malformed"}]})", "/children/0/template", "cannot be used"},
      {R"({"children": [{"template": "Lamp", "overrides": {"Bulb/Lamp": {}}}]})", "/children/0/overrides/Bulb~1Lamp",
       "no object \"Bulb\""},
      {R"({"children": [{"template": "Lamp", "overrides": {"Gadget": {}}}]})", "/children/0/overrides/Gadget",
       "has no Gadget"},
      {R"({"children": [{"template": "Lamp", "overrides": {"Lamp": {"brightness": true}}}]})",
       "/children/0/overrides/Lamp/brightness", "expected a number"},
      {R"({"children": [3]})", "/children/0", "expected an object description"},
      {R"({"colour": "red"})", "/colour", "unknown key \"colour\""},
      {R"({"layer": 40})", "/layer", "from 0 to 31"},
      {R"({"position": [1, 2]})", "/position", "expected a vector of 3"},
      {R"({"scale": [1, 1e300, 1]})", "/scale", "too large"},
      {R"({"children": [{"name": "x", "overrides": {}}]})", "/children/0/overrides", "unknown key"},
  };
  for (const auto& c : cases) {
    Object* o = nullptr;
    auto found = Problems(c.json, &o);
    // Even a faulty template yields an object; the problems come beside it, not instead of it.
    ASSERT_NE(o, nullptr) << c.json;
    // Exactly one, so a mistake does not set off follow-up reports.
    ASSERT_EQ(found.size(), 1u) << c.json << Describe(found);
    EXPECT_EQ(found[0].file, "inline.json");
    EXPECT_EQ(found[0].path, c.path) << c.json;
    EXPECT_NE(found[0].reason.find(c.reason), std::string::npos) << c.json << "\n  " << found[0].reason;
  }
}

TEST_F(TemplateTest, ABrokenPartLeavesItsNeighboursWhole) {
  Object* o = nullptr;
  auto found = Problems(R"({"components": [{"component": "Teapot"}, {"component": "Lamp", "brightness": 5, "glare": 1}],
      "children": [{"template": "Nowhere"}, {"name": "Kept"}]})", &o);
  EXPECT_EQ(found.size(), 3u) << Describe(found);
  ASSERT_NE(o->GetComponent<Lamp>(), nullptr);
  EXPECT_FLOAT_EQ(o->GetComponent<Lamp>()->brightness, 5.0f) << "good fields of a component with a bad one";
  // An entry whose template is missing leaves no empty child behind.
  EXPECT_EQ(o->transform.ChildCount(), 1u);
  EXPECT_NE(o->transform.Find("Kept"), nullptr);
}

TEST_F(TemplateTest, UnusableTemplateFilesSayWhy) {
  std::string why;
  // The caller's why gets the short form; the file and the line of the mistake go to
  // library.Problems().
  EXPECT_EQ(library.Find("Broken/Malformed", &why), nullptr);
  EXPECT_NE(why.find("cannot be used"), std::string::npos) << why;
  ASSERT_FALSE(library.Problems().empty());
  // New problems go to the end, so back() is the one from this Find.
  const DataError& e = library.Problems().back();
  EXPECT_NE(e.file.find("Malformed.json"), std::string::npos);
  EXPECT_NE(e.reason.find("malformed JSON at line 3"), std::string::npos) << e.reason;

  EXPECT_EQ(library.Find("Broken/NotAnObject", &why), nullptr);
  EXPECT_NE(library.Problems().back().reason.find("a template is a JSON object"), std::string::npos);
  EXPECT_EQ(library.Find("Nowhere", &why), nullptr);
  // A name without a file gets a message of its own, different from that of a file that cannot be
  // used.
  EXPECT_EQ(why, "no template \"Nowhere\"");

  LogCapture log;
  EXPECT_EQ(Instantiate("Nowhere"), nullptr);
  EXPECT_TRUE(log.Contains("no template \"Nowhere\""));
}

TEST_F(TemplateTest, AnEntryWithTheOldKindKeyIsLeftOutAndToldTheFix) {
  Object* o = nullptr;
  // The old key on purpose (component_key: keep).
  auto found = Problems(R"({"components": [{"type": "Lamp", "brightness": 2}, {"component": "Gadget"}]})", &o);
  // "Lamp" is a real component, so the report points at the key and gives the new spelling. With
  // "Teapot", in the cases above, it points at the whole entry.
  ASSERT_EQ(found.size(), 1u) << Describe(found);
  EXPECT_EQ(found[0].path, "/components/0/type");
  EXPECT_NE(found[0].reason.find("use \"component\": \"Lamp\""), std::string::npos) << found[0].reason;
  EXPECT_EQ(o->GetComponent<Lamp>(), nullptr) << "its \"type\" could be a field, so it is not guessed at";
  EXPECT_NE(o->GetComponent<Gadget>(), nullptr);
}

TEST_F(TemplateTest, AProblemIsLoggedOnceHoweverOftenItIsBuilt) {
  library.Add("Chipped", Json::parse(R"({"components": [{"component": "Lamp", "glare": 1}]})"), "chipped.json");
  LogCapture log;
  for (int i = 0; i < 3; ++i) Instantiate("Chipped");
  EXPECT_EQ(log.Count("unknown field \"glare\""), 1u);
}

TEST_F(TemplateTest, KnowsItsTemplatesByPath) {
  // Names are paths below the template directory, without the extension. A file that cannot be
  // parsed is listed as well.
  auto names = library.Names();
  for (const char* n : {"Gadget", "Lamp", "Loop/A", "Broken/Malformed"})
    EXPECT_NE(std::find(names.begin(), names.end(), n), names.end()) << n;
  EXPECT_TRUE(library.Exists("Loop/B"));
  EXPECT_FALSE(library.Exists("Loop"));
  // Judged from the text alone, without a library; "../templates/Lamp" is refused though it would
  // lead to a real file.
  for (const char* bad : {"", "/Lamp", "Loop/", "Loop//A", "../templates/Lamp", "Loop/./A", "Loop\\A"})
    EXPECT_FALSE(TemplateLibrary::IsValidName(bad)) << bad;
}

}  // namespace

namespace {

TEST_F(TemplateTest, ACheckFindsProblemsWithoutRunningAnyHook) {
  EXPECT_TRUE(CheckTemplate(Get("Post")).empty());
  EXPECT_TRUE(Witness::Log().empty());
  // Unlike the one in Post, this Witness is not on an inactive object, so an OnCreate that ran
  // would be logged.
  library.Add("Chipped", Json::parse(R"({"components": [{"component": "Witness", "tag": 3}]})"), "chipped.json");
  auto found = CheckTemplate(*library.Find("Chipped"));
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].path, "/components/0/tag");
  EXPECT_TRUE(Witness::Log().empty());
  EXPECT_TRUE(rt.scene().objects().empty());
}

}  // namespace

namespace {

TEST_F(TemplateTest, AbsurdlyDeepTreesAreCutInsteadOfExhaustingTheStack) {
  Json root = Json::object();
  Json* at = &root;
  // Each step puts one child in the current object and moves into it, giving 5001 nested objects
  // with the root. The array is complete before its element's address is taken, so the pointer
  // stays valid.
  for (int i = 0; i < 5000; ++i) {
    (*at)["children"] = Json::array({Json::object()});
    at = &(*at)["children"][0];
  }
  std::vector<DataError> found;
  Object* o = Instantiate(library.Add("Deep", std::move(root), "deep.json"), nullptr, &found);
  ASSERT_NE(o, nullptr);
  // The cut is reported once, not once for each level below it.
  ASSERT_EQ(found.size(), 1u) << Describe(found);
  EXPECT_NE(found[0].reason.find("nested more than"), std::string::npos);
  // With one child per level the number of objects equals the depth, so the tree is built right up
  // to the limit.
  EXPECT_EQ(rt.scene().objects().size(), static_cast<size_t>(InstanceBuilder::kMaxDepth));
}

}  // namespace
