/*
 * Writes records to bytes and reads them back through the codec. One test sends a filled Root
 * through a Writer and a Reader and compares the copy with the original. The other describes the
 * same two classes twice, by VisitFields and by a field list, and requires equal bytes from both
 * before it reads the list's bytes into the visiting records. That works because the paired
 * schemas carry the same file names.
 */
#include <gtest/gtest.h>

#include "tests/engine/nrbf/TestRecords.h"

namespace tw::engine::nrbf::test {

// The same class as Point, described by its own field visitor instead of a field list.
struct VisitedPoint {
  float x = 0, y = 0, z = 0;
  // S can be deduced as const, so one body can serve both writing and reading. The order of the
  // calls stands in for the order of a field list.
  template <class S, class V>
  static void VisitFields(S& s, V& v) {
    v("x", s.x);
    v("y", s.y);
    v("z", s.z);
  }
};
struct VisitedHolder {
  std::string name;
  VisitedPoint where;
  OrderedMap<int32_t, VisitedPoint> points;
  template <class S, class V>
  static void VisitFields(S& s, V& v) {
    v("name", s.name);
    v("where", s.where);
    v("points", s.points);
  }
};
struct ListedHolder {
  std::string name;
  Point where;
  OrderedMap<int32_t, Point> points;
};

}  // namespace tw::engine::nrbf::test

namespace tw::engine::nrbf {

template <>
struct Schema<test::VisitedPoint> {
  // No field list here: the members come from VisitFields.
  static constexpr auto kind = ClassKind::ValueType;
  static constexpr std::string_view name = "Tillwork.Point";
  static constexpr std::string_view library = test::kLibrary;
};
template <>
struct Schema<test::VisitedHolder> {
  static constexpr auto kind = ClassKind::Class;
  static constexpr std::string_view name = "Tillwork.Holder";
  static constexpr std::string_view library = test::kLibrary;
};
template <>
struct Schema<test::ListedHolder> {
  using T = test::ListedHolder;
  static constexpr auto kind = ClassKind::Class;
  static constexpr std::string_view name = "Tillwork.Holder";
  static constexpr std::string_view library = test::kLibrary;
  static constexpr auto fields = Fields(Field<&T::name>{"name"}, Field<&T::where>{"where"}, Field<&T::points>{"points"});
};

}  // namespace tw::engine::nrbf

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
  // A third has no exact float, so a detour through float would change it.
  r.exact = 1.0 / 3.0;
  // Minus 2 to the 40th needs more than 32 bits.
  r.big = -(int64_t{1} << 40);
  r.color = Color::Green;
  r.where = {1, -2, 3.5f};
  Box a;
  a.uid = "box_a";
  a.color = Color::Red;
  // Key 4 goes in before key 0, so a codec that sorts its keys is caught.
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
  // flags and box_b's items stay empty, which puts empty maps into the round trip.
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

namespace tw::engine::nrbf::test {
namespace {

TEST(Codec, AFieldVisitorDescribesARecordLikeAFieldList) {
  VisitedHolder visited;
  visited.name = "h";
  visited.where = {1, 2, 3};
  visited.points.try_emplace(5, VisitedPoint{4, 5, 6});
  ListedHolder listed;
  listed.name = "h";
  listed.where = {1, 2, 3};
  listed.points.try_emplace(5, Point{4, 5, 6});
  Writer a, b;
  const auto va = Serialize(a, visited);
  const auto vb = Serialize(b, listed);
  // The four-iterator form also fails on a difference in length.
  EXPECT_TRUE(std::equal(va.begin(), va.end(), vb.begin(), vb.end()));
  VisitedHolder back;
  Reader r;
  ASSERT_TRUE(Deserialize(r, vb, back)) << r.Error();
  EXPECT_EQ(back.where.z, 3);
  ASSERT_EQ(back.points.size(), 1u);
  EXPECT_EQ(back.points.find(5)->y, 5);
}

}  // namespace
}  // namespace tw::engine::nrbf::test
