#pragma once
// Type-erased descriptions of the classes a save holds, made once per C++ type by Codec.h from
// its Schema. The writer and the reader work only with these, so neither is a template.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/nrbf/Format.h"

namespace tw::engine::nrbf {

class Writer;
class Reader;

struct MemberInfo {
  std::string_view name;
  BinaryType binary_type = BinaryType::Primitive;
  PrimitiveType primitive = PrimitiveType::None;
  std::string_view type_name;  // the class named by a Class or SystemClass member
  std::string_view library;    // the library of a Class member
  size_t offset = 0;           // of the member inside its owner; write and read get the member
  uint8_t raw_size = 0;        // a number stored as its bytes: copied without calling write or read
  void (*write)(Writer&, const void* member) = nullptr;
  bool (*read)(Reader&, void* member) = nullptr;
};

// A number of its own for every ClassInfo and MapInfo, so the writer finds what it wrote for a
// class without searching.
uint32_t NewClassIndex();

struct ClassInfo {
  std::string_view name;
  std::string_view library;  // empty for system classes, which live in the core library
  const MemberInfo* members = nullptr;
  size_t member_count = 0;
  uint32_t index = NewClassIndex();
};

// What the reader needs to fill a map of one C++ type from a dictionary object.
struct MapInfo {
  std::string_view dictionary_name;  // System.Collections.Generic.Dictionary`2[[K],[V]]
  std::string_view pairs_name;       // the KeyValuePair`2[[K],[V]][] member type
  std::string_view pair_name;        // its element class
  std::string_view key_name;         // K, assembly-qualified, as the comparer's generic argument
  void (*clear)(void* map) = nullptr;
  // Reads count inline pair records into the map, in order.
  bool (*read_pairs)(Reader&, void* map, int32_t count) = nullptr;
  uint32_t index = NewClassIndex();
};

}  // namespace tw::engine::nrbf
