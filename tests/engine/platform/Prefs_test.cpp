/*
 * Exercises a key-value preference store kept in one JSON file. Setters write through to disk, so
 * several tests open a second Prefs on the same path and read back what the first one left there.
 * Reading is forgiving: a missing key or a damaged file yields the caller's default instead of an
 * error. Tests that touch files work inside a TempDir of their own, and the path test changes
 * environment variables through ScopedEnv, which restores them when its scope ends.
 */
#include "engine/platform/Prefs.h"

#include <fstream>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "TempDir.h"
#include "engine/platform/Files.h"

namespace tw::engine {
namespace {

using test::ScopedEnv;
using test::TempDir;

void WriteText(const std::filesystem::path& path, const std::string& text) {
  // The stream is a temporary, so the file is flushed and closed when this statement ends, before
  // a Prefs opens it. Binary mode keeps the bytes exact for the comparison with the kept copy.
  std::ofstream(path, std::ios::binary) << text;
}

TEST(Prefs, ValuesSurviveAReload) {
  TempDir dir;
  // TempDir creates its own folder but not "nested", so the first write has to create the parent
  // folder too.
  const auto file = dir.path() / "nested" / "prefs.json";
  {
    Prefs prefs(file);
    prefs.SetString("last_save_farming", "slot2");
    prefs.SetInt("volume", -7);
    prefs.SetFloat("sensitivity", 0.25f);
    prefs.SetBool("fullscreen", true);
  }
  // The first Prefs is already destroyed here, so these values can come from the file alone.
  Prefs again(file);
  EXPECT_EQ(again.GetString("last_save_farming"), "slot2");
  EXPECT_EQ(again.GetInt("volume"), -7);
  EXPECT_FLOAT_EQ(again.GetFloat("sensitivity"), 0.25f);
  EXPECT_TRUE(again.GetBool("fullscreen"));
}

TEST(Prefs, GettersFallBackOnAbsentKeysAndOtherTypes) {
  TempDir dir;
  Prefs prefs(dir.path() / "prefs.json");
  // The text looks like a number on purpose: GetInt must go by the stored type and not parse "7".
  prefs.SetString("name", "7");
  prefs.SetInt("count", 3);
  prefs.SetFloat("ratio", 1.5f);

  EXPECT_EQ(prefs.GetString("missing"), "");
  EXPECT_EQ(prefs.GetString("missing", "player"), "player");
  EXPECT_EQ(prefs.GetInt("name", -1), -1);         // a string is no int
  EXPECT_EQ(prefs.GetInt("ratio", -1), -1);        // nor is a float
  EXPECT_FLOAT_EQ(prefs.GetFloat("count"), 3.0f);  // but an int reads as a float
  EXPECT_FALSE(prefs.GetBool("count"));
  EXPECT_EQ(prefs.GetString("count", "x"), "x");
}

TEST(Prefs, HasDeleteAndClearPersist) {
  TempDir dir;
  const auto file = dir.path() / "prefs.json";
  Prefs prefs(file);
  EXPECT_FALSE(prefs.Has("a"));
  prefs.SetInt("a", 1);
  prefs.SetInt("b", 2);
  EXPECT_TRUE(prefs.Has("a"));
  prefs.Delete("a");
  // Deleting a key that was never set is a harmless no-op.
  prefs.Delete("never_there");
  EXPECT_FALSE(prefs.Has("a"));
  EXPECT_FALSE(Prefs(file).Has("a"));
  EXPECT_TRUE(Prefs(file).Has("b"));
  prefs.Clear();
  EXPECT_FALSE(Prefs(file).Has("b"));
}

TEST(Prefs, MissingFileIsEmptyAndNotCreatedUntilSomethingIsSet) {
  TempDir dir;
  const auto file = dir.path() / "prefs.json";
  Prefs prefs(file);
  EXPECT_FALSE(prefs.Has("anything"));
  EXPECT_FALSE(std::filesystem::exists(file));
  prefs.SetBool("x", true);
  EXPECT_TRUE(std::filesystem::exists(file));
}

TEST(Prefs, WritesReplaceTheFileWholeAndLeaveNoTemporaries) {
  TempDir dir;
  const auto file = dir.path() / "prefs.json";
  Prefs prefs(file);
  prefs.SetString("k", "old");
  // A second name for the old file: an in-place rewrite would change what it shows.
  const auto old_link = dir.path() / "old_link.json";
  // The link needs an existing file, which the SetString above has already written.
  std::filesystem::create_hard_link(file, old_link);

  prefs.SetString("k", "new");

  EXPECT_EQ(Prefs(old_link).GetString("k"), "old");
  EXPECT_EQ(Prefs(file).GetString("k"), "new");
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) names.push_back(entry.path().filename());
  // Directory iteration has no defined order, so the names are sorted before the comparison.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"old_link.json", "prefs.json"}));
}

TEST(Prefs, DamagedFileIsTreatedAsEmptyAndKeptAside) {
  struct Case {
    const char* what;
    const char* text;
  };
  const Case cases[] = {
      {"truncated", "{\"last_save_farming\": \"pla"},
      {"not json", "hello"},
      {"empty", ""},
      {"array root", "[1, 2, 3]"},
      {"string root", "\"player\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const auto file = dir.path() / "prefs.json";
    WriteText(file, c.text);

    Prefs prefs(file);
    EXPECT_FALSE(prefs.Has("last_save_farming"));
    // Loading the damaged file leaves its exact text under the ".bad" name, even when that text is
    // empty.
    auto kept = ReadFile(dir.path() / "prefs.json.bad");
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(*kept, c.text);

    prefs.SetString("last_save_farming", "player");
    EXPECT_EQ(Prefs(file).GetString("last_save_farming"), "player");
  }
}

TEST(Prefs, OutOfRangeIntegerInAHandEditedFileIsNoInt) {
  TempDir dir;
  const auto file = dir.path() / "prefs.json";
  // 99999999999 is beyond the 32-bit maximum of 2147483647, so GetInt returns the default 5 and
  // not a truncated number.
  WriteText(file, R"({"big": 99999999999, "neg": -3})");
  Prefs prefs(file);
  EXPECT_EQ(prefs.GetInt("big", 5), 5);
  EXPECT_EQ(prefs.GetInt("neg"), -3);
}

TEST(Prefs, UnwritableFolderFailsWithoutCrashing) {
  TempDir dir;
  // A regular file where the folder should be makes the write fail even for root.
  WriteText(dir.path() / "blocker", "x");
  Prefs prefs(dir.path() / "blocker" / "prefs.json");
  prefs.SetInt("a", 1);
  EXPECT_EQ(prefs.GetInt("a"), 1);  // still held in memory
  EXPECT_FALSE(prefs.Save());
}

TEST(Prefs, DefaultPathFollowsXdgConfigHome) {
  {
    ScopedEnv xdg("XDG_CONFIG_HOME", "/tmp/tw_xdg_config");
    EXPECT_EQ(Prefs::DefaultPath(), std::filesystem::path("/tmp/tw_xdg_config/tillwork/prefs.json"));
  }
  {
    // Relative values are ignored by the XDG rules.
    ScopedEnv xdg("XDG_CONFIG_HOME", "relative/dir");
    // HOME is set as well because the fallback path is built from it.
    ScopedEnv home("HOME", "/tmp/tw_home");
    EXPECT_EQ(Prefs::DefaultPath(), std::filesystem::path("/tmp/tw_home/.config/tillwork/prefs.json"));
  }
}

}  // namespace
}  // namespace tw::engine
