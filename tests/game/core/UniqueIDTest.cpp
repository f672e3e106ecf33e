/*
 * Checks how a UniqueID gets its uid, how its object is registered under that uid, and how hiding
 * and custom values reach the save. The fixture holds a runtime and a new game, and Placed makes
 * objects whose fields are written before creation finishes, as a scene load would. Where the
 * opposite order matters, a test writes the uid after AddComponent instead. Results are read back
 * from both ends: the static HasID and GetByID for the registry, and PlayerData for what was
 * saved.
 */
#include "game/core/UniqueID.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/assets/Instantiate.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/core/PlayerData.h"

namespace tw {
namespace {

using engine::Object;

// Counts the frames its object ran, to see whether a hidden object ever ran one.
class FrameCounter : public engine::Component {
 public:
  int frames = 0;
  void OnFrame() override { ++frames; }
};

// Members are built in declaration order, so the runtime exists before NewGame runs. gtest builds
// a new fixture per test, which gives each test its own runtime and save.
struct UniqueIDTest : ::testing::Test {
  engine::Runtime rt;
  PlayerData* pdata = PlayerData::NewGame("uid_test");

  // The batch closes when the function returns, so the caller receives a component whose creation
  // has already seen both fields. Tests can therefore ask the registry straight away, without
  // running a frame.
  UniqueID& Placed(const std::string& name, const std::string& uid, const std::string& prefix = "") {
    Object& o = rt.CreateObject(name);
    engine::Runtime::CreationBatch batch(rt);  // fields are set before OnCreate, as a scene does
    auto& id = o.AddComponent<UniqueID>();
    id.unique_id = uid;
    id.uid_prefix = prefix;
    return id;
  }
  // An empty string passes too, so callers check the length as well.
  static bool InAlphabet(const std::string& s) {
    return s.find_first_not_of(UniqueID::kAlphabet) == std::string::npos;
  }
};

TEST_F(UniqueIDTest, GeneratedUidsHaveElevenToSixteenAlphabetCharacters) {
  std::set<size_t> lengths;
  // The upper bound is exclusive: 11 and 17 give lengths 11 to 16. The many draws are there so
  // that all six lengths turn up in the set; a range that stopped at 15 would fail the comparison
  // below.
  for (int i = 0; i < 3000; ++i) {
    const std::string uid = UniqueID::GenerateUniqueID(11, 17);
    ASSERT_GE(uid.size(), 11u) << uid;
    ASSERT_LE(uid.size(), 16u) << uid;
    ASSERT_TRUE(InAlphabet(uid)) << uid;
    lengths.insert(uid.size());
  }
  EXPECT_EQ(lengths, (std::set<size_t>{11, 12, 13, 14, 15, 16}));
  EXPECT_EQ(std::string(UniqueID::kAlphabet).size(), 62u);
}

TEST_F(UniqueIDTest, GenerateUIDPutsThePrefixFirst) {
  UniqueID& id = Placed("chest", "", "chest_");
  EXPECT_FALSE(id.HasUID());
  id.GenerateUID();
  ASSERT_TRUE(id.HasUID());
  // rfind with position 0 can match at the very start and nowhere else, so this is a "starts with"
  // check.
  ASSERT_EQ(id.unique_id.rfind("chest_", 0), 0u) << id.unique_id;
  // The prefix is six characters long and does not count towards the random length: a whole uid
  // here has 17 to 22 characters.
  const std::string tail = id.unique_id.substr(6);
  EXPECT_GE(tail.size(), 11u);
  EXPECT_LE(tail.size(), 16u);
  EXPECT_TRUE(InAlphabet(tail));
}

TEST_F(UniqueIDTest, GenerateAllKeepsTheFirstHolderAndRenamesLaterDuplicatesAndBlanks) {
  UniqueID& first = Placed("a", "Tree00000001");
  UniqueID& twin = Placed("b", "Tree00000001", "rock_");
  UniqueID& blank = Placed("c", "");
  UniqueID& other = Placed("d", "Well00000002");
  // List order decides who keeps a shared uid: first comes before twin, so twin is renamed. Null
  // entries are skipped.
  UniqueID::GenerateAll({&first, &twin, nullptr, &blank, &other});

  EXPECT_EQ(first.unique_id, "Tree00000001");
  EXPECT_EQ(other.unique_id, "Well00000002");
  EXPECT_NE(twin.unique_id, "Tree00000001");
  EXPECT_EQ(twin.unique_id.rfind("rock_", 0), 0u) << twin.unique_id;
  EXPECT_TRUE(blank.HasUID());
  // Four distinct values also prove that the two newly drawn uids differ from each other and from
  // the kept ones.
  std::set<std::string> all{first.unique_id, twin.unique_id, blank.unique_id, other.unique_id};
  EXPECT_EQ(all.size(), 4u);

  UniqueID::ClearAll({&first, nullptr, &twin});
  EXPECT_FALSE(first.HasUID());
  EXPECT_FALSE(twin.HasUID());
  EXPECT_TRUE(other.HasUID());
}

TEST_F(UniqueIDTest, OnlyObjectsWithTheirUidAtCreationAreRegistered) {
  UniqueID& placed = Placed("placed", "PlacedUid0001");
  EXPECT_TRUE(UniqueID::HasID("PlacedUid0001"));
  EXPECT_EQ(UniqueID::GetByID("PlacedUid0001"), &placed.object());

  // A spawner writes the uid right after creating the object.
  Object& spawned = rt.CreateObject("spawned");
  // No batch is open here, so the component is created with a blank uid before the assignment
  // runs. Writing the field later does not register it.
  spawned.AddComponent<UniqueID>().unique_id = "SpawnedUid001";
  EXPECT_FALSE(UniqueID::HasID("SpawnedUid001"));
  EXPECT_EQ(UniqueID::GetByID("SpawnedUid001"), nullptr);
  // A blank uid is no key, although an object was just created with one.
  EXPECT_EQ(UniqueID::GetByID(""), nullptr);

  rt.Destroy(placed.object());
  // The frame lets the destruction finish before the registry is asked again.
  rt.Frame(0.02f);
  EXPECT_FALSE(UniqueID::HasID("PlacedUid0001"));
}

TEST_F(UniqueIDTest, ALaterObjectWithTheSameUidStaysFoundWhenTheEarlierOneGoes) {
  UniqueID& earlier = Placed("earlier", "SharedUid0001");
  UniqueID& later = Placed("later", "SharedUid0001");
  EXPECT_EQ(UniqueID::GetByID("SharedUid0001"), &later.object());
  // The later object has taken over the entry, so the earlier one's removal must not erase by uid
  // alone, or the survivor could no longer be found.
  rt.Destroy(earlier.object());
  rt.Frame(0.02f);
  EXPECT_EQ(UniqueID::GetByID("SharedUid0001"), &later.object());
}

TEST_F(UniqueIDTest, AHiddenObjectNeverRunsAFrameAndShowKeepsAHiddenStateOfZero) {
  // Written before the object exists, because the hidden state is applied as the object starts up.
  pdata->HideObject("HiddenUid0001");
  Object& o = rt.CreateObject("bush");
  FrameCounter* counter = nullptr;
  {
    engine::Runtime::CreationBatch batch(rt);
    o.AddComponent<UniqueID>().unique_id = "HiddenUid0001";
    counter = &o.AddComponent<FrameCounter>();
  }
  rt.Frame(0.02f);
  rt.Frame(0.02f);
  EXPECT_FALSE(o.IsActiveSelf());
  EXPECT_EQ(counter->frames, 0);

  o.GetComponent<UniqueID>()->Show();
  EXPECT_TRUE(o.IsActiveSelf());
  EXPECT_FALSE(pdata->IsObjectHidden("HiddenUid0001"));
  // Showing leaves an entry of 0 instead of erasing it, so "shown" can be told from "never
  // touched".
  EXPECT_TRUE(pdata->HasHiddenState("HiddenUid0001"));
  ASSERT_NE(pdata->hidden_objects.get("HiddenUid0001"), nullptr);
  EXPECT_EQ(*pdata->hidden_objects.get("HiddenUid0001"), 0);
  rt.Frame(0.02f);
  // Exactly one: the two frames spent hidden are not made up for.
  EXPECT_EQ(counter->frames, 1);

  o.GetComponent<UniqueID>()->Hide();
  EXPECT_FALSE(o.IsActiveSelf());
  EXPECT_TRUE(pdata->IsObjectHidden("HiddenUid0001"));
}

TEST_F(UniqueIDTest, AnObjectShownInTheSaveStaysActive) {
  pdata->HideObject("ShownUid00001");
  // The entry now exists with the value 0, so start-up has to look at the value and not at the
  // mere presence of the key.
  pdata->ShowObject("ShownUid00001");
  UniqueID& id = Placed("gate", "ShownUid00001");
  rt.Frame(0.02f);
  EXPECT_TRUE(id.object().IsActiveSelf());
}

TEST_F(UniqueIDTest, CustomValuesGoUnderTheBareUidAndNeedOne) {
  UniqueID& id = Placed("soil", "SoilUid000001");
  EXPECT_FALSE(id.HasValue());
  EXPECT_EQ(id.GetValue(), 0);
  id.SetValue(7);
  EXPECT_TRUE(id.HasValue());
  EXPECT_EQ(id.GetValue(), 7);
  EXPECT_EQ(pdata->GetCustomValue("SoilUid000001"), 7);

  UniqueID& none = Placed("nameless", "");
  // Without a uid the write is dropped; otherwise unnamed objects would share one value.
  none.SetValue(3);
  EXPECT_FALSE(none.HasValue());
  EXPECT_FALSE(pdata->HasCustomValue(""));
}

TEST_F(UniqueIDTest, WithoutSaveDataTheObjectStillHidesAndValuesReadZero) {
  // From here on the checks go through the component, and the fixture's pdata is left alone.
  PlayerData::Unload();
  UniqueID& id = Placed("lamp", "LampUid000001");
  id.Hide();
  EXPECT_FALSE(id.object().IsActiveSelf());
  id.Show();
  EXPECT_TRUE(id.object().IsActiveSelf());
  id.SetValue(4);
  EXPECT_FALSE(id.HasValue());
  EXPECT_EQ(id.GetValue(), 0);
}

TEST_F(UniqueIDTest, AMissingUidIsReportedOnlyInTheFirstTenthOfASecond) {
  engine::LogCapture log;
  Placed("Old Fence", "");
  Placed("Barn", "BarnUid000001");
  rt.Frame(0.02f);
  const std::string expected = "UID is empty on Old Fence. Make sure to generate UIDs with Tillwork->Generate UID";
  EXPECT_EQ(log.Count(expected), 1u);
  EXPECT_EQ(log.Count("UID is empty"), 1u);

  // One frame has already run, so five more of 0.02 s bring the clock to about 0.12 s, past the
  // window.
  for (int i = 0; i < 5; ++i) rt.Frame(0.02f);
  ASSERT_GE(rt.time.time, UniqueID::kWarnWindow);
  // The earlier warning must go first, or Contains would find that one.
  log.Clear();
  Placed("Late Fence", "");
  rt.Frame(0.02f);
  EXPECT_FALSE(log.Contains("UID is empty"));
}

TEST_F(UniqueIDTest, TemplatesSetBothFields) {
  auto& library = rt.AddService<engine::TemplateLibrary>();
  library.Add("Chest", {{"name", "Chest"},
                        {"components", {{{"component", "UniqueID"}, {"uid_prefix", "chest_"}, {"unique_id", "ChestUid00001"}}}}});
  Object* chest = engine::Instantiate("Chest");
  ASSERT_NE(chest, nullptr);
  const UniqueID* id = chest->GetComponent<UniqueID>();
  ASSERT_NE(id, nullptr);
  EXPECT_EQ(id->uid_prefix, "chest_");
  EXPECT_EQ(id->unique_id, "ChestUid00001");
  // Being registered shows that the template's fields were written before creation finished.
  EXPECT_EQ(UniqueID::GetByID("ChestUid00001"), chest);
}

}  // namespace
}  // namespace tw
