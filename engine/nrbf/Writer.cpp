/*
 * Writes an object graph breadth-first into one buffer. Write emits the stream header and the
 * root, then works through queue_, whose callbacks come back into Object, Dictionary or PairArray
 * and may queue more objects. The class, library, comparer and string tables last for one Write
 * and decide whether a thing is written in full or as a reference. Ids are handed out as the bytes
 * go out, so reordering calls changes the ids in the stream.
 */
#include "engine/nrbf/Writer.h"

#include "engine/nrbf/HashSize.h"

namespace tw::engine::nrbf {
namespace {

uint8_t Code(RecordType t) { return static_cast<uint8_t>(t); }

}  // namespace

std::span<const uint8_t> Writer::Write(const ClassInfo& root, const void* obj) {
  out_.Clear();
  strings_.Clear();
  queue_.clear();
  // Only the entries the last Write filled are reset; class_ids_ keeps its size, so classes that
  // were not met cost nothing here.
  for (const uint32_t i : used_classes_) class_ids_[i] = {};
  used_classes_.clear();
  libraries_.clear();
  comparers_.clear();
  next_id_ = 1;
  last_id_ = 0;

  const int32_t root_id = NewId();
  out_.U8(Code(RecordType::SerializedStreamHeader));
  out_.I32(root_id);
  out_.I32(-1);  // header id
  out_.I32(1);   // major version
  out_.I32(0);   // minor version
  ClassRecord(root, root_id, obj);
  for (size_t i = 0; i < queue_.size(); ++i) {
    // Field by field: fn may grow the queue and move the entry.
    const Pending& p = queue_[i];
    // String compares against this key while fn writes the object's fields.
    object_key_ = p.key;
    object_key_id_ = p.key_id;
    const RecordFn fn = p.fn;
    const int32_t id = p.id;
    const void* target = p.obj;
    fn(*this, id, target);
  }
  // Left set, this id would let the next Write's root refer to a string of this stream.
  object_key_id_ = 0;
  out_.U8(Code(RecordType::MessageEnd));
  return out_.Bytes();
}

// Being the last id looked up, a new id that is looked up again straight away does not advance the
// counter.
int32_t Writer::NewId() {
  last_id_ = next_id_++;
  return last_id_;
}

// With last_id_ 5 and next_id_ 6, SeenId(3) moves next_id_ to 7, so 6 is never given to an object;
// a second SeenId(3) leaves it at 7.
void Writer::SeenId(int32_t id) {
  if (id != last_id_) ++next_id_;
  last_id_ = id;
}

void Writer::Ref(int32_t id) { out_.Record(Code(RecordType::MemberReference), id); }

// Leaves the string and its id in last_string_ and last_string_id_ on every path, as InlinePair
// reads them after writing a key. Only views are kept, so the graph's strings must stay in place
// until Write returns.
void Writer::String(std::string_view s) {
  last_string_ = s;
  if (object_key_id_ != 0 && StringTable::Equal(s, object_key_)) {
    last_string_id_ = object_key_id_;
    SeenId(object_key_id_);
    Ref(object_key_id_);
    return;
  }
  const uint64_t hash = StringTable::Hash(s);
  if (const int32_t id = strings_.Find(s, hash)) {
    last_string_id_ = id;
    SeenId(id);
    Ref(id);
    return;
  }
  const int32_t id = NewId();
  last_string_id_ = id;
  // Keys are unique in their map and come back, if at all, as a field of their own record,
  // which is linked above; caching them would only push out the names that do recur.
  if (!writing_key_) strings_.Add(s, hash, id);
  out_.Record(Code(RecordType::BinaryObjectString), id);
  out_.String(s);
}

// The id is fixed and the reference written now, the record later. Inside a pair's value the
// object also takes the pair's key along; elsewhere pair_key_id_ is 0 and it has none.
void Writer::Reference(const void* obj, RecordFn fn) {
  const int32_t id = NewId();
  queue_.push_back({id, obj, fn, pair_key_, pair_key_id_});
  Ref(id);
}

void Writer::Inline(const ClassInfo& info, const void* obj) { ClassRecord(info, ValueTypeId(), obj); }

void Writer::Object(const ClassInfo& info, int32_t id, const void* obj) { ClassRecord(info, id, obj); }

// The first use of a library emits a record on the spot, so call this for a new library only
// between records.
int32_t Writer::LibraryId(std::string_view library) {
  for (const auto& [name, id] : libraries_)
    if (name == library) return id;
  const int32_t id = NewId();
  libraries_.emplace_back(library, id);
  out_.U8(Code(RecordType::BinaryLibrary));
  out_.I32(id);
  out_.String(library);
  return id;
}

// The id must not be 0, which marks a free entry; negative value type ids are fine. If a
// dictionary with 4 members came first as id 7, an empty one with 3 gets 0 and a full record, and
// the next one with 4 still gets 7.
int32_t Writer::EarlierRecord(uint32_t class_index, uint32_t member_count, int32_t id) {
  if (class_index >= class_ids_.size()) [[unlikely]]
    class_ids_.resize(class_index + 1);
  ClassRecordId& c = class_ids_[class_index];
  if (c.id == 0) {
    c = {id, member_count};
    used_classes_.push_back(class_index);
    return 0;
  }
  return c.member_count == member_count ? c.id : 0;
}

void Writer::ClassRecord(const ClassInfo& info, int32_t id, const void* obj) {
  ClassHeader(info, id);
  const auto* base = static_cast<const uint8_t*>(obj);
  for (size_t i = 0; i < info.member_count; ++i) {
    const MemberInfo& m = info.members[i];
    // A nonzero raw_size means the field's bytes in memory go out unchanged; other members get the
    // address of their field and write themselves.
    if (m.raw_size)
      out_.Raw(base + m.offset, m.raw_size);
    else
      m.write(*this, base + m.offset);
  }
}

// Needs a ClassInfo with the key as member 0 and the value as member 1; the offsets are not used,
// as both addresses are passed in.
void Writer::InlinePair(const ClassInfo& info, const void* key, const void* value) {
  ClassHeader(info, ValueTypeId());
  // A key that is not a string leaves this at 0, so the value's object gets no key to link to. A
  // string key written as id 12 gives 12, and a field equal to it becomes a reference to 12.
  last_string_id_ = 0;
  writing_key_ = true;
  info.members[0].write(*this, key);
  writing_key_ = false;
  pair_key_ = last_string_;
  pair_key_id_ = last_string_id_;
  info.members[1].write(*this, value);
  // Objects referenced after this pair must not inherit its key.
  pair_key_id_ = 0;
}

void Writer::ClassHeader(const ClassInfo& info, int32_t id) {
  if (const int32_t meta_id = EarlierRecord(info.index, static_cast<uint32_t>(info.member_count), id)) {
    out_.Record(Code(RecordType::ClassWithId), id, meta_id);
  } else {
    // Libraries come first: their records may not appear inside this one.
    const int32_t library_id = info.library.empty() ? 0 : LibraryId(info.library);
    // Emits the members' libraries ahead of the record, so that the LibraryId call among the
    // member types below only looks up an id.
    for (size_t i = 0; i < info.member_count; ++i)
      if (info.members[i].binary_type == BinaryType::Class) LibraryId(info.members[i].library);
    out_.U8(Code(info.library.empty() ? RecordType::SystemClassWithMembersAndTypes
                                      : RecordType::ClassWithMembersAndTypes));
    out_.I32(id);
    out_.String(info.name);
    out_.I32(static_cast<int32_t>(info.member_count));
    // The layout goes by column: all names, then all type codes, then the extra type details,
    // hence separate passes over the members.
    for (size_t i = 0; i < info.member_count; ++i) out_.String(info.members[i].name);
    for (size_t i = 0; i < info.member_count; ++i) out_.U8(static_cast<uint8_t>(info.members[i].binary_type));
    for (size_t i = 0; i < info.member_count; ++i) {
      const MemberInfo& m = info.members[i];
      switch (m.binary_type) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray: out_.U8(static_cast<uint8_t>(m.primitive)); break;
        case BinaryType::SystemClass: out_.String(m.type_name); break;
        case BinaryType::Class:
          out_.String(m.type_name);
          out_.I32(LibraryId(m.library));
          break;
        default: break;
      }
    }
    // The class's own library id closes the header, before the first member value; a system class
    // has none.
    if (!info.library.empty()) out_.I32(library_id);
  }
}

// Writes the values in the order DictionaryRecord names them: Version, Comparer, HashSize,
// KeyValuePairs. With count 0 there are three members, the hash size is 0 and pairs_fn is never
// queued.
void Writer::Dictionary(int32_t id, const MapInfo& map, std::string_view comparer_name, int32_t count,
                        const void* obj, RecordFn pairs_fn) {
  const bool has_pairs = count > 0;
  const uint32_t members = has_pairs ? 4 : 3;
  if (const int32_t meta_id = EarlierRecord(map.index, members, id)) {
    out_.Record(Code(RecordType::ClassWithId), id, meta_id);
  } else {
    DictionaryRecord(id, map, comparer_name, has_pairs);
  }

  // A map read back counts one change per insertion, which is what the formatter then writes.
  out_.I32(count);
  int32_t comparer_id = 0;
  for (const auto& [name, known] : comparers_) {
    if (name == comparer_name) {
      comparer_id = known;
      break;
    }
  }
  if (comparer_id != 0) {
    // A shared comparer still counts as a lookup, so later ids shift just as they do for a
    // repeated string.
    SeenId(comparer_id);
    Ref(comparer_id);
  } else {
    comparer_id = NewId();
    comparers_.emplace_back(comparer_name, comparer_id);
    // Queued before the pair array, so the comparer's record also comes first in the stream.
    queue_.push_back({comparer_id, nullptr, &Writer::ComparerRecord, {}, 0});
    Ref(comparer_id);
  }
  out_.I32(has_pairs ? HashSize(count) : 0);
  if (has_pairs) Reference(obj, pairs_fn);
}

// The queue entry carries no object, so the name is found again through the id in comparers_.
void Writer::ComparerRecord(Writer& w, int32_t id, const void*) {
  // A comparer has no fields; its record is its class name.
  for (const auto& [name, known] : w.comparers_) {
    if (known != id) continue;
    w.out_.U8(Code(RecordType::SystemClassWithMembersAndTypes));
    w.out_.I32(id);
    w.out_.String(name);
    w.out_.I32(0);
    return;
  }
}

void Writer::DictionaryRecord(int32_t id, const MapInfo& map, std::string_view comparer_name, bool has_pairs) {
  out_.U8(Code(RecordType::SystemClassWithMembersAndTypes));
  out_.I32(id);
  out_.String(map.dictionary_name);
  out_.I32(has_pairs ? 4 : 3);
  out_.String("Version");
  out_.String("Comparer");
  out_.String("HashSize");
  if (has_pairs) out_.String("KeyValuePairs");
  // Type codes for the members in the order of their names; the details after them follow the same
  // order.
  out_.U8(static_cast<uint8_t>(BinaryType::Primitive));
  out_.U8(static_cast<uint8_t>(BinaryType::SystemClass));
  out_.U8(static_cast<uint8_t>(BinaryType::Primitive));
  if (has_pairs) out_.U8(static_cast<uint8_t>(BinaryType::SystemClass));
  out_.U8(static_cast<uint8_t>(PrimitiveType::Int32));
  out_.String(comparer_name);
  out_.U8(static_cast<uint8_t>(PrimitiveType::Int32));
  if (has_pairs) out_.String(map.pairs_name);
}

// Writes only the head of the array. The caller must follow it with exactly count pairs, or a
// reader loses its place in the stream.
void Writer::PairArray(int32_t id, const MapInfo& map, int32_t count) {
  out_.U8(Code(RecordType::BinaryArray));
  out_.I32(id);
  out_.U8(static_cast<uint8_t>(BinaryArrayType::Single));
  out_.I32(1);  // rank
  out_.I32(count);
  out_.U8(static_cast<uint8_t>(BinaryType::SystemClass));
  out_.String(map.pair_name);
}

}  // namespace tw::engine::nrbf
