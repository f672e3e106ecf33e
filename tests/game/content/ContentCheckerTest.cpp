#include <gtest/gtest.h>

#include <sstream>

#include "engine/assets/DataPaths.h"
#include "engine/core/Log.h"
#include "game/content/ContentChecker.h"
#include "game/content/ContentLibrary.h"
#include "game/content/ItemData.h"
#include "BuildPaths.h"

namespace tw {
namespace {

const std::string kBroken = std::string(TW_FIXTURES_DIR) + "/content_broken";

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Each broken file of the fixture shows one kind of problem.
TEST(ContentChecker, ReportsEachProblemWithFileAndField) {
  struct Expected {
    const char* file;
    const char* path;
    const char* reason;
  };
  const Expected expected[] = {
      {"Items/malformed.json", "", "malformed JSON at line 3"},
      {"Items/no_kind.json", "/kind", "missing \"kind\""},
      {"Items/unknown_kind.json", "/kind", "unknown kind \"Gadget\""},
      {"Items/abstract_kind.json", "/kind", "abstract kind"},
      {"Items/unknown_field.json", "/colour", "unknown field \"colour\""},
      {"Items/wrong_type.json", "/inventory_max", "expected an integer, got a string"},
      {"Items/out_of_range.json", "/inventory_max", "0 is out of range: from 1 to 9999"},
      {"Items/unknown_enum.json", "/equip_slot", "unknown name \"Tail\""},
      {"Items/dangling_ref.json", "/craft_items/1", "\"unobtainium\" names no asset"},
      {"Items/wrong_kind_ref.json", "/container_data", "\"food\" is a GroupData"},
      {"Items/rock_again.json", "/id", "id \"rock\" is already used by the ItemData"},
      {"Items/wall_kit.json", "/id", "id \"wall\" is already used by the ConstructionData"},
      {"Items/no_id.json", "/id", "missing id"},
      {"Items/Sub/food.json", "", "another asset is already named \"food\""},
      {"Misc/stray.json", "/kind", "outside the \"Items\" folder is never loaded"},
  };
  std::vector<engine::DataError> problems = ContentChecker::Check(kBroken);
  for (const auto& e : expected) {
    int found = 0;
    for (const auto& p : problems)
      if (EndsWith(p.file, std::string("content/") + e.file) && p.path == e.path &&
          p.reason.find(e.reason) != std::string::npos)
        ++found;
    EXPECT_EQ(found, 1) << e.file << " " << e.path << " " << e.reason;
  }
  // Nothing else: the good files and the asset that names a broken one are clean.
  EXPECT_EQ(problems.size(), std::size(expected));
  for (const auto& p : problems) EXPECT_EQ(p.file.find("needs_broken"), std::string::npos) << p.ToString();
}

TEST(ContentChecker, PrintsOneLinePerProblemAndFailsOnAny) {
  std::ostringstream out, err;
  EXPECT_EQ(ContentChecker::Run(kBroken, out, err), 1);
  std::string text = out.str();
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), static_cast<long>(ContentChecker::Check(kBroken).size()));
  EXPECT_NE(text.find("content/Items/wrong_type.json: /inventory_max: expected an integer"), std::string::npos);
  EXPECT_NE(err.str().find("15 problems"), std::string::npos);
}

// A plant must be makeable at each stage and from its main template: each broken plant of the
// fixture shows one way it is not; the sound one builds its stages from a variant.
TEST(ContentChecker, ReportsPlantsWhoseTemplatesCannotBeMade) {
  struct Expected {
    const char* file;
    const char* path;
    const char* reason;
  };
  const Expected expected[] = {
      {"Plants/no_main.json", "/plant_prefab", "missing"},
      {"Plants/gap.json", "/growth_stage_prefabs/1", "no template: the plant cannot grow into stage 1"},
      {"Plants/rock_stage.json", "/growth_stage_prefabs/1", "template \"Plants/Rock\" has no Plant and Buildable"},
      {"Plants/unknown_stage.json", "/growth_stage_prefabs/1", "no template \"Plants/Nope\""},
  };
  std::vector<engine::DataError> problems = ContentChecker::Check(std::string(TW_FIXTURES_DIR) + "/content_plants");
  for (const auto& e : expected) {
    int found = 0;
    for (const auto& p : problems)
      if (EndsWith(p.file, std::string("content/") + e.file) && p.path == e.path &&
          p.reason.find(e.reason) != std::string::npos)
        ++found;
    EXPECT_EQ(found, 1) << e.file << " " << e.path << " " << e.reason;
  }
  EXPECT_EQ(problems.size(), std::size(expected));
  for (const auto& p : problems) EXPECT_EQ(p.file.find("sound"), std::string::npos) << p.ToString();
}

TEST(ContentChecker, MissingFolderIsAProblem) {
  std::ostringstream out, err;
  EXPECT_EQ(ContentChecker::Run(std::string(TW_FIXTURES_DIR) + "/no_such_data", out, err), 1);
  EXPECT_NE(out.str().find("no such content folder"), std::string::npos);
}

// The game goes on with what is sound: broken assets are left out, the rest load.
TEST(ContentChecker, BrokenAssetsAreSkippedAndTheRestLoad) {
  engine::AssetDatabase db;
  db.LoadFolder(kBroken + "/content");
  ItemData::Load(db, "Items");
  EXPECT_EQ(ItemData::Get("wrong_type"), nullptr);
  EXPECT_EQ(ItemData::Get("unknown_field"), nullptr);
  EXPECT_EQ(ItemData::Get("out_of_range"), nullptr) << "a number out of its range refuses the asset";
  ASSERT_NE(ItemData::Get("stone"), nullptr);
  EXPECT_EQ(ItemData::Get("stone")->groups.size(), 1u);
  // Refers to a broken asset: still usable, and the pointer stays valid.
  const ItemData* needs = ItemData::Get("needs_broken");
  ASSERT_NE(needs, nullptr);
  ASSERT_EQ(needs->craft_items.size(), 1u);
  EXPECT_EQ(needs->craft_items[0]->name, "wrong_type");
  // Two items under one id: the first by path keeps it.
  ASSERT_NE(ItemData::Get("rock"), nullptr);
  EXPECT_EQ(ItemData::Get("rock")->name, "rock");
  ItemData::ClearCatalogue();
}

}  // namespace
}  // namespace tw

namespace tw {
namespace {

const std::string kMedia = std::string(TW_FIXTURES_DIR) + "/content_media";

// The media named by content are those of the data folder checked: its own icon and sound are
// fine, an icon only the bundled data has is missing, files of nothing or of junk do not decode,
// and no path reaches out of the media folder.
TEST(ContentChecker, ChecksTheMediaOfTheFolderItIsGiven) {
  struct Expected {
    const char* file;
    const char* path;
    const char* reason;
  };
  const Expected expected[] = {
      {"Items/bundled.json", "/icon", "cannot use media \"icons/apple.png\""},
      {"Items/empty.json", "/icon", "icons/empty.png: the file is empty"},
      {"Items/junk.json", "/icon", "cannot decode image"},
      {"Items/escape.json", "/icon", "media path \"../content/Items/own.json\" leaves the media folder"},
      {"Items/absolute.json", "/icon", "is outside the media folder"},
      {"Items/silent.json", "/craft_sound", "cannot use media \"sounds/empty.ogg\": the file is empty"},
      {"Items/noise.json", "/craft_sound", "cannot use media \"sounds/junk.wav\""},
  };
  const std::vector<engine::DataError> problems = ContentChecker::Check(kMedia);
  for (const auto& e : expected) {
    int found = 0;
    for (const auto& p : problems)
      if (EndsWith(p.file, std::string("content/") + e.file) && p.path == e.path &&
          p.reason.find(e.reason) != std::string::npos)
        ++found;
    EXPECT_EQ(found, 1) << e.file << " " << e.path << " " << e.reason;
  }
  EXPECT_EQ(problems.size(), std::size(expected));
  for (const auto& p : problems) EXPECT_EQ(p.file.find("own.json"), std::string::npos) << p.ToString();
  EXPECT_EQ(engine::DataPaths::Root(), std::filesystem::path(TW_DATA_DIR)) << "the check leaves the media as it found them";
}

// The game logs a broken file of media once, however often the content is asked for.
TEST(ContentChecker, ABrokenMediaFileIsLoggedOnceAtLoad) {
  ContentLibrary::SetDataDir(kMedia);
  engine::DataPaths::SetRoot(kMedia);
  engine::LogCapture log;
  ContentLibrary::Get();
  ContentLibrary::Get();
  EXPECT_EQ(log.Count("empty.png"), 1u);
  EXPECT_EQ(log.Count("sounds/junk.wav"), 1u);
  EXPECT_TRUE(ContentLibrary::Get().Find("own")) << "the sound assets load";
  EXPECT_FALSE(ContentLibrary::Get().Find("empty")) << "an asset with a broken icon is left out";
  engine::DataPaths::SetRoot({});
  ContentLibrary::SetDataDir(TW_DATA_DIR);
}

}  // namespace
}  // namespace tw
