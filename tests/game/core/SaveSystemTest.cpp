/*
 * Runs saving and loading against real files in a temporary folder. A record is serialised,
 * written to a temporary file and renamed into place, with the former save kept as a backup;
 * loading falls back to that backup and repairs bad values. Many tests install a writer that fails
 * or interrupts one step, or damage files by hand, and then look at the files, the log and the
 * record read back. The folder, the writer and the current record are static state, which the
 * fixture sets up and takes down around each test.
 */
#include "game/core/SaveSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <limits>

#include <functional>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/platform/FileLock.h"
#include "engine/platform/Prefs.h"
#include "game/core/FixLog.h"
#include "game/core/PlayerData.h"
#include "game/core/SaveFileWriter.h"
#include "game/core/SaveFiles.h"
#include "game/core/SaveSchemas.h"
#include "tests/game/core/RandomSave.h"
#include "tests/game/core/TestContent.h"

namespace tw {
namespace {

namespace fs = std::filesystem;
using engine::LogCapture;

// A fresh data folder and preference file per test.
class SaveFolder : public ::testing::Test {
 protected:
  // Process id and counter together keep the folders apart, both between tests of one run and
  // between runs going on at the same time.
  void SetUp() override {
    static int counter = 0;
    dir = fs::temp_directory_path() / ("tw_saves_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    // A folder of the same name can be left from an earlier process that had the same id and was
    // cut off.
    fs::remove_all(dir);
    fs::create_directories(dir);
    SaveSystem::Open(dir, dir / "prefs.json");
    PlayerData::Unload();
  }
  // The folder goes last, after the save system is closed. The writer is reset because tests
  // install writers that live on their own stack.
  void TearDown() override {
    PlayerData::Unload();
    SaveSystem::SetWriter(nullptr);
    SaveSystem::Close();
    fs::remove_all(dir);
  }

  // Goes around the save system, without lock, backup or temporary file. The stream is a temporary
  // object, so the bytes are flushed and the file is closed when the statement ends.
  void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // Files of the folder that are neither a save, a backup nor the preferences.
  std::vector<std::string> Leftovers() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
      const std::string name = entry.path().filename().string();
      // Lock files, temporary files and files set aside as damaged all count as leftovers, so an
      // empty list also proves that nothing was judged damaged.
      if (!name.ends_with(".farming") && !name.ends_with(".farming.bak") && name != "prefs.json") names.push_back(name);
    }
    // A directory is listed in no particular order, so the names are sorted before they are
    // compared.
    std::sort(names.begin(), names.end());
    return names;
  }

  // The day marks which save a file holds: tests write Record(1), Record(2) and so on, and later
  // read the day to tell them apart.
  static PlayerData Record(int day) {
    PlayerData d("slot");
    d.day = day;
    d.day_time = 7.25f;
    d.unique_ids.insert_or_assign("tree_hp", day);
    return d;
  }

  // Holds the saves and also the preferences file, which is why tests that count entries expect no
  // preferences to have been written.
  fs::path dir;
};

// The seeds are fixed, so a failure can be repeated from the seed it prints. All of them use one
// slot, so from the second on each save also replaces an older one.
TEST_F(SaveFolder, RandomRecordsReadBackEqual) {
  for (uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
    const PlayerData saved = test::RandomPlayerData(seed);
    SaveSystem::SaveFile("slot", saved);
    std::unique_ptr<PlayerData> loaded = SaveSystem::LoadFile("slot");
    ASSERT_NE(loaded, nullptr) << "seed " << seed;
    EXPECT_TRUE(*loaded == saved) << "seed " << seed;
  }
}

// Goes through PlayerData instead of calling the save system directly, which shows that opening
// the folder also installed the files behind PlayerData.
TEST_F(SaveFolder, TheSaveDataSavesLoadsAndDeletesThroughTheFiles) {
  ASSERT_NE(SaveFiles::Get(), nullptr);
  PlayerData* pd = PlayerData::NewGame("farm1");
  pd->day = 12;
  pd->inventories.try_emplace("chest", InventoryType::Storage, "chest");
  pd->Save();
  // Copied after Save, because saving stamps the version and the time, and before Unload, which
  // ends the life of the record behind pd.
  const PlayerData saved = *pd;
  EXPECT_TRUE(fs::is_regular_file(dir / "farm1.farming"));
  EXPECT_EQ(SaveSystem::GetLastSave(), "farm1");
  // A second Prefs object reads the file from disk, so a value still waiting in memory would not
  // be found.
  EXPECT_EQ(engine::Prefs(dir / "prefs.json").GetString("last_save_farming"), "farm1") << "written at once";

  PlayerData::Unload();
  PlayerData* loaded = PlayerData::LoadLast();
  ASSERT_NE(loaded, nullptr);
  EXPECT_TRUE(*loaded == saved);

  loaded->Save();  // a second save keeps the first as the backup
  EXPECT_TRUE(fs::is_regular_file(dir / "farm1.farming.bak"));
  PlayerData::Delete("farm1");
  EXPECT_FALSE(fs::exists(dir / "farm1.farming"));
  EXPECT_FALSE(fs::exists(dir / "farm1.farming.bak")) << "the backup goes with its save";
  // This would still be true if the backup were left, since a lone backup counts as an existing
  // save.
  EXPECT_FALSE(SaveSystem::DoesFileExist("farm1"));
}

// Needs no fixture, as the check looks at the name alone and not at the folder.
TEST(SaveNames, IsValidFilename) {
  struct Case {
    std::string name;
    bool valid;
  };
  // The length is limited to 100 bytes: 100 letters pass and 101 fail. The string with a zero byte
  // is given its length of 8, since a plain literal would end at the zero after three letters.
  const Case cases[] = {
      {"player", true},
      {"slot 2", true},
      {"ferme_été", true},  // UTF-8
      {std::string(100, 'a'), true},
      {"", false},
      {"   ", false},
      {"\t", false},
      {"player.farming", false},
      {"a.b", false},
      {"..", false},
      {"../player", false},
      {"dir/name", false},
      {"/etc/passwd", false},
      {"dir\\name", false},
      {"line\nbreak", false},
      {std::string("nul\0byte", 8), false},
      {"del\x7f", false},
      {std::string(101, 'a'), false},
      {"bad\xff", false},       // not UTF-8
      {"\xc0\xaf", false},      // an overlong "/"
      {"cut\xe2\x82", false},   // a sequence cut short
  };
  for (const Case& c : cases) EXPECT_EQ(SaveSystem::IsValidFilename(c.name), c.valid) << '"' << c.name << '"';
}

// Only regular files that end in .farming, or in .farming.bak without their main file, count as
// saves, and the part before the ending must not be empty.
TEST_F(SaveFolder, GetAllSaveListsSavesAndSavesLeftOnlyAsBackups) {
  for (const char* file : {"player.farming", "slot2.farming", "slot2.farming.bak", "notes.txt", "old.farming.bak",
                           "half.farming.tmp", "half.farming.tmp-12-0", "lock.farming.lock", "bad.farming.damaged",
                           ".farming", ".farming.bak", "prefs.json"})
    WriteBytes(dir / file, "x");
  // A directory with a save's ending must not be listed.
  fs::create_directories(dir / "folder.farming");
  std::vector<std::string> names = SaveSystem::GetAllSave();
  std::sort(names.begin(), names.end());
  // slot2 has both a save and a backup but appears once; old has only a backup and appears all the
  // same.
  EXPECT_EQ(names, (std::vector<std::string>{"old", "player", "slot2"}));
  EXPECT_TRUE(SaveSystem::DoesFileExist("old"));
  EXPECT_FALSE(SaveSystem::DoesFileExist("half"));

  // A folder that does not exist yet is the state before the first save and gives an empty list,
  // not an error.
  SaveSystem::Open(dir / "not_made_yet", dir / "prefs.json");
  EXPECT_TRUE(SaveSystem::GetAllSave().empty());
}

TEST_F(SaveFolder, LastSaveIsRememberedAcrossRunsAndOnlyForValidNames) {
  EXPECT_EQ(SaveSystem::GetLastSave(), "") << "first run";
  EXPECT_EQ(PlayerData::GetLastSave(), "player");
  SaveSystem::SetLastSave("slot3");
  // Both invalid names have to be ignored, so slot3 remains the last valid one.
  SaveSystem::SetLastSave("../slot4");
  SaveSystem::SetLastSave("bad\xff");
  // Opening again reads the preferences from the file, which shows that the name was written and
  // not just kept in memory.
  SaveSystem::Open(dir, dir / "prefs.json");  // as the next run would
  EXPECT_EQ(SaveSystem::GetLastSave(), "slot3");
}

// A missing save is an ordinary case and an invalid name is simply refused, so neither may fill
// the log.
TEST_F(SaveFolder, MissingAndInvalidNamesReadNothingSilently) {
  LogCapture log;
  EXPECT_EQ(SaveSystem::LoadFile("nothing"), nullptr);
  EXPECT_EQ(SaveSystem::LoadFile("../nothing"), nullptr);
  EXPECT_FALSE(SaveSystem::DoesFileExist("nothing"));
  SaveSystem::DeleteFile("nothing");
  SaveSystem::SaveFile("a.b", Record(1));
  SaveSystem::SaveFile("", Record(1));
  EXPECT_TRUE(log.Lines().empty());
  // Counts the entries of the folder. Zero means that the refused saves left no file behind, not
  // even a lock or a temporary one.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 0);
}

TEST_F(SaveFolder, DeleteRefusesNamesOutsideTheFolder) {
  fs::create_directories(dir / "saves");
  // Moves the save folder one level down, so that "../victim" would point at an existing file if
  // the name were simply joined to the path.
  SaveSystem::Open(dir / "saves", dir / "prefs.json");
  WriteBytes(dir / "victim.farming", "keep me");
  SaveSystem::DeleteFile("../victim");
  EXPECT_TRUE(fs::exists(dir / "victim.farming"));
}

// The bytes are well formed but their root is an inventory, so reading has to check which class it
// finds and not only whether the format can be parsed.
TEST_F(SaveFolder, AFileOfAnotherRecordIsDamage) {
  InventoryData chest(InventoryType::Storage, "chest");
  engine::nrbf::Writer writer;
  const auto bytes = engine::nrbf::Serialize(writer, chest);
  WriteBytes(dir / "slot.farming", std::string(bytes.begin(), bytes.end()));
  LogCapture log;
  EXPECT_EQ(SaveSystem::LoadFile("slot"), nullptr);
  ASSERT_EQ(log.Count("Error Loading Data "), 1u);
  EXPECT_TRUE(log.Contains((dir / "slot.farming").string()));
  // The message names the class that was found, which tells a wrong file from a broken one.
  EXPECT_TRUE(log.Contains("Tillwork.InventoryData")) << log.Lines()[0];
}

TEST_F(SaveFolder, UnreadableFilesAreDamage) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  // The header has its length given as 5, because it begins with a zero byte and would otherwise
  // be an empty string.
  const Case cases[] = {{"empty", ""}, {"text", "not a save at all"}, {"header only", std::string("\0\1\0\0\0", 5)}};
  for (const Case& c : cases) {
    WriteBytes(dir / "slot.farming", c.bytes);
    // Created inside the loop, so each case counts its log lines from zero.
    LogCapture log;
    EXPECT_EQ(SaveSystem::LoadFile("slot"), nullptr) << c.what;
    EXPECT_EQ(log.Count("Error Loading Data "), 1u) << c.what;
  }
  // The file has to go first, because a directory can't be made under a name that is taken.
  fs::remove(dir / "slot.farming");
  fs::create_directories(dir / "slot.farming");
  std::string error;
  // ReadFile takes a path and hands the reason back in a string, whereas LoadFile takes a name and
  // writes the reason to the log.
  EXPECT_EQ(SaveSystem::ReadFile(dir / "slot.farming", error), nullptr);
  EXPECT_TRUE(error.find("not a file") != std::string::npos) << error;
}

// Only one older save is kept. After the days 1, 2 and 3, the save holds 3, the backup holds 2,
// and day 1 is gone.
TEST_F(SaveFolder, EachSaveKeepsThePreviousOneAsBackup) {
  SaveSystem::SaveFile("slot", Record(1));
  EXPECT_FALSE(fs::exists(dir / "slot.farming.bak")) << "nothing to keep yet";
  SaveSystem::SaveFile("slot", Record(2));
  const PlayerData third = Record(3);
  SaveSystem::SaveFile("slot", third);
  std::string error;
  auto backup = SaveSystem::ReadFile(dir / "slot.farming.bak", error);
  ASSERT_NE(backup, nullptr) << error;
  EXPECT_EQ(backup->day, 2);
  EXPECT_EQ(SaveSystem::LoadFile("slot")->day, 3);
  // Compares the file on disk with the record, so it can confirm a save after the fact.
  EXPECT_TRUE(SaveSystem::ReadsBackAs("slot", third));
  EXPECT_EQ(Leftovers(), std::vector<std::string>{}) << "no temporary file, no lock file";
}

// Fails one step of a save, as a full disk or a refused rename would.
class FailingWriter : public SaveFileWriter {
 public:
  // Names the one step that fails; the others go through to the real writer, so each test sees a
  // single cause.
  enum class Step { Write, Sync, Rename, Link };
  explicit FailingWriter(Step step) : step_(step) {}

 protected:
  // The first call reports a short count, which the caller has to answer with another call for the
  // rest. That second call then fails, so the temporary file is half full at that moment.
  ssize_t WriteSome(int fd, const void* data, size_t size) override {
    if (step_ != Step::Write) return SaveFileWriter::WriteSome(fd, data, size);
    // Half the bytes reach the disk, then it is full.
    if (written_ == 0) return written_ = SaveFileWriter::WriteSome(fd, data, size / 2);
    // The save system turns errno into the text of its log line, so each failing step sets the
    // code whose message the tests look for.
    errno = ENOSPC;
    return -1;
  }
  // A refused flush has to count as a failed save, even though all bytes were handed over before.
  int Sync(int fd) override {
    if (step_ != Step::Sync) return SaveFileWriter::Sync(fd);
    errno = EIO;
    return -1;
  }
  // Fails after the temporary file is complete, the last point at which the old save can still be
  // left as it was.
  int Rename(const char* from, const char* to) override {
    if (step_ != Step::Rename) return SaveFileWriter::Rename(from, to);
    errno = EACCES;
    return -1;
  }
  // Differs from the other steps: a refused link is no reason to give up, as the backup can be
  // made by copying.
  int Link(const char* from, const char* to) override {
    if (step_ != Step::Link) return SaveFileWriter::Link(from, to);
    errno = EPERM;
    return -1;
  }

 private:
  Step step_;
  // Doubles as the mark that the first half has been written. It is not reset, so a writer can
  // simulate one full disk and a new one is needed for each case.
  ssize_t written_ = 0;
};

// Each case starts from a save of day 2 with a backup of day 1, and both must be unchanged after
// the third save has failed.
TEST_F(SaveFolder, AFailedWriteLeavesTheLastGoodSave) {
  struct Case {
    const char* what;
    FailingWriter::Step step;
    // The system's own text for the errno that the failing step sets.
    const char* reason;
  };
  const Case cases[] = {{"disk full midway", FailingWriter::Step::Write, "No space left on device"},
                        {"flush refused", FailingWriter::Step::Sync, "Input/output error"},
                        {"rename refused", FailingWriter::Step::Rename, "Permission denied"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The writer of the previous round no longer exists, so the real one has to be back before the
    // slot is deleted and filled again.
    SaveSystem::SetWriter(nullptr);
    SaveSystem::DeleteFile("slot");
    SaveSystem::SaveFile("slot", Record(1));
    SaveSystem::SaveFile("slot", Record(2));
    FailingWriter failing(c.step);
    SaveSystem::SetWriter(&failing);
    LogCapture log;
    const PlayerData third = Record(3);
    EXPECT_FALSE(SaveSystem::SaveFile("slot", third));
    ASSERT_EQ(log.Count("Error Saving Data "), 1u);
    EXPECT_TRUE(log.Contains(c.reason)) << log.Lines()[0];
    // The half-written temporary file has to be removed by the failed save itself.
    EXPECT_EQ(Leftovers(), std::vector<std::string>{});
    std::unique_ptr<PlayerData> loaded = SaveSystem::LoadFile("slot");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->day, 2);
    // The file still holds day 2, so asking for the third record must give false.
    EXPECT_FALSE(SaveSystem::ReadsBackAs("slot", third));
    std::string error;
    EXPECT_EQ(SaveSystem::ReadFile(dir / "slot.farming.bak", error)->day, 1) << "the backup is untouched";
  }
}

// A file can't be renamed over a directory, so this save fails. The next one, under another name,
// shows that no lock or state of the failure lingers.
TEST_F(SaveFolder, AFolderWhereTheSaveBelongsFailsTheSaveAlone) {
  fs::create_directories(dir / "slot.farming");
  LogCapture log;
  EXPECT_FALSE(SaveSystem::SaveFile("slot", Record(1)));
  EXPECT_EQ(log.Count("Error Saving Data "), 1u);
  EXPECT_TRUE(SaveSystem::SaveFile("other", Record(1)));
}

// Some file systems have no hard links. The save then has to succeed with the same result as
// usual: backup day 1, save day 2.
TEST_F(SaveFolder, WithoutHardLinksTheBackupIsACopy) {
  FailingWriter no_links(FailingWriter::Step::Link);
  SaveSystem::SetWriter(&no_links);
  SaveSystem::SaveFile("slot", Record(1));
  SaveSystem::SaveFile("slot", Record(2));
  std::string error;
  auto backup = SaveSystem::ReadFile(dir / "slot.farming.bak", error);
  ASSERT_NE(backup, nullptr) << error;
  EXPECT_EQ(backup->day, 1);
  EXPECT_EQ(SaveSystem::LoadFile("slot")->day, 2);
  EXPECT_EQ(Leftovers(), std::vector<std::string>{});
}

// Follows a damaged file through load and two saves, since the risk lies in the save after the
// load, which would normally turn the current file into the backup.
TEST_F(SaveFolder, ADamagedSaveLoadsItsBackupAndTheNextSaveKeepsIt) {
  SaveSystem::SaveFile("slot", Record(1));
  SaveSystem::SaveFile("slot", Record(2));
  std::string bytes = ReadBytes(dir / "slot.farming");
  // Cutting the file in half leaves a valid beginning, so the damage shows only when the reader
  // runs out of bytes.
  bytes.resize(bytes.size() / 2);
  WriteBytes(dir / "slot.farming", bytes);

  LogCapture log;
  std::unique_ptr<PlayerData> loaded = SaveSystem::LoadFile("slot");
  ASSERT_NE(loaded, nullptr);
  // Day 1 can only come from the backup, as the cut file held day 2.
  EXPECT_EQ(loaded->day, 1);
  ASSERT_EQ(log.Count("Error Loading Data "), 1u);
  EXPECT_TRUE(log.Contains("the file ends early"));
  EXPECT_TRUE(log.Contains("loaded the backup"));

  // The damaged file must not become the backup: until a save reads back, the old one is the
  // only good copy.
  SaveSystem::SaveFile("slot", Record(3));
  std::string error;
  EXPECT_EQ(SaveSystem::ReadFile(dir / "slot.farming.bak", error)->day, 1);
  // The file of day 3 is sound, so from here the usual rule applies again and it becomes the
  // backup.
  SaveSystem::SaveFile("slot", Record(4));
  EXPECT_EQ(SaveSystem::ReadFile(dir / "slot.farming.bak", error)->day, 3);
  EXPECT_EQ(ReadBytes(dir / "slot.farming.damaged"), bytes) << "the damaged file is kept aside, not lost";
}

// The main file went missing (deleted by hand, lost by the file system): the backup is the save.
TEST_F(SaveFolder, ASaveLeftOnlyAsItsBackupLoadsAndIsNeverReplacedByANewGame) {
  SaveSystem::SaveFile("slot", Record(1));
  SaveSystem::SaveFile("slot", Record(2));
  fs::remove(dir / "slot.farming");
  EXPECT_TRUE(SaveSystem::DoesFileExist("slot"));
  EXPECT_EQ(SaveSystem::GetAllSave(), std::vector<std::string>{"slot"});
  bool from_backup = false;
  // ReadSave reports through its flag that the backup was used and leaves the folder as it is,
  // while the load further down puts the backup in place as the save.
  ASSERT_NE(SaveSystem::ReadSave("slot", from_backup), nullptr);
  EXPECT_TRUE(from_backup);
  EXPECT_FALSE(fs::exists(dir / "slot.farming")) << "a tool's read changes nothing";

  LogCapture log;
  PlayerData* loaded = PlayerData::AutoLoad("slot");
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->day, 1) << "the backup, not a new game";
  EXPECT_TRUE(loaded->HasCustomValue("tree_hp"));
  // The log says so once, although the load goes through several layers of functions.
  ASSERT_EQ(log.Count("loaded the backup"), 1u);
  EXPECT_TRUE(log.Contains("missing save slot.farming"));
  // Has to be restored at load time. Otherwise the next save would find no former file and a later
  // one could push out the only copy of the old progress.
  EXPECT_TRUE(fs::is_regular_file(dir / "slot.farming")) << "the backup is the save again";

  // Two saves later the progress is still there, in the save and in the backup.
  loaded->day = 5;
  // The restored file of day 1 becomes the backup here, and the save after it replaces that backup
  // with day 5.
  loaded->Save();
  loaded->day = 6;
  loaded->Save();
  std::string error;
  auto backup = SaveSystem::ReadFile(dir / "slot.farming.bak", error);
  ASSERT_NE(backup, nullptr) << error;
  EXPECT_EQ(backup->day, 5);
  EXPECT_TRUE(backup->HasCustomValue("tree_hp"));
  EXPECT_EQ(Leftovers(), std::vector<std::string>{});
}

// With no good copy left, the load gives null, and the two junk files must not be overwritten by
// the saves that follow.
TEST_F(SaveFolder, DamagedSaveAndBackupGiveNothingAndAreKeptAsideFromTheNewGame) {
  WriteBytes(dir / "slot.farming", "junk");
  WriteBytes(dir / "slot.farming.bak", "junk too");
  LogCapture log;
  EXPECT_EQ(SaveSystem::LoadFile("slot"), nullptr);
  // One line for the save and one for the backup, so the log shows that both were tried.
  EXPECT_EQ(log.Count("Error Loading Data "), 2u);
  EXPECT_TRUE(log.Contains("slot.farming.bak"));

  SaveSystem::SaveFile("slot", Record(1));
  SaveSystem::SaveFile("slot", Record(2));
  EXPECT_EQ(ReadBytes(dir / "slot.farming.damaged"), "junk");
  EXPECT_EQ(ReadBytes(dir / "slot.farming.bak.damaged"), "junk too");
  // The files set aside end in .damaged and are not offered as saves.
  EXPECT_EQ(SaveSystem::GetAllSave(), std::vector<std::string>{"slot"});
  // Takes the files set aside along with the save and its backup, so the folder is empty again.
  SaveSystem::DeleteFile("slot");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 0);
}

TEST_F(SaveFolder, FilesLargerThanAnySaveAreNotRead) {
  {
    std::ofstream big(dir / "slot.farming", std::ios::binary);
  }
  // One byte over the limit is the smallest size that must be refused.
  fs::resize_file(dir / "slot.farming", SaveSystem::kMaxFileSize + 1);  // sparse: costs no disk
  std::string error;
  EXPECT_EQ(SaveSystem::ReadFile(dir / "slot.farming", error), nullptr);
  // Looks for the limit in the message, which shows that the size was the reason and not the zero
  // bytes inside the file.
  EXPECT_NE(error.find("more than the 67108864"), std::string::npos) << error;
}

// ---- values from a save ------------------------------------------------------------------------------

// A save as a damaged file or an edit by hand brings it: numbers that are no number, negative
// quantities, day 0, an item the content lacks. Loaded, each is repaired with one log line naming
// its field, the game plays on and the next save is clean.
TEST_F(SaveFolder, ASaveWithNaNAndNegativeValuesIsRepairedOnLoadAndSavesClean) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  test::TestContent content;
  // Only apple is defined, with a durability of 10. That makes unobtainium and ghost unknown items
  // and gives the NaN durability a value to return to.
  content.Item("apple", DurabilityType::Spoilage, 10.0f);
  PlayerData bad("slot");
  bad.play_time = 100.0f;
  bad.day = 0;
  bad.day_time = kNaN;
  bad.music_volume = -kInf;
  bad.current_entry_index = -1;
  PlayerCharacterData* player = bad.GetPlayerCharacter(0);
  player->position = {kNaN, 0.0f, 1.0f};
  player->gold = -50;
  // Written into the map directly, because SetAttributeValue would clamp the value before it could
  // be saved.
  player->attributes.try_emplace(AttributeType::Hunger, kNaN);
  player->attributes.try_emplace(AttributeType::Health, 80.0f);
  player->AddTimedBonus(BonusType::SpeedBoost, kInf, 2.0f);
  player->crafted_count.try_emplace("axe", -3);
  InventoryData* bag = bad.GetInventory(InventoryType::Inventory, 0);
  bag->items.try_emplace(0, InventoryItemData{"apple", -5, 1.0f, ""});
  bag->items.try_emplace(1, InventoryItemData{"apple", 2, kNaN, ""});
  bag->items.try_emplace(2, InventoryItemData{"unobtainium", 1, 0.0f, ""});
  // A sound item among the broken ones; together with Health and good_drop it shows that a repair
  // does not touch its neighbours.
  bag->items.try_emplace(3, InventoryItemData{"apple", 1, 3.0f, ""});
  bag->size = -7;
  bad.AddDroppedItem("apple", "Farm", {0, 0, 0}, 0, 1.0f, "empty_drop");
  bad.AddDroppedItem("apple", "Farm", {kInf, 0, 0}, 1, 1.0f, "far_drop");
  bad.AddDroppedItem("ghost", "Farm", {0, 0, 0}, 1, 1.0f, "ghost_drop");
  bad.AddDroppedItem("apple", "Farm", {1, 0, 1}, 1, 4.0f, "good_drop");
  bad.sowed_plants.try_emplace("p", SowedPlantData{"p", "carrot", "Farm", {0, 0, 0}, {0, 0, 0, 1}, -2});
  bad.scene_objects.try_emplace("o", SceneObjectData{"o", "Farm", {0, 0, 0}, {kNaN, 0, 0, 1}});
  // Saving writes the bad values as they are. The repair belongs to the load, which is what is
  // under test.
  ASSERT_TRUE(SaveSystem::SaveFile("slot", bad));

  LogCapture log;
  PlayerData* pd = PlayerData::Load("slot");
  ASSERT_NE(pd, nullptr);
  struct Repair {
    // The path of the field with a blank after it, so that "day " does not also match the line
    // about day_time.
    const char* field;
    // A part of the message that states the outcome: a new value, or that the entry was dropped.
    const char* said;
  };
  const Repair repairs[] = {
      {"day ", "now 1"},
      {"day_time ", "now 6"},
      {"music_volume ", "now 1"},
      {"player_characters/0/position ", "where the scene puts it"},
      {"player_characters/0/gold ", "now 0"},
      {"player_characters/0/attributes/Hunger ", "restarts at its start value"},
      {"player_characters/0/timed_bonus_effects/SpeedBoost ", "removed"},
      {"player_characters/0/crafted_count/axe ", "removed"},
      {"inventories/player_0/size ", "now 0"},
      {"inventories/player_0/items/0/quantity ", "dropped"},
      {"inventories/player_0/items/1/durability ", "now 10"},
      {"inventories/player_0/items/2/item_id ", "no item"},
      {"dropped_items/empty_drop ", "removed"},
      {"dropped_items/far_drop ", "removed"},
      {"dropped_items/ghost_drop ", "removed"},
      {"sowed_plants/p/growth_stage ", "now 0"},
      {"scene_objects/o ", "removed"},
  };
  for (const Repair& r : repairs) {
    // Exactly one line for each field: none would mean a silent repair, and two a repair done
    // twice.
    EXPECT_EQ(log.Count(std::string("save \"slot\": ") + r.field), 1u) << r.field;
    for (const std::string& line : log.Lines())
      if (line.find(r.field) != std::string::npos) EXPECT_NE(line.find(r.said), std::string::npos) << line;
  }
  // Compares the total with the length of the table, so an extra repair of a sound value would
  // fail here.
  EXPECT_EQ(log.Count("save \"slot\": "), std::size(repairs)) << "nothing else is touched";

  EXPECT_EQ(pd->day, 1);
  EXPECT_EQ(pd->day_time, 6.0f);
  // Was -1 in the file. The table has no row for it, so this change gets no log line of its own.
  EXPECT_EQ(pd->current_entry_index, 0) << "the scene places the player whose position was lost";
  const PlayerCharacterData& pc = *pd->player_characters.get(0);
  EXPECT_FALSE(pc.HasAttribute(AttributeType::Hunger));
  EXPECT_EQ(pc.GetAttributeValue(AttributeType::Health), 80.0f);
  const InventoryData& inv = *pd->inventories.get("player_0");
  // Four stacks went in. The one with quantity -5 and the unknown item are gone, which leaves
  // slots 1 and 3 under their old numbers.
  EXPECT_EQ(inv.items.size(), 2u);
  // The apple with the NaN durability is kept and set to the 10 from its item definition, since
  // its quantity was sound.
  EXPECT_EQ(inv.GetItem(1)->durability, 10.0f);
  EXPECT_EQ(inv.GetItem(3)->quantity, 1);
  EXPECT_EQ(pd->dropped_items.size(), 1u);
  EXPECT_TRUE(pd->dropped_items.contains("good_drop"));

  // The repaired record saves, counts as saved, and loads again with nothing left to repair.
  EXPECT_TRUE(pd->Save());
  log.Clear();
  PlayerData::Unload();
  ASSERT_NE(PlayerData::Load("slot"), nullptr);
  // The second load finds nothing to repair, so the repaired values were the ones written and they
  // satisfy the checks themselves.
  EXPECT_EQ(log.Count("save \"slot\": "), 0u);
}

TEST_F(SaveFolder, AValueThatIsNoNumberStillSavesAndReadsBack) {
  // NaN compares unequal to itself: a check of the record read back would call this save failed.
  PlayerData data = Record(1);
  data.day_time = std::numeric_limits<float>::quiet_NaN();
  EXPECT_TRUE(SaveSystem::SaveFile("slot", data));
  // Has to give true although the two records would not be equal field by field.
  EXPECT_TRUE(SaveSystem::ReadsBackAs("slot", data));
}

// The first 50 repairs get a line each and the rest are summed up in one: 1000 - 50 = 950, which
// makes 51 lines in all.
TEST_F(SaveFolder, ThousandsOfRepairsTakeAFewLines) {
  PlayerData bad("slot");
  for (int i = 0; i < 1000; ++i) bad.AddDroppedItem("apple", "Farm", {}, -1, 0.0f, "drop" + std::to_string(i));
  LogCapture log;
  // Called on the record directly, as the limit belongs to the repair and needs no file.
  bad.FixData();
  EXPECT_TRUE(bad.dropped_items.empty());
  EXPECT_EQ(log.Lines().size(), static_cast<size_t>(FixLog::kMaxLines) + 1);
  EXPECT_TRUE(log.Contains("950 more values repaired (1000 in all)"));
}

// ---- two writers of one save ----------------------------------------------------------------------

// Lets something else happen halfway through writing the bytes, once.
class InterruptedWriter : public SaveFileWriter {
 public:
  // Set by the test to whatever should happen while the file is half written; left empty, the
  // writer behaves like the real one.
  std::function<void()> midway;

 protected:
  ssize_t WriteSome(int fd, const void* data, size_t size) override {
    // With fewer than two bytes, half would be 0, and a write of nothing could not be told from
    // one that makes no progress.
    if (!midway || size < 2) return SaveFileWriter::WriteSome(fd, data, size);
    const ssize_t n = SaveFileWriter::WriteSome(fd, data, size / 2);
    // Taken out and cleared before it runs, because the action may itself save through this same
    // writer and would otherwise start again without end.
    auto run = std::move(midway);
    midway = nullptr;
    run();
    // Returns the short count, so the caller goes on with the second half after the action is
    // done.
    return n;
  }
};

// Returns a copy, so the bytes don't depend on the writer that ends with this function.
std::vector<uint8_t> Bytes(const PlayerData& data) {
  engine::nrbf::Writer writer;
  const auto bytes = engine::nrbf::Serialize(writer, data);
  return {bytes.begin(), bytes.end()};
}

TEST_F(SaveFolder, AWriterCutInOnByAnotherStillPutsItsOwnFileInPlace) {
  // No lock at this level: each write has its own temporary file, so the one renamed last is
  // whole. Sharing one temporary name, the first writer would finish inside the file the
  // second had already renamed into place.
  const fs::path path = dir / "slot.farming";
  const std::vector<uint8_t> mine = Bytes(Record(1));
  const std::vector<uint8_t> theirs = Bytes(Record(2));
  InterruptedWriter first;
  bool theirs_written = false;
  first.midway = [&] {
    SaveFileWriter second;
    std::string error, warning;
    // Runs a complete write, rename included, while the first file is only half written.
    theirs_written = second.Write(path, dir / "slot.farming.bak", theirs, error, warning);
  };
  std::string error, warning;
  EXPECT_TRUE(first.Write(path, dir / "slot.farming.bak", mine, error, warning)) << error;
  EXPECT_TRUE(theirs_written);
  const std::string on_disk = ReadBytes(path);
  // The first writer renames last, so its file is the save, and it must hold its own bytes whole.
  EXPECT_EQ(std::vector<uint8_t>(on_disk.begin(), on_disk.end()), mine);
  // The second writer's file was in place by the time the first one finished, so it became the
  // backup.
  EXPECT_EQ(ReadBytes(dir / "slot.farming.bak"), std::string(theirs.begin(), theirs.end()));
  EXPECT_EQ(Leftovers(), std::vector<std::string>{});
}

// A writer that ignores the lock renames its file over ours right after our rename.
class OvertakenWriter : public SaveFileWriter {
 public:
  // The file that takes over; cleared after use, so that it happens once.
  fs::path foreign;

 protected:
  int Rename(const char* from, const char* to) override {
    const int result = SaveFileWriter::Rename(from, to);
    // Acts only on the rename to the save itself; the name of a backup ends differently and is
    // passed through.
    if (result == 0 && !foreign.empty() && std::string_view(to).ends_with(".farming")) {
      SaveFileWriter::Rename(foreign.c_str(), to);
      foreign.clear();
    }
    return result;
  }
};

// Each step of our own save succeeds here, so a false result requires a look at the file in place
// after the rename.
TEST_F(SaveFolder, ASaveReplacedByAnotherAsItIsWrittenIsNotReportedSaved) {
  WriteBytes(dir / "foreign", "someone else's save");
  OvertakenWriter overtaken;
  overtaken.foreign = dir / "foreign";
  SaveSystem::SetWriter(&overtaken);
  LogCapture log;
  EXPECT_FALSE(SaveSystem::SaveFile("slot", Record(1)));
  EXPECT_TRUE(log.Contains("another save took its place")) << (log.Lines().empty() ? "" : log.Lines()[0]);
}

TEST_F(SaveFolder, ASecondSaveOfTheSameNameWaitsThenReportsTheSaveInUse) {
  // Keeps the test short: the second save can't succeed, so it would use up the whole waiting
  // time.
  SaveSystem::SetLockWait(std::chrono::milliseconds(50));
  SaveSystem::SaveFile("slot", Record(1));
  InterruptedWriter first;
  bool second_saved = true;
  // Runs in the same thread while the outer save holds the lock, so waiting can't help and the
  // inner save has to give up by itself.
  first.midway = [&] { second_saved = SaveSystem::SaveFile("slot", Record(2)); };
  SaveSystem::SetWriter(&first);
  LogCapture log;
  EXPECT_TRUE(SaveSystem::SaveFile("slot", Record(3)));
  EXPECT_FALSE(second_saved);
  EXPECT_EQ(log.Count("save in use"), 1u);
  EXPECT_EQ(SaveSystem::LoadFile("slot")->day, 3);
  std::string error;
  // Day 1 was the save before the outer one started, so the backup shows that day 2 did not reach
  // the disk in between.
  EXPECT_EQ(SaveSystem::ReadFile(dir / "slot.farming.bak", error)->day, 1);
  EXPECT_FALSE(fs::exists(dir / "slot.farming.lock")) << "the lock goes with its holder";
}

TEST_F(SaveFolder, AnotherProcessHoldingTheSaveMakesItInUseUntilItLetsGo) {
  SaveSystem::SetLockWait(std::chrono::milliseconds(50));
  // One pipe tells the parent that the lock is held, the other tells the child to let go, so the
  // order does not rest on sleeping.
  int ready[2], done[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(done), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The other game: holds the save's lock until told to let go.
    engine::FileLock lock;
    // Sends 'n' if the lock was refused, so the parent stops with a clear failure instead of
    // testing without a holder.
    char c = lock.Acquire(SaveSystem::GetLockPath("slot"), std::chrono::milliseconds(1000)) ? 'y' : 'n';
    (void)!::write(ready[1], &c, 1);
    (void)!::read(done[0], &c, 1);
    // Released by hand, because the _exit that follows runs no destructors.
    lock.Release();
    ::_exit(0);
  }
  char c = 0;
  // Blocks until the child has tried for the lock; saving earlier could succeed and make the test
  // fail at random.
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  ASSERT_EQ(c, 'y');
  LogCapture log;
  EXPECT_FALSE(SaveSystem::SaveFile("slot", Record(1)));
  EXPECT_TRUE(log.Contains("save in use"));
  EXPECT_FALSE(fs::exists(dir / "slot.farming"));
  // The content of the byte does not matter, as the child waits only for its arrival.
  ASSERT_EQ(::write(done[1], &c, 1), 1);
  int status = 0;
  ::waitpid(child, &status, 0);
  // The child has ended by now, so its lock is gone and the same save goes through.
  EXPECT_TRUE(SaveSystem::SaveFile("slot", Record(1)));
  for (int fd : {ready[0], ready[1], done[0], done[1]}) ::close(fd);
}

// A temporary file is removed only if its name belongs to a save or the preferences, it is older
// than the given time and its save is not locked.
TEST_F(SaveFolder, StrayTemporaryFilesOlderThanTheRunAreRemoved) {
  const auto old_time = fs::file_time_type::clock::now() - std::chrono::hours(1);
  // Temporary files of a save, of a backup and of the preferences, with and without the numbers
  // that set writers apart.
  const char* stray[] = {"slot.farming.tmp", "slot.farming.tmp-77-3", "slot.farming.bak.tmp-77-4", "prefs.json.tmp77_0"};
  // Each is kept for its own reason: a held lock, a recent time, a name that is no save's, the
  // save itself, and a dotted name that is not valid.
  const char* kept[] = {"busy.farming.tmp-78-0", "fresh.farming.tmp-79-0", "notes.tmp", "slot.farming",
                        "a.b.farming.tmp-1-1"};
  for (const char* name : stray) WriteBytes(dir / name, "x");
  for (const char* name : kept) WriteBytes(dir / name, "x");
  for (const char* name : stray) fs::last_write_time(dir / name, old_time);
  // All kept files but the fresh one are made old as well, so their age can't be what protects
  // them.
  for (const char* name : {"busy.farming.tmp-78-0", "notes.tmp", "slot.farming", "a.b.farming.tmp-1-1"})
    fs::last_write_time(dir / name, old_time);
  // A game saving "busy" right now holds its lock.
  engine::FileLock busy;
  ASSERT_TRUE(busy.Acquire(SaveSystem::GetLockPath("busy"), std::chrono::milliseconds(0)));

  // The limit lies one minute back: files an hour old fall before it, while the fresh one was
  // written only now.
  SaveSystem::RemoveStrayFiles(fs::file_time_type::clock::now() - std::chrono::minutes(1));
  for (const char* name : stray) EXPECT_FALSE(fs::exists(dir / name)) << name;
  for (const char* name : kept) EXPECT_TRUE(fs::exists(dir / name)) << name;
}

}  // namespace
}  // namespace tw
