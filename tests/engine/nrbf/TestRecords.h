/*
 * Defines plain records and, for each, a Schema that gives the codec a class kind, a file name, a
 * library and, except for the enum, a field list. Root reaches the other shapes: it holds a Point
 * by value, Boxes in a map and behind a pointer, and through them Stacks. The equality operators
 * let a test compare a record it wrote with one it read back. Records and schemas must change
 * together, since a member left out of its field list is not described to the codec.
 */
#pragma once
// Small records that exercise every kind of member the codec supports.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/nrbf/Codec.h"
#include "tests/engine/nrbf/OrderedMap.h"

namespace tw::engine::nrbf::test {

inline constexpr std::string_view kLibrary = "Tillwork, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// The gaps between the values show up a codec that stores an enumerator's position instead of its
// number: Green must travel as 10, not 2.
enum class Color : int32_t { None = 0, Red = 2, Green = 10 };

struct Point {
  float x = 0, y = 0, z = 0;
  bool operator==(const Point&) const = default;
};

struct Stack {
  std::string item_id;
  int32_t quantity = 0;
  float durability = 0;
  // Absent and empty are different values here: nullopt does not equal an empty string.
  std::optional<std::string> uid;
  bool operator==(const Stack&) const = default;
};

struct Box {
  OrderedMap<int32_t, Stack> items;
  Color color = Color::None;
  std::string uid;
  bool operator==(const Box&) const = default;
};

struct Root {
  std::optional<std::string> name;
  std::string version;
  DateTime saved;
  int32_t day = 0;
  float hour = 0;
  bool fresh = false;
  double exact = 0;
  int64_t big = 0;
  Color color = Color::None;
  Point where;
  OrderedMap<std::string, Box> boxes;
  OrderedMap<std::string, int32_t> counts;
  OrderedMap<Color, float> by_color;
  OrderedMap<std::string, bool> flags;
  std::unique_ptr<Box> spare;
  // Written by hand because a defaulted comparison would compare the addresses in spare. Two
  // spares are equal when both are null, or when both exist and their boxes match.
  bool operator==(const Root& o) const {
    return name == o.name && version == o.version && saved == o.saved && day == o.day && hour == o.hour &&
           fresh == o.fresh && exact == o.exact && big == o.big && color == o.color && where == o.where &&
           boxes == o.boxes && counts == o.counts && by_color == o.by_color && flags == o.flags &&
           (spare ? o.spare && *spare == *o.spare : !o.spare);
  }
};

// Another class, for the wrong-root check.
struct Other {
  int32_t day = 0;
};

}  // namespace tw::engine::nrbf::test

namespace tw::engine::nrbf {

template <>
struct Schema<test::Color> {
  static constexpr auto kind = ClassKind::Enum;
  static constexpr std::string_view name = "Tillwork.Color";
  static constexpr std::string_view library = test::kLibrary;
};

template <>
struct Schema<test::Point> {
  using T = test::Point;
  static constexpr auto kind = ClassKind::ValueType;
  static constexpr std::string_view name = "Tillwork.Point";
  static constexpr std::string_view library = test::kLibrary;
  // Each string is the member's name in the file, and the reader matches on it, so renaming the
  // C++ member alone leaves the format as it was.
  static constexpr auto fields = Fields(Field<&T::x>{"x"}, Field<&T::y>{"y"}, Field<&T::z>{"z"});
};

template <>
struct Schema<test::Stack> {
  using T = test::Stack;
  static constexpr auto kind = ClassKind::Class;
  static constexpr std::string_view name = "Tillwork.Stack";
  static constexpr std::string_view library = test::kLibrary;
  static constexpr auto fields = Fields(Field<&T::item_id>{"item_id"}, Field<&T::quantity>{"quantity"},
                                        Field<&T::durability>{"durability"}, Field<&T::uid>{"uid"});
};

template <>
struct Schema<test::Box> {
  using T = test::Box;
  static constexpr auto kind = ClassKind::Class;
  static constexpr std::string_view name = "Tillwork.Box";
  static constexpr std::string_view library = test::kLibrary;
  static constexpr auto fields = Fields(Field<&T::items>{"items"}, Field<&T::color>{"color"}, Field<&T::uid>{"uid"});
};

template <>
struct Schema<test::Root> {
  using T = test::Root;
  static constexpr auto kind = ClassKind::Class;
  static constexpr std::string_view name = "Tillwork.Root";
  static constexpr std::string_view library = test::kLibrary;
  // The reader tests patch byte patterns that depend on this order: they expect the first string,
  // name, to be object 3 and a null spare to come last, right after the reference to object 10.
  static constexpr auto fields =
      Fields(Field<&T::name>{"name"}, Field<&T::version>{"version"}, Field<&T::saved>{"saved"}, Field<&T::day>{"day"},
             Field<&T::hour>{"hour"}, Field<&T::fresh>{"fresh"}, Field<&T::exact>{"exact"}, Field<&T::big>{"big"},
             Field<&T::color>{"color"}, Field<&T::where>{"where"}, Field<&T::boxes>{"boxes"},
             Field<&T::counts>{"counts"}, Field<&T::by_color>{"by_color"}, Field<&T::flags>{"flags"},
             Field<&T::spare>{"spare"});
};

template <>
struct Schema<test::Other> {
  using T = test::Other;
  static constexpr auto kind = ClassKind::Class;
  static constexpr std::string_view name = "Tillwork.Other";
  static constexpr std::string_view library = test::kLibrary;
  static constexpr auto fields = Fields(Field<&T::day>{"day"});
};

}  // namespace tw::engine::nrbf
