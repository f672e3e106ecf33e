#include <gtest/gtest.h>

#include "tests/engine/nrbf/TestRecords.h"

namespace tw::engine::nrbf::test {
namespace {

Root MakeRoot() {
  Root r;
  r.name = "farm";
  r.version = "farm";  // the same text twice: written once, then referred to
  r.saved = DateTime::FromCivil({2024, 5, 6, 7, 8, 9, 1234}, DateTimeKind::Local);
  r.day = 3;
  r.hour = 6.5f;
  r.fresh = true;
  r.exact = 1.0 / 3.0;
  r.big = -(int64_t{1} << 40);
  r.color = Color::Green;
  r.where = {1, -2, 3.5f};
  Box a;
  a.uid = "box_a";
  a.color = Color::Red;
  a.items.try_emplace(4, Stack{"seed", 5, 1.5f, "u1"});
  a.items.try_emplace(0, Stack{"seed", 2, 0, std::nullopt});
  Box b;
  b.uid = "box_b";
  r.boxes.try_emplace("box_a", std::move(a));
  r.boxes.try_emplace("box_b", std::move(b));
  r.counts.try_emplace("seed", 7);
  r.counts.try_emplace("box_a", -1);
  r.by_color.try_emplace(Color::Red, 0.25f);
  r.spare = std::make_unique<Box>();
  r.spare->uid = "spare";
  return r;
}

TEST(Codec, RoundTripKeepsEveryValueAndOrder) {
  const Root root = MakeRoot();
  Writer writer;
  const auto bytes = Serialize(writer, root);
  Root back;
  Reader reader;
  ASSERT_TRUE(Deserialize(reader, bytes, back)) << reader.Error();
  EXPECT_TRUE(back == root);
  ASSERT_EQ(back.boxes.entries[0].second.items.size(), 2u);
  EXPECT_EQ(back.boxes.entries[0].second.items.entries[0].first, 4);
}

}  // namespace
}  // namespace tw::engine::nrbf::test
