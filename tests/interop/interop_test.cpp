/*
 * Checks the codec against Mono in both directions by exchanging files with a harness program.
 * Each test asks the harness to read, write or rewrite a save, then looks at its exit code, its
 * output or the file it left. Comparing values shows that the contents agree; comparing bytes also
 * covers the layout.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/interop/LargeRecord.h"
#include "tests/interop/MonoHarness.h"
#include "tests/interop/RichRecord.h"

namespace tw::interop {
namespace {

using engine::nrbf::Deserialize;
using engine::nrbf::Reader;
using engine::nrbf::Serialize;
using engine::nrbf::Writer;

class Interop : public ::testing::Test {
 protected:
  // A skip in SetUp keeps the test body from running, so machines without Mono report skipped
  // tests, not failures.
  void SetUp() override {
    if (!MonoHarness::Available()) GTEST_SKIP() << "Mono or the harness is missing";
  }
  std::vector<uint8_t> Ours(const PlayerData& d) {
    Writer w;
    const auto bytes = Serialize(w, d);
    return {bytes.begin(), bytes.end()};
  }
  // GoogleTest builds a new fixture for each test, so every test has its own harness object.
  MonoHarness mono;
};

// The comparison happens on the Mono side: exit code 0 means a match, and said carries the
// harness's output into the failure message.
TEST_F(Interop, MonoReadsOurRichRecordValueForValue) {
  MonoHarness::Save(mono.Path("ours.farming"), Ours(MakeRichRecord()));
  std::string said;
  EXPECT_EQ(mono.Run("check " + mono.Path("ours.farming").string(), &said), 0) << said;
}

TEST_F(Interop, MonoWritesBackTheSameBytesWeWrote) {
  // Mono keeps a dictionary's version and size through a read, so when it writes our record
  // again any difference in the bytes is a difference in how we write.
  const std::vector<uint8_t> ours = Ours(MakeRichRecord());
  MonoHarness::Save(mono.Path("ours.farming"), ours);
  std::string said;
  // An ASSERT, because the next step loads the file this command is to write.
  ASSERT_EQ(mono.Run("rewrite " + mono.Path("ours.farming").string() + " " + mono.Path("again.farming").string(), &said), 0)
      << said;
  const std::vector<uint8_t> again = MonoHarness::Load(mono.Path("again.farming"));
  // The loop indexes both vectors by the length of ours, so equal sizes have to be settled first.
  ASSERT_EQ(again.size(), ours.size());
  for (size_t i = 0; i < ours.size(); ++i) ASSERT_EQ(again[i], ours[i]) << "first difference at byte " << i;
}

TEST_F(Interop, OurLargeRecordIsByteForByteWhatMonoWrites) {
  // Both sides build the benchmark's record on their own: equal bytes mean the same object ids,
  // class records, shared strings, dictionary sizes and pair order as Mono's formatter.
  std::string said;
  ASSERT_EQ(mono.Run("write-large " + mono.Path("mono.farming").string(), &said), 0) << said;
  const std::vector<uint8_t> theirs = MonoHarness::Load(mono.Path("mono.farming"));
  const std::vector<uint8_t> ours = Ours(MakeLargeRecord());
  // The three-iterator std::mismatch below relies on this, as it has no end for theirs.
  ASSERT_EQ(ours.size(), theirs.size());
  const auto diff = std::mismatch(ours.begin(), ours.end(), theirs.begin());
  EXPECT_EQ(diff.first, ours.end()) << "first difference at byte " << (diff.first - ours.begin());
}

TEST_F(Interop, WeReadMonosRichRecordValueForValue) {
  std::string said;
  ASSERT_EQ(mono.Run("write " + mono.Path("mono.farming").string(), &said), 0) << said;
  const std::vector<uint8_t> bytes = MonoHarness::Load(mono.Path("mono.farming"));
  PlayerData d;
  Reader r;
  ASSERT_TRUE(Deserialize(r, bytes, d)) << r.Error();
  const PlayerData want = MakeRichRecord();
  // Single parts are compared first so that a failure names the part; the whole-record check
  // further down covers the remaining fields.
  EXPECT_EQ(d.last_save, want.last_save);
  EXPECT_EQ(d.filename, want.filename);
  EXPECT_EQ(d.player_characters, want.player_characters);
  EXPECT_EQ(d.inventories, want.inventories);
  EXPECT_EQ(d.dropped_items, want.dropped_items);
  EXPECT_EQ(d.unique_ids, want.unique_ids);
  EXPECT_TRUE(d == want);
  // The order Mono's removals made, spelled out.
  std::vector<int32_t> slots;
  for (const auto& [slot, item] : d.inventories.find("player_0")->items) slots.push_back(slot);
  EXPECT_EQ(slots, (std::vector<int32_t>{0, 9, 2, 7, 4}));
}

TEST_F(Interop, WeReadMissingMapsAsEmptyAndNullStringsAsNull) {
  std::string said;
  ASSERT_EQ(mono.Run("write-sparse " + mono.Path("sparse.farming").string(), &said), 0) << said;
  PlayerData d;
  // Put in before the read to show that Deserialize replaces what a record held: the size must be
  // 0 afterwards, not 1.
  d.unique_ids.try_emplace("left over", 1);
  Reader r;
  ASSERT_TRUE(Deserialize(r, MonoHarness::Load(mono.Path("sparse.farming")), d)) << r.Error();
  // Tests that the optional is empty, which an empty string would not satisfy.
  EXPECT_FALSE(d.filename);
  EXPECT_FALSE(d.current_scene);
  EXPECT_EQ(d.unique_ids.size(), 0u);
  EXPECT_EQ(d.world_regrowth.size(), 0u);
  ASSERT_EQ(d.player_characters.size(), 1u);
  EXPECT_EQ(d.player_characters.find(3)->attributes.size(), 0u);
  // The inventory itself must be present even though its uid is null and it has no items.
  const InventoryData* inv = d.inventories.find("x");
  ASSERT_TRUE(inv);
  EXPECT_FALSE(inv->uid);
  EXPECT_EQ(inv->items.size(), 0u);
}

}  // namespace
}  // namespace tw::interop
