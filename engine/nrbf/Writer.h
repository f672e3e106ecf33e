#pragma once
// Writes an object graph the way the .NET binary formatter does, byte for byte: objects in the
// order they are first met (the root, then each referenced object after the one that refers to
// it), strings and comparers shared by reference, a full class record for the first object of a
// class and class ids after that, and object ids counted exactly as the formatter counts them.
// Driven by ClassInfo tables; Codec.h turns C++ records into those.
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/nrbf/ByteWriter.h"
#include "engine/nrbf/ClassInfo.h"
#include "engine/nrbf/StringTable.h"

namespace tw::engine::nrbf {

class Writer {
 public:
  using RecordFn = void (*)(Writer&, int32_t id, const void* obj);

  // Serialises the graph under root. The bytes stay valid until the next Write.
  std::span<const uint8_t> Write(const ClassInfo& root, const void* obj);

  // For the codecs, while a graph is written:
  ByteWriter& Out() { return out_; }
  void String(std::string_view s);
  void Null() { out_.U8(static_cast<uint8_t>(RecordType::ObjectNull)); }
  // A reference to an object of its own (a class or a map): written later by fn.
  void Reference(const void* obj, RecordFn fn);
  // A value type (struct, enum): written here, inside its owner.
  void Inline(const ClassInfo& info, const void* obj);
  // A key/value pair of a dictionary's pair array; the two members are passed apart.
  void InlinePair(const ClassInfo& info, const void* key, const void* value);
  // The record of a referenced class object, called from its RecordFn.
  void Object(const ClassInfo& info, int32_t id, const void* obj);
  // A dictionary object: its four members, the comparer shared per key type and, unless empty,
  // a reference to its pair array (written by pairs_fn with obj).
  void Dictionary(int32_t id, const MapInfo& map, std::string_view comparer_name, int32_t count, const void* obj,
                  RecordFn pairs_fn);
  // Starts the pair array of a dictionary; the caller then writes count pairs with Inline.
  void PairArray(int32_t id, const MapInfo& map, int32_t count);

 private:
  struct Pending {
    int32_t id;
    const void* obj;
    RecordFn fn;
    // The string key of the map entry that holds the object, if any: a record's uid field is
    // usually its key again, and is then written as a reference to it.
    std::string_view key;
    int32_t key_id;
  };

  // The formatter counts an id for every object it looks up, even one it has seen (unless it is
  // the very object looked up last), and a value type takes the next count as a negative id.
  int32_t NewId();
  void SeenId(int32_t id);
  int32_t ValueTypeId() { return -next_id_++; }

  void ClassRecord(const ClassInfo& info, int32_t id, const void* obj);
  void ClassHeader(const ClassInfo& info, int32_t id);
  // The formatter keeps the first record of each class and refers to it by id from every later
  // object with the same members; one with other members (an empty dictionary has no pair array)
  // gets a full record of its own, which is not kept. Returns 0 for a full record.
  int32_t EarlierRecord(uint32_t class_index, uint32_t member_count, int32_t id);
  void DictionaryRecord(int32_t id, const MapInfo& map, std::string_view comparer_name, bool has_pairs);
  static void ComparerRecord(Writer& w, int32_t id, const void*);
  int32_t LibraryId(std::string_view library);
  void Ref(int32_t id);

  ByteWriter out_;
  StringTable strings_;
  std::vector<Pending> queue_;
  struct ClassRecordId {
    int32_t id;  // 0 while no object of the class was written
    uint32_t member_count;
  };
  std::vector<ClassRecordId> class_ids_;  // by ClassInfo::index
  std::vector<uint32_t> used_classes_;    // the entries to clear for the next Write
  std::vector<std::pair<std::string_view, int32_t>> libraries_;
  std::vector<std::pair<std::string_view, int32_t>> comparers_;
  int32_t next_id_ = 1;
  int32_t last_id_ = 0;
  std::string_view last_string_;  // the string member written last, with its id
  int32_t last_string_id_ = 0;
  bool writing_key_ = false;
  std::string_view pair_key_;  // while a pair's value is written: its key, if a string
  int32_t pair_key_id_ = 0;
  std::string_view object_key_;  // while a queued object is written: the key it was stored under
  int32_t object_key_id_ = 0;
};

}  // namespace tw::engine::nrbf
