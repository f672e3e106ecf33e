/*
 * Runs saves through the game's own records instead of the interop mirrors, which appear here only
 * as a source of bytes and expected values. One test reads the large record and writes it back
 * unchanged; the other reads a stored Mono file and checks chosen values and map orders.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "tests/interop/LargeRecord.h"
#include "tests/interop/RichRecord.h"
#include "game/core/SaveSchemas.h"

namespace tw {
namespace {

using engine::nrbf::Deserialize;
using engine::nrbf::Reader;
using engine::nrbf::Serialize;
using engine::nrbf::Writer;

// Copies the bytes out while the Writer still exists, so the result stands on its own.
std::vector<uint8_t> Bytes(const interop::PlayerData& d) {
  Writer w;
  const auto b = Serialize(w, d);
  return {b.begin(), b.end()};
}

TEST(GameSaveRecords, WriteBackTheBytesOfTheMirrorRecordsMonoChecked) {
  // The large record is byte for byte what Mono writes (see the interop tests); read into the
  // game's records and written again, it must not change.
  const std::vector<uint8_t> bytes = Bytes(interop::MakeLargeRecord());
  // Unqualified, this is the game's tw::PlayerData, not interop::PlayerData.
  PlayerData d;
  Reader r;
  ASSERT_TRUE(Deserialize(r, bytes, d)) << r.Error();
  EXPECT_EQ(d.dropped_items.size(), 100000u);
  Writer w;
  const auto again = Serialize(w, d);
  // Sizes must match first: std::equal takes its length from again alone and would run past the
  // end of a shorter bytes.
  ASSERT_EQ(again.size(), bytes.size());
  EXPECT_TRUE(std::equal(again.begin(), again.end(), bytes.begin()));
}

TEST(GameSaveRecords, ReadMonosRichSave) {
  std::ifstream in(TW_INTEROP_DATA "/mono_rich.nrbf", std::ios::binary);
  // A file that can't be opened gives an empty vector, which then fails at the read below.
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  PlayerData d;
  Reader r;
  ASSERT_TRUE(Deserialize(r, bytes, d)) << r.Error();
  const interop::PlayerData want = interop::MakeRichRecord();
  EXPECT_EQ(d.last_save, want.last_save);
  EXPECT_EQ(d.day, 17);
  EXPECT_EQ(d.current_entry_index, -1);
  const InventoryData* inv = d.inventories.get("player_0");
  ASSERT_TRUE(inv);
  EXPECT_EQ(inv->type, InventoryType::Inventory);
  std::vector<int> slots;
  for (const auto& [slot, item] : inv->items) slots.push_back(slot);
  // Insertion order, not sorted order, has to survive the read.
  EXPECT_EQ(slots, (std::vector<int>{0, 9, 2, 7, 4}));
  EXPECT_EQ(inv->items.get(7)->uid, "");  // null in the file
  const PlayerCharacterData* p = d.player_characters.get(0);
  ASSERT_TRUE(p);
  std::vector<AttributeType> order;
  for (const auto& [type, value] : p->attributes) order.push_back(type);
  EXPECT_EQ(order, (std::vector<AttributeType>{AttributeType::Health, AttributeType::Energy, AttributeType::Thirst,
                                               AttributeType::Hunger}));
  EXPECT_EQ(p->timed_bonus_effects.get(BonusType::ColdResist)->time, 8.0f);
  EXPECT_EQ(d.world_regrowth.get("Tree09jjjjjj")->probability, 0.75f);
  EXPECT_EQ(d.scene_objects.size(), 0u);
}

}  // namespace
}  // namespace tw
