/*
 * Checks how JSON values are read into C++ fields: the conversion of each kind, the path and
 * reason reported for a bad value, and the limits on numbers. The small types here list their
 * fields in a static Describe template, which the reading code relies on. Component tests go
 * through FieldFixture::Read, while the range test calls FieldCodec<Pond> directly. Both use the
 * fixture's ReadContext, which adds problems to the shared errors vector, so a loop over cases
 * must clear it first.
 */
#include <gtest/gtest.h>

#include "engine/assets/Field.h"
#include "engine/core/Runtime.h"

using namespace tw::engine;

namespace {

// The values leave gaps so that a name read as its position would show: "Sleepy" must give 10, not
// 2.
enum class Mood { Calm = 0, Angry = 5, Sleepy = 10 };
TW_ENUM(Mood, Calm, Angry, Sleepy)

struct Loot {
  std::string item;
  int amount = 1;
  template <class F>
  static void Describe(F& f) {
    f.Field("item", &Loot::item).Field("amount", &Loot::amount);
  }
};

// Numbers with a physical meaning, each held to its sane range.
struct Pond {
  float depth = 1.0f;
  int fish = 3;
  glm::vec3 corner{0.0f};
  std::vector<float> reeds;
  template <class F>
  static void Describe(F& f) {
    // For a vector the range holds for each number in it: the corner [0, 6, 0] is refused because
    // of its 6.
    f.Field("depth", &Pond::depth, {0.1, 10})
        .Field("fish", &Pond::fish, {0, 100})
        .Field("corner", &Pond::corner, {-5, 5})
        .Field("reeds", &Pond::reeds, {0, 2});
  }
};

// Two asset types let a test name an asset that exists but has the wrong type.
struct Stone : Asset {};
struct Herb : Asset {};

class Walker : public Component {
 public:
  bool brave = false;
  int steps = 0;
  float speed = 1.0f;
  std::string title;
  Mood mood = Mood::Calm;
  glm::vec3 offset{0.0f};
  // glm takes w first, so this is the identity rotation.
  glm::quat facing{1, 0, 0, 0};
  Color tint;
  LayerMask mask;
  std::vector<int> path;
  std::vector<Loot> loot;
  Stone* stone = nullptr;
  template <class F>
  static void Describe(F& f) {
    f.Field("brave", &Walker::brave)
        .Field("steps", &Walker::steps)
        .Field("speed", &Walker::speed)
        .Field("title", &Walker::title)
        .Field("mood", &Walker::mood)
        .Field("offset", &Walker::offset)
        .Field("facing", &Walker::facing)
        .Field("tint", &Walker::tint)
        .Field("mask", &Walker::mask)
        .Field("path", &Walker::path)
        .Field("loot", &Walker::loot)
        .Field("stone", &Walker::stone);
  }
};

class Runner : public Walker {
 public:
  float sprint = 2.0f;
  template <class F>
  static void Describe(F& f) {
    // Adds the inherited fields to the same list; without it "steps" would be an unknown field of
    // a Runner.
    Walker::Describe(f);
    f.Field("sprint", &Runner::sprint);
  }
};

}  // namespace

TW_REGISTER_COMPONENT(Walker, 0)
TW_REGISTER_COMPONENT(Runner, 0)
TW_REGISTER_ASSET(Stone)
TW_REGISTER_ASSET(Herb)

namespace {

struct FieldFixture : ::testing::Test {
  Runtime rt;
  std::vector<DataError> errors;
  ReadContext ctx;
  Stone granite;
  Herb mint;
  FieldFixture() {
    ctx.file = "walker.json";
    ctx.errors = &errors;
    granite.name = "granite";
    granite.asset_type = AssetRegistry::Find("Stone");
    mint.name = "mint";
    mint.asset_type = AssetRegistry::Find("Herb");
    // Looks up by name alone and ignores the type, so "mint" is found for a Stone field and the
    // reader has to refuse it.
    ctx.find_asset = [this](const std::string& n) -> Asset* {
      if (n == "granite") return &granite;
      if (n == "mint") return &mint;
      return nullptr;
    };
  }
  bool Read(Component& c, const char* json) {
    // The component's own type supplies both the field list and the object pointer that goes with
    // it, so one helper serves Walker and Runner.
    const ComponentType* t = c.type();
    return ReadFields(Json::parse(json), t->self(&c), t->fields, ctx);
  }
};

TEST_F(FieldFixture, ReadsEveryFieldType) {
  auto& r = rt.CreateObject().AddComponent<Runner>();
  ASSERT_TRUE(Read(r, R"({"brave": true, "steps": 7, "speed": 2.5, "title": "hi", "mood": "Sleepy",
      "offset": [1, 2, 3], "facing": [0, 90, 0], "tint": "#FF000080", "mask": [0, 3], "path": [4, 5],
      "loot": [{"item": "seed", "amount": 3}], "stone": "granite", "sprint": 4})"))
      << (errors.empty() ? "" : errors[0].ToString());
  EXPECT_TRUE(r.brave);
  EXPECT_EQ(r.steps, 7);
  EXPECT_FLOAT_EQ(r.speed, 2.5f);
  EXPECT_EQ(r.title, "hi");
  EXPECT_EQ(r.mood, Mood::Sleepy);
  EXPECT_EQ(r.offset, glm::vec3(1, 2, 3));
  // A quarter turn about y carries the forward axis z onto x.
  EXPECT_NEAR((r.facing * glm::vec3(0, 0, 1)).x, 1.0f, 1e-5f);
  // The last two hex digits are alpha: 0x80 is 128.
  EXPECT_NEAR(r.tint.a, 128.0f / 255.0f, 1e-6f);
  // Layers 0 and 3 set the bits worth 1 and 8.
  EXPECT_EQ(r.mask.bits, 0b1001u);
  EXPECT_EQ(r.path, (std::vector<int>{4, 5}));
  ASSERT_EQ(r.loot.size(), 1u);
  EXPECT_EQ(r.loot[0].amount, 3);
  EXPECT_EQ(r.stone, &granite);
  EXPECT_FLOAT_EQ(r.sprint, 4.0f);
}

TEST_F(FieldFixture, ReportsEachProblemWithItsPath) {
  auto& w = rt.CreateObject().AddComponent<Walker>();
  struct Case {
    const char* json;
    const char* path;
    const char* reason;
  };
  // Each text holds one mistake. Elements count from 0, so the bad amount in the second loot entry
  // is at /loot/1/amount.
  const Case cases[] = {
      {R"({"steps": "many"})", "/steps", "expected an integer"},
      {R"({"mood": "Happy"})", "/mood", "unknown name \"Happy\""},
      {R"({"colour": 1})", "/colour", "unknown field"},
      {R"({"stone": "basalt"})", "/stone", "names no asset"},
      {R"({"stone": "mint"})", "/stone", "is a Herb, not a Stone"},
      {R"({"loot": [{"item": "a"}, {"amount": "x"}]})", "/loot/1/amount", "expected an integer"},
      {R"({"offset": [1, 2]})", "/offset", "expected a vector of 3"},
      {R"({"mask": [40]})", "/mask", "layers are numbers"},
  };
  for (const auto& c : cases) {
    errors.clear();
    EXPECT_FALSE(Read(w, c.json)) << c.json;
    ASSERT_EQ(errors.size(), 1u) << c.json;
    EXPECT_EQ(errors[0].file, "walker.json");
    EXPECT_EQ(errors[0].path, c.path) << c.json;
    EXPECT_NE(errors[0].reason.find(c.reason), std::string::npos) << errors[0].reason;
  }
  EXPECT_EQ(w.steps, 0) << "a bad value leaves the field as it was";
}

TEST_F(FieldFixture, NumbersOutsideTheirRangeAreReportedAndTheFieldKeepsItsValue) {
  struct Case {
    const char* json;
    const char* path;
    const char* reason;
  };
  // 2000000000 still fits a 32-bit int, so it is the range that must refuse it, not an overflow.
  const Case cases[] = {
      {R"({"depth": 0.0001})", "/depth", "0.0001 is out of range: from 0.1 to 10"},
      {R"({"depth": 1e30})", "/depth", "is out of range"},
      {R"({"fish": -1})", "/fish", "-1 is out of range: from 0 to 100"},
      {R"({"fish": 2000000000})", "/fish", "2000000000 is out of range"},
      {R"({"corner": [0, 6, 0]})", "/corner", "6 is out of range: from -5 to 5"},
      {R"({"reeds": [1, 2, 3]})", "/reeds", "3 is out of range: from 0 to 2"},
  };
  for (const auto& c : cases) {
    errors.clear();
    // A fresh Pond each time, so a value let through in one case cannot affect the next.
    Pond pond;
    FieldCodec<Pond>::Read(Json::parse(c.json), pond, ctx);
    ASSERT_EQ(errors.size(), 1u) << c.json;
    EXPECT_EQ(errors[0].path, c.path) << c.json;
    EXPECT_NE(errors[0].reason.find(c.reason), std::string::npos) << errors[0].reason;
    EXPECT_EQ(pond.depth, 1.0f);
    EXPECT_EQ(pond.fish, 3);
    EXPECT_EQ(pond.corner, glm::vec3(0.0f));
    // One bad element refuses the whole list: the valid 1 and 2 are not kept.
    EXPECT_TRUE(pond.reeds.empty());
  }
  // The last case above left its error in the list.
  errors.clear();
  Pond pond;
  FieldCodec<Pond>::Read(Json::parse(R"({"depth": 10, "fish": 0, "corner": [-5, 5, 0], "reeds": [0, 2]})"), pond, ctx);
  EXPECT_TRUE(errors.empty()) << "the ends are in the range";
  EXPECT_EQ(pond.depth, 10.0f);
  EXPECT_EQ(pond.reeds, (std::vector<float>{0, 2}));
}

}  // namespace
