/*
 * Pins down the behaviour of OrderedMap that other code can lean on: iteration follows insertion,
 * except that a new key takes the place freed most recently. A table of small operation scripts
 * covers the order, and separate tests cover lookups, stable value addresses, growth, copying and
 * moving, change counters and equality. Keys() turns a map into a plain list, so that orders can
 * be compared directly.
 */
#include "game/core/OrderedMap.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using tw::OrderedMap;

namespace {

template <class M>
std::vector<typename M::key_type> Keys(const M& m) {
  std::vector<typename M::key_type> keys;
  for (const auto& [k, v] : m) keys.push_back(k);
  return keys;
}

using Keys_t = std::vector<std::string>;

// One row: a script of operations ("+k" adds, "-k" removes, "=k" replaces the value) and the
// iteration order it must leave.
struct OrderCase {
  // Also becomes the test's name, so it must be unique and use only letters, digits and
  // underscores.
  const char* name;
  std::vector<std::string> script;
  Keys_t order;
};

class OrderedMapOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(OrderedMapOrder, FollowsInsertionWithLastFreedPlaceReusedFirst) {
  OrderedMap<std::string, int> m;
  // Grows with each add or replace, so no two writes in a script store the same value.
  int n = 0;
  for (const std::string& op : GetParam().script) {
    const std::string key = op.substr(1);
    if (op[0] == '+') {
      EXPECT_TRUE(m.try_emplace(key, ++n).second) << op;
    } else if (op[0] == '-') {
      EXPECT_EQ(m.erase(key), 1u) << op;
    } else {
      // False means that the key was already there and only its value changed.
      EXPECT_FALSE(m.insert_or_assign(key, ++n).second) << op;
    }
  }
  EXPECT_EQ(Keys(m), GetParam().order);
  EXPECT_EQ(m.size(), GetParam().order.size());
}

// In several_removals, a to d fill places 0 to 3 and the removals free 0, then 2. So x takes 2, y
// takes 0, and z, with no free place left, goes to the end: y b x d z.
INSTANTIATE_TEST_SUITE_P(
    Cases, OrderedMapOrder,
    ::testing::Values(
        OrderCase{"plain", {"+a", "+b", "+c"}, {"a", "b", "c"}},
        OrderCase{"add_after_remove_takes_its_place", {"+a", "+b", "+c", "-b", "+d"}, {"a", "d", "c"}},
        // Several removals: the most recently removed place is reused first, then the one before.
        OrderCase{"several_removals", {"+a", "+b", "+c", "+d", "-a", "-c", "+x", "+y", "+z"}, {"y", "b", "x", "d", "z"}},
        OrderCase{"remove_last_then_add", {"+a", "+b", "-b", "+c"}, {"a", "c"}},
        OrderCase{"readd_same_key", {"+a", "+b", "+c", "-a", "+a"}, {"a", "b", "c"}},
        OrderCase{"replace_keeps_position", {"+a", "+b", "+c", "=a"}, {"a", "b", "c"}},
        OrderCase{"empty_then_refill", {"+a", "+b", "-a", "-b", "+c", "+d", "+e"}, {"d", "c", "e"}}),
    [](const ::testing::TestParamInfo<OrderCase>& row) { return std::string(row.param.name); });

TEST(OrderedMap, LookupsAndValues) {
  OrderedMap<std::string, int> m;
  EXPECT_EQ(m.get("x"), nullptr);
  EXPECT_FALSE(m.contains("x"));
  EXPECT_EQ(m.erase("x"), 0u);
  // Indexing a missing key inserts it, whereas get() above returned null and added nothing.
  m["x"] = 3;
  m.try_emplace("y", 4);
  EXPECT_FALSE(m.try_emplace("x", 9).second) << "a present key keeps its value";
  ASSERT_NE(m.get("x"), nullptr);
  EXPECT_EQ(*m.get("x"), 3);
  m.insert_or_assign("x", 7);
  EXPECT_EQ(*m.get("x"), 7);
  EXPECT_EQ(m.find("y")->second, 4);
  EXPECT_TRUE(m.find("z") == m.end());
}

TEST(OrderedMap, ValuesStayPutWhileTheMapGrows) {
  OrderedMap<int, std::string> m;
  // Held across 4999 further inserts; callers may keep such a pointer only if growth never moves a
  // value.
  std::string* first = &m.try_emplace(0, "zero").first->second;
  for (int i = 1; i < 5000; ++i) m.try_emplace(i, std::to_string(i));
  EXPECT_EQ(first, m.get(0));
  EXPECT_EQ(*first, "zero");
  for (int i = 1; i < 5000; i += 2) m.erase(i);
  // The loop removed the 2500 odd keys, leaving 0 to 4998 in steps of two.
  EXPECT_EQ(m.size(), 2500u);
  EXPECT_EQ(*m.get(4998), "4998");
}

TEST(OrderedMap, ManyKeysSurviveRehashInOrder) {
  OrderedMap<int, int> m;
  // Each value is its insertion number, so rising values in the last loop prove the order. Nothing
  // is added after the removals, which would fill gaps and break that rise.
  for (int i = 0; i < 1000; ++i) m.try_emplace(i * 7919, i);
  for (int i = 0; i < 1000; i += 3) m.erase(i * 7919);
  for (int i = 0; i < 1000; ++i) {
    const int* v = m.get(i * 7919);
    if (i % 3 == 0)
      EXPECT_EQ(v, nullptr);
    else
      ASSERT_TRUE(v && *v == i);
  }
  int prev = -1;
  for (const auto& [k, v] : m) {
    EXPECT_GT(v, prev);
    prev = v;
  }
}

TEST(OrderedMap, CopyKeepsOrderAndReuseOrder) {
  OrderedMap<std::string, int> m{{"a", 1}, {"b", 2}, {"c", 3}};
  // Frees place 0, then place 2. The copy has to inherit that sequence as well as the entries: x
  // goes to 2 and y to 0, giving y b x.
  m.erase("a");
  m.erase("c");
  OrderedMap<std::string, int> copy = m;
  copy.try_emplace("x", 4);
  copy.try_emplace("y", 5);
  EXPECT_EQ(Keys(copy), (Keys_t{"y", "b", "x"}));
  EXPECT_EQ(Keys(m), (Keys_t{"b"})) << "the original is untouched";

  OrderedMap<std::string, int> moved = std::move(copy);
  EXPECT_EQ(Keys(moved), (Keys_t{"y", "b", "x"}));
  EXPECT_TRUE(copy.empty());  // NOLINT: a moved-from map is empty and usable
  copy.try_emplace("q", 1);
  EXPECT_EQ(Keys(copy), (Keys_t{"q"}));
}

TEST(OrderedMap, ClearStartsOverAndVersionCountsChanges) {
  // The move-only value type also makes the test fail to compile if these operations ever need to
  // copy a value.
  OrderedMap<std::string, std::unique_ptr<int>> m;
  const uint32_t v0 = m.version();
  m.try_emplace("a", std::make_unique<int>(1));
  m.try_emplace("b", std::make_unique<int>(2));
  m.erase("a");
  // Two adds and one removal make three changes.
  EXPECT_EQ(m.version(), v0 + 3);
  // The place freed by "a" is still open here, so a clear that kept it could disturb the order of
  // c and d.
  m.clear();
  EXPECT_TRUE(m.empty());
  m.try_emplace("c", std::make_unique<int>(3));
  m.try_emplace("d", std::make_unique<int>(4));
  EXPECT_EQ(Keys(m), (Keys_t{"c", "d"})) << "freed places are forgotten by clear";
}

// A cache of pointers into a map is built again when the stamp moves: no two states of any
// maps, copies and moved-to maps included, share one.
TEST(OrderedMap, StampMarksEveryStateOfEveryMap) {
  OrderedMap<std::string, int> a{{"x", 1}};
  OrderedMap<std::string, int> b{{"x", 1}};
  // Equal contents are not enough: a cache holding pointers into one map must not be taken as
  // valid for the other.
  EXPECT_NE(a.stamp(), b.stamp());
  const uint64_t before = a.stamp();
  a.try_emplace("x", 2);
  EXPECT_EQ(a.stamp(), before) << "nothing changed";
  a.insert_or_assign("x", 2);
  EXPECT_NE(a.stamp(), before);
  OrderedMap<std::string, int> copy = a;
  EXPECT_NE(copy.stamp(), a.stamp());
  // Noted before the move, which has to give both maps new stamps: the entries have left one and
  // arrived in the other.
  const uint64_t copied = copy.stamp();
  a = std::move(copy);
  EXPECT_NE(a.stamp(), copied);
  EXPECT_NE(copy.stamp(), copied);  // NOLINT: a moved-from map is empty and usable
}

// The same pairs in another order compare unequal, so equality also covers what iteration would
// show.
TEST(OrderedMap, EqualityIsOrderSensitive) {
  OrderedMap<std::string, int> a{{"x", 1}, {"y", 2}};
  OrderedMap<std::string, int> b{{"y", 2}, {"x", 1}};
  OrderedMap<std::string, int> c{{"x", 1}, {"y", 2}};
  EXPECT_FALSE(a == b);
  EXPECT_TRUE(a == c);
}

}  // namespace
