/*
 * Feeds the reader files it must refuse and checks both the failure and its message. Bytes
 * serializes a good record, and the damage table edits a fresh copy for each case, at offsets that
 * are fixed or found by byte pattern. Other tests pair C++ types that share a file name, so that
 * what was written differs from what the reading type expects. The last test gives one Reader a
 * broken file and then a good one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "tests/engine/nrbf/TestRecords.h"

namespace tw::engine::nrbf::test {

// Two classes under one file name, to write what our records cannot hold.
struct KeysWritten {
  std::vector<std::pair<int32_t, int32_t>> map;  // lets a key repeat
};
struct KeysRead {
  OrderedMap<int32_t, int32_t> map;
};
struct OtherWide {
  int32_t day = 0;
  int32_t extra = 77;
};
struct OtherFloat {
  float day = 0;
};

}  // namespace tw::engine::nrbf::test

namespace tw::engine::nrbf {

template <>
struct MapTraits<std::vector<std::pair<int32_t, int32_t>>> {
  using M = std::vector<std::pair<int32_t, int32_t>>;
  using Key = int32_t;
  using Value = int32_t;
  static size_t Size(const M& m) { return m.size(); }
  static void Clear(M& m) { m.clear(); }
  template <class Fn>
  static void ForEach(const M& m, Fn&& fn) {
    for (const auto& [k, v] : m) fn(k, v);
  }
  // Accepts a repeated key and reports success, since this type must hold what a real map would
  // refuse.
  static bool Insert(M& m, Key&& k, Value&& v) {
    m.emplace_back(k, v);
    return true;
  }
};

// The field list is variadic because of its commas, and its &T:: names resolve to the T alias that
// the expansion declares. Types given the same Name pass for one class in a file.
#define TW_TEST_CLASS(Type, Name, ...)                            \
  template <>                                                     \
  struct Schema<test::Type> {                                     \
    using T = test::Type;                                         \
    static constexpr auto kind = ClassKind::Class;                \
    static constexpr std::string_view name = Name;                \
    static constexpr std::string_view library = test::kLibrary;   \
    static constexpr auto fields = Fields(__VA_ARGS__);           \
  };
TW_TEST_CLASS(KeysWritten, "Tillwork.Keys", Field<&T::map>{"map"})
TW_TEST_CLASS(KeysRead, "Tillwork.Keys", Field<&T::map>{"map"})
TW_TEST_CLASS(OtherWide, "Tillwork.Other", Field<&T::day>{"day"}, Field<&T::extra>{"extra"})
TW_TEST_CLASS(OtherFloat, "Tillwork.Other", Field<&T::day>{"day"})
#undef TW_TEST_CLASS

}  // namespace tw::engine::nrbf

namespace tw::engine::nrbf::test {
namespace {

// The copy outlives the local writer, and the caller can resize and patch it.
template <class T>
std::vector<uint8_t> Bytes(const T& record) {
  Writer w;
  const auto b = Serialize(w, record);
  return {b.begin(), b.end()};
}

size_t Find(const std::vector<uint8_t>& bytes, std::initializer_list<uint8_t> pattern, size_t from = 0) {
  const auto it = std::search(bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.end(), pattern.begin(), pattern.end());
  EXPECT_NE(it, bytes.end()) << "pattern not in the fixture";
  return static_cast<size_t>(it - bytes.begin());
}

void PutI32(std::vector<uint8_t>& bytes, size_t at, int32_t v) { std::memcpy(bytes.data() + at, &v, 4); }

// The byte patterns below depend on these contents: spare stays null, and the name "n" becomes
// object 3.
Root SmallRoot() {
  Root r;
  r.name = "n";
  r.boxes.try_emplace("a", Box{});
  r.boxes.entries[0].second.items.try_emplace(3, Stack{"s", 1, 0, "u"});
  r.counts.try_emplace("a", 1);
  return r;
}

struct Damage {
  const char* what;
  std::function<void(std::vector<uint8_t>&)> damage;
  const char* reason;  // part of the error message
};

TEST(Reader, RejectsDamageWithAReason) {
  // The header's root id starts at byte 1 and the format version at byte 9. The class name
  // Tillwork.Root is 13 characters long, so its member count starts 13 bytes after the T.
  const std::vector<Damage> cases = {
      {"no header", [](auto& b) { b[0] = 5; }, "no header"},
      {"format version", [](auto& b) { PutI32(b, 9, 2); }, "format version"},
      {"unknown record", [](auto& b) { b.back() = 0x2a; }, "unexpected record type 42"},
      {"bytes after the end", [](auto& b) { b.push_back(0); }, "after the end"},
      {"truncated", [](auto& b) { b.resize(b.size() - 3); }, "ends early"},
      {"root id out of range", [](auto& b) { PutI32(b, 1, 1 << 30); }, "out of range"},
      {"reference to nothing",
       [](auto& b) {
         // The root's last member, a null spare box, now refers to an object nobody writes.
         const size_t at = Find(b, {9, 10, 0, 0, 0, 10}) + 5;
         // A null takes one byte and a reference five, so the 10 becomes a 9 and the id's four
         // bytes are inserted after it. No object in the fixture has id 60.
         b[at] = 9;
         b.insert(b.begin() + static_cast<std::ptrdiff_t>(at) + 1, {60, 0, 0, 0});
       },
       "never written"},
      {"reference to the root",
       [](auto& b) {
         const size_t at = Find(b, {9, 7, 0, 0, 0});
         // Keeps the reference's leading 9 and changes its id from 7 to 1, the root's own.
         PutI32(b, at + 1, 1);
       },
       "referred to twice"},
      {"huge pair count",
       [](auto& b) {
         const size_t at = Find(b, {7});  // first BinaryArray: id, type 0, rank 1, then the count
         const size_t array = Find(b, {0, 1, 0, 0, 0}, at + 5);
         // Five bytes on from the match skips the type byte and the four-byte rank.
         PutI32(b, array + 5, 0x7fffffff);
       },
       "impossible pair count"},
      {"huge member count", [](auto& b) { PutI32(b, Find(b, {'T', 'i', 'l', 'l', 'w', 'o', 'r', 'k', '.', 'R'}) + 13, 0x40000000); },
       "impossible member count"},
      {"huge string length",
       [](auto& b) {
         const size_t at = Find(b, {6, 3, 0, 0, 0, 1, 'n'});  // the string "n", object 3
         // A set high bit means that the length goes on in the next byte. These two bytes alone
         // set its low 14 bits, which makes it at least 16383, longer than the file.
         b[at + 5] = 0xff;
         b[at + 6] = 0xff;
       },
       "ends early"},
  };
  for (const Damage& c : cases) {
    std::vector<uint8_t> bytes = Bytes(SmallRoot());
    c.damage(bytes);
    Root back;
    Reader r;
    EXPECT_FALSE(Deserialize(r, bytes, back)) << c.what;
    EXPECT_NE(r.Error().find(c.reason), std::string::npos) << c.what << ": " << r.Error();
  }
}

TEST(Reader, ChecksTheRootClass) {
  Reader r;
  Other other;
  EXPECT_FALSE(Deserialize(r, Bytes(SmallRoot()), other));
  EXPECT_NE(r.Error().find("\"Tillwork.Root\" where \"Tillwork.Other\""), std::string::npos) << r.Error();
}

TEST(Reader, MatchesMembersByNameAndType) {
  Reader r;
  // A member the file lacks keeps its default.
  OtherWide wide;
  ASSERT_TRUE(Deserialize(r, Bytes(Other{5}), wide)) << r.Error();
  EXPECT_EQ(wide.day, 5);
  EXPECT_EQ(wide.extra, 77);
  // A member we do not know, or one of another type, is another class.
  Other narrow;
  EXPECT_FALSE(Deserialize(r, Bytes(OtherWide{}), narrow));
  EXPECT_NE(r.Error().find("no member \"extra\""), std::string::npos) << r.Error();
  OtherFloat f;
  // The class name and the member name both match here; int32 against float is the only
  // difference.
  EXPECT_FALSE(Deserialize(r, Bytes(Other{5}), f));
  EXPECT_NE(r.Error().find("wrong type"), std::string::npos) << r.Error();
}

TEST(Reader, RejectsARepeatedKey) {
  KeysWritten twice;
  twice.map = {{4, 1}, {4, 2}};
  KeysRead back;
  Reader r;
  EXPECT_FALSE(Deserialize(r, Bytes(twice), back));
  EXPECT_NE(r.Error().find("repeats a key"), std::string::npos) << r.Error();
}

TEST(Reader, ReusesItselfAfterAFailure) {
  Reader r;
  std::vector<uint8_t> bad = Bytes(SmallRoot());
  bad.resize(40);
  Root back;
  EXPECT_FALSE(Deserialize(r, bad, back));
  Root good;
  // A fresh record goes in, so a failure here would come from state the reader kept from the cut
  // file.
  EXPECT_TRUE(Deserialize(r, Bytes(SmallRoot()), good)) << r.Error();
  EXPECT_TRUE(good == SmallRoot());
}

}  // namespace
}  // namespace tw::engine::nrbf::test
