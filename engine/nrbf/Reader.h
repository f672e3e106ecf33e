#pragma once
// Reads an object graph written by the .NET binary formatter (or by Writer) into C++ records
// described by ClassInfo tables. Every file is untrusted: each length and count is checked
// against the bytes left, object ids are bounded by the file size, a reference must name an
// object that appears exactly once and that nothing else refers to (strings and comparers
// excepted), and every class must match the record expected at its place. Nothing recurses on
// what the file says: referenced objects are queued and filled when their record arrives.
// Any damage ends the read with a reason; the half-filled record is the caller's to drop.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/nrbf/ByteReader.h"
#include "engine/nrbf/ClassInfo.h"

namespace tw::engine::nrbf {

class Reader {
 public:
  // Work left for the end of the message; see Defer.
  struct Deferred {
    virtual ~Deferred() = default;
    virtual bool Finish(Reader& reader) = 0;
  };

  bool Read(std::span<const uint8_t> bytes, const ClassInfo& root, void* obj);
  const std::string& Error() const { return error_; }

  // For the codecs, while a graph is read:
  ByteReader& In() { return in_; }
  template <class T>
  bool Get(T& v) {
    return in_.Fixed(&v, sizeof v) || Truncated();
  }
  // A string member: a new string, a reference to an earlier one, or null.
  bool String(std::string_view& out, bool& is_null);
  // A member that refers to a class object, filled into target when its record arrives.
  bool ObjectRef(const ClassInfo& info, void* target, bool& is_null);
  // A member that refers to a dictionary; null leaves the map empty.
  bool MapRef(const MapInfo& info, void* map);
  // A value type written inside its owner.
  bool Inline(const ClassInfo& info, void* obj);
  // Runs at the end of the message, last deferred first, once every referenced object is in.
  void Defer(std::unique_ptr<Deferred> work) { deferred_.push_back(std::move(work)); }

  bool Fail(std::string_view why);  // records the reason with the offset; always false
  bool Truncated() { return Fail("the file ends early"); }

 private:
  enum class Kind : uint8_t { Free, Library, String, Object, Map, Pairs, Comparer, Filled, ComparerFilled };
  // One per object id the file may use: four bytes, as a large save has millions.
  struct IdEntry {
    Kind kind : 4 = Kind::Free;
    uint32_t index : 28 = 0;  // into strings_ or slots_
  };
  static_assert(sizeof(IdEntry) == 4);
  // A string of the input, by place.
  struct StringAt {
    uint32_t offset;
    uint32_t size;
  };
  struct Slot {
    void* target;
    const void* info;  // ClassInfo for objects, MapInfo for maps, pairs and comparers
  };
  struct FileMember {
    std::string_view name;
    BinaryType binary_type;
    PrimitiveType primitive;
    std::string_view type_name;
    int32_t library_id;
  };
  struct Meta {
    std::string_view name;
    uint32_t first_member;
    uint32_t member_count;
    const ClassInfo* bound = nullptr;  // the class this record was matched with, once it was
    uint32_t first_binding = 0;        // where its file-to-class member order starts in bindings_
  };

  bool Record(uint8_t type);
  bool ClassHeader(uint8_t type, int32_t id, uint32_t& meta);
  bool Bind(uint32_t meta, const ClassInfo& info);
  bool ClassBody(uint8_t type, int32_t id, const ClassInfo& info, void* obj);
  bool DictionaryBody(uint8_t type, int32_t id, const MapInfo& info, void* map);
  bool ComparerBody(uint8_t type, int32_t id, const MapInfo& info);
  bool PairArrayBody(const MapInfo& info, void* map);
  bool Claim(int32_t id, Kind kind, void* target, const void* info);
  IdEntry* Entry(int32_t id);
  std::string_view LibraryName(int32_t id);
  bool MemberMatches(const FileMember& f, const MemberInfo& m);

  ByteReader in_;
  std::string error_;
  std::vector<IdEntry> ids_;
  size_t max_id_ = 0;
  size_t pending_ = 0;
  const uint8_t* input_ = nullptr;
  std::vector<StringAt> strings_;
  std::vector<Slot> slots_;
  std::vector<std::pair<int32_t, std::string_view>> libraries_;
  std::vector<FileMember> members_;
  std::vector<Meta> metas_;
  std::vector<uint16_t> bindings_;
  std::unordered_map<int32_t, uint32_t> meta_by_id_;
  std::vector<std::unique_ptr<Deferred>> deferred_;
};

}  // namespace tw::engine::nrbf
