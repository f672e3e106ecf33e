/*
 * Checks reading, writing, listing and deleting files in a data folder, and where that folder is
 * by default. The tests work on temporary directories, and failures are seen through return
 * values: false from Write, no value from Read, an empty List.
 */
#include "engine/platform/DataFolder.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "TempDir.h"

namespace tw::engine {
namespace {

using test::ScopedEnv;
using test::TempDir;

// Takes a copy to sort, so the comparison does not depend on the order in which the directory is
// listed.
std::vector<std::string> Sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

TEST(DataFolder, IsCreatedOnFirstWriteOnly) {
  TempDir dir;
  DataFolder folder(dir.path() / "a" / "b");
  EXPECT_TRUE(folder.List().empty());
  EXPECT_FALSE(folder.Exists("player.farming"));
  EXPECT_FALSE(folder.Read("player.farming").has_value());
  // The queries above must leave the disk untouched; the first Write creates both missing levels.
  EXPECT_FALSE(std::filesystem::exists(folder.Root()));

  // The length is given because the text starts with a zero byte, where a plain C string would
  // end. The eight bytes must come back unchanged.
  ASSERT_TRUE(folder.Write("player.farming", std::string("\0\1binary", 8)));
  EXPECT_TRUE(folder.Exists("player.farming"));
  EXPECT_EQ(folder.Read("player.farming"), std::string("\0\1binary", 8));
}

TEST(DataFolder, ListsOnlyFilesDirectlyInside) {
  TempDir dir;
  DataFolder folder(dir.path());
  for (const char* name : {"player.farming", "slot2.farming", "notes.txt", "old.farming.bak"})
    ASSERT_TRUE(folder.Write(name, "x"));
  // A directory named like a save file must not be listed, and neither must the file within it.
  std::filesystem::create_directories(dir.path() / "sub.farming");
  DataFolder(dir.path() / "sub.farming").Write("inner.farming", "x");

  EXPECT_EQ(Sorted(folder.List()),
            (std::vector<std::string>{"notes.txt", "old.farming.bak", "player.farming", "slot2.farming"}));
}

TEST(DataFolder, DeleteRemovesAndToleratesMissing) {
  TempDir dir;
  DataFolder folder(dir.path());
  folder.Write("player.farming", "x");
  EXPECT_TRUE(folder.Delete("player.farming"));
  EXPECT_FALSE(folder.Exists("player.farming"));
  // Deleting a missing file counts as success, because the file is gone either way. The same holds
  // when the folder itself does not exist.
  EXPECT_TRUE(folder.Delete("player.farming"));
  EXPECT_TRUE(DataFolder(dir.path() / "nowhere").Delete("x.farming"));
}

TEST(DataFolder, WriteOverwritesWhole) {
  TempDir dir;
  DataFolder folder(dir.path());
  folder.Write("f", "a long first version");
  // Shorter than the first text, so leftover bytes from the old content would show.
  folder.Write("f", "short");
  EXPECT_EQ(folder.Read("f"), "short");
}

TEST(DataFolder, WriteIntoAFileInsteadOfAFolderFails) {
  TempDir dir;
  // A plain file now sits where the folder should be, so the folder cannot be created.
  DataFolder(dir.path()).Write("blocker", "x");
  DataFolder folder(dir.path() / "blocker");
  EXPECT_FALSE(folder.Write("player.farming", "x"));
  EXPECT_TRUE(folder.List().empty());
}

// XDG_DATA_HOME wins when set; otherwise the path falls back to .local/share under HOME. The
// blocks end one case's environment overrides before the next begins.
TEST(DataFolder, DefaultPathFollowsXdgDataHome) {
  {
    ScopedEnv xdg("XDG_DATA_HOME", "/tmp/tw_xdg_data");
    EXPECT_EQ(DataFolder::DefaultPath(), std::filesystem::path("/tmp/tw_xdg_data/tillwork"));
  }
  {
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    ScopedEnv home("HOME", "/tmp/tw_home");
    EXPECT_EQ(DataFolder::DefaultPath(), std::filesystem::path("/tmp/tw_home/.local/share/tillwork"));
  }
}

}  // namespace
}  // namespace tw::engine
