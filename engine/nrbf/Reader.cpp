/*
 * Turns a serialised object graph into C++ objects by walking its records once, front to back.
 * Read checks the header, claims the root id and hands each record to Record, which looks up what
 * that id was claimed as and calls the matching body function. Bodies fill their target, and each
 * reference they meet claims another id with a target of its own, so a reference has to come
 * before the record it names. The id table, the slots and the pending count are the shared state
 * that ties a reference to its later record. Class descriptions are stored once and reused by
 * records that only name an earlier class id. Deferred work runs after the end marker, when
 * nothing is pending.
 */
#include "engine/nrbf/Reader.h"

namespace tw::engine::nrbf {
namespace {

constexpr std::string_view kGeneric = "System.Collections.Generic.";
// A class with more members than this is no save record of ours.
constexpr int32_t kMaxMembers = 1024;

RecordType Type(uint8_t t) { return static_cast<RecordType>(t); }

bool IsClassRecord(uint8_t t) {
  return Type(t) == RecordType::ClassWithId || Type(t) == RecordType::SystemClassWithMembersAndTypes ||
         Type(t) == RecordType::ClassWithMembersAndTypes;
}

// Cuts at 120 characters and turns each byte outside 0x20 to 0x7e into a question mark, so a
// 200-character name comes out as 120 characters, three dots and the quotes.
std::string Quote(std::string_view s) {
  // Names from a damaged file can be anything; keep messages short and printable.
  std::string out = "\"";
  for (const char c : s.substr(0, 120)) out += (c >= 0x20 && c < 0x7f) ? c : '?';
  if (s.size() > 120) out += "...";
  return out + "\"";
}

// What the standard serialisers write as a dictionary's key comparer: Mono and .NET name the
// generic, enum or object comparer of the key type.
bool IsComparerOf(std::string_view name, std::string_view key) {
  if (!name.starts_with(kGeneric)) return false;
  name.remove_prefix(kGeneric.size());
  for (const std::string_view kind : {"GenericEqualityComparer`1[[", "EnumEqualityComparer`1[[", "ObjectEqualityComparer`1[["}) {
    if (!name.starts_with(kind)) continue;
    name.remove_prefix(kind.size());
    // What is left must be exactly the key name and the two closing brackets: for a 12-character
    // key name, 14 characters. The length test rules out extra text between the two.
    return name.size() == key.size() + 2 && name.starts_with(key) && name.ends_with("]]");
  }
  return false;
}

}  // namespace

// Keeps only the first reason, which is the one nearest the damage; a caller that fails again on
// the way out does not overwrite it. The offset is where reading had got to, usually just past the
// offending bytes.
bool Reader::Fail(std::string_view why) {
  if (error_.empty()) error_ = std::string(why) + " at byte " + std::to_string(in_.Offset());
  return false;
}

// Resets all state first, so one Reader can read several inputs in turn. Names and strings are
// held as views or offsets into bytes, which must therefore stay alive and unchanged for the whole
// call.
bool Reader::Read(std::span<const uint8_t> bytes, const ClassInfo& root, void* obj) {
  in_ = ByteReader(bytes);
  input_ = bytes.data();
  error_.clear();
  // Places in the input are kept in 32 bits, indexes in 28.
  if (bytes.size() > (size_t{1} << 30)) return Fail("more than a gigabyte: no object graph of ours");
  ids_.clear();
  // Every id the formatter hands out costs the file at least four bytes, so an honest file
  // never needs more ids than this; a larger one is damage, not a reason to allocate.
  max_id_ = bytes.size() / 4 + 16;
  pending_ = 0;
  strings_.clear();
  slots_.clear();
  libraries_.clear();
  members_.clear();
  metas_.clear();
  bindings_.clear();
  meta_by_id_.clear();
  deferred_.clear();

  // The header is 17 bytes: the record type and four 32-bit numbers. header_id is read only to
  // move past it.
  uint8_t type = 0;
  int32_t root_id = 0, header_id = 0, major = 0, minor = 0;
  if (!in_.U8(type) || !Get(root_id) || !Get(header_id) || !Get(major) || !Get(minor)) return Truncated();
  if (Type(type) != RecordType::SerializedStreamHeader) return Fail("not a serialised object graph (no header)");
  if (major != 1 || minor != 0) return Fail("unknown format version " + std::to_string(major) + "." + std::to_string(minor));
  // The root is claimed as if a reference to it had just been read, so its record takes the same
  // path through Record as every other object. A root id of zero or less fails here.
  if (!Claim(root_id, Kind::Object, obj, &root)) return false;
  for (;;) {
    if (!in_.U8(type)) return Truncated();
    if (Type(type) == RecordType::MessageEnd) break;
    if (!Record(type)) return false;
  }
  // Claims and arrivals balance when the graph is complete, so the table is scanned only on
  // failure, to name the lowest id still waiting. Those four kinds are the waiting ones; Record
  // changes the kind when the record arrives.
  if (pending_ != 0) {
    for (size_t id = 0; id < ids_.size(); ++id) {
      const Kind k = ids_[id].kind;
      if (k == Kind::Object || k == Kind::Map || k == Kind::Pairs || k == Kind::Comparer)
        return Fail("object " + std::to_string(id) + " is referred to but never written");
    }
  }
  if (in_.Remaining() != 0) return Fail("data after the end of the message");
  while (!deferred_.empty()) {
    // The item leaves the queue before it runs, so Finish may defer more work without disturbing
    // it; the loop goes on until the queue is empty.
    std::unique_ptr<Deferred> work = std::move(deferred_.back());
    deferred_.pop_back();
    if (!work->Finish(*this)) return false;
  }
  return true;
}

// Returns the entry for an id, growing the table on demand. The pointer is good only until the
// next call, since growth can move the table.
Reader::IdEntry* Reader::Entry(int32_t id) {
  if (id <= 0 || static_cast<size_t>(id) > max_id_) {
    Fail("object id " + std::to_string(id) + " out of range");
    return nullptr;
  }
  // At least doubles so that rising ids do not resize each time: from empty, id 1 gives 2 entries,
  // id 2 gives 4, id 4 gives 8. The cap of max_id_ + 1 still leaves room for the largest id Entry
  // accepts.
  if (static_cast<size_t>(id) >= ids_.size()) ids_.resize(std::min(max_id_ + 1, std::max<size_t>(id + 1, ids_.size() * 2)));
  return &ids_[static_cast<size_t>(id)];
}

// Records that an id has been referred to and where its content goes. The raw target pointer is
// kept until the record arrives, so the target must not move before then. With 30 bytes left, 30 /
// 9 allows three pending objects and a fourth claim fails.
bool Reader::Claim(int32_t id, Kind kind, void* target, const void* info) {
  IdEntry* e = Entry(id);
  if (!e) return false;
  if (e->kind != Kind::Free) return Fail("object " + std::to_string(id) + " is referred to twice");
  // Every object still to come takes at least a nine-byte record: more than the rest of the
  // file can hold is damage, found before the buffers for them grow.
  if (pending_ + 1 > in_.Remaining() / 9) return Fail("more objects are referred to than the rest of the file holds");
  e->kind = kind;
  // The mask fits the 28-bit field and loses nothing: a reference takes five bytes, so a gigabyte
  // of input makes fewer than 2^28 slots.
  e->index = static_cast<uint32_t>(slots_.size()) & 0x0FFFFFFFu;
  slots_.push_back({target, info});
  ++pending_;
  return true;
}

// An empty result means the id is unknown, so callers treat a library with an empty name as
// unknown too.
std::string_view Reader::LibraryName(int32_t id) {
  for (const auto& [known, name] : libraries_)
    if (known == id) return name;
  return {};
}

// Handles one top-level record. Libraries share the id table with objects, so a library cannot
// take an id that something else has used or claimed.
bool Reader::Record(uint8_t type) {
  if (Type(type) == RecordType::BinaryLibrary) {
    int32_t id = 0;
    std::string_view name;
    if (!Get(id)) return false;
    if (!in_.String(name)) return Truncated();
    IdEntry* e = Entry(id);
    if (!e) return false;
    if (e->kind != Kind::Free) return Fail("library id " + std::to_string(id) + " is already used");
    e->kind = Kind::Library;
    libraries_.emplace_back(id, name);
    return true;
  }
  if (!IsClassRecord(type) && Type(type) != RecordType::BinaryArray)
    return Fail("unexpected record type " + std::to_string(type));
  int32_t id = 0;
  if (!Get(id)) return false;
  IdEntry* e = Entry(id);
  if (!e) return false;
  const Kind kind = e->kind;
  // Only the claimed and filled kinds index slots_; a string's index points into strings_ instead.
  // The slot is copied because the body may claim more ids and move the vector.
  const Slot slot = kind == Kind::Free || kind == Kind::Library || kind == Kind::String ? Slot{} : slots_[e->index];
  switch (kind) {
    case Kind::Object:
      if (!IsClassRecord(type)) break;
      // The kind changes before the body runs, so a second record with this id is refused, and
      // because the body can grow ids_ and leave e dangling.
      e->kind = Kind::Filled;
      --pending_;
      return ClassBody(type, id, *static_cast<const ClassInfo*>(slot.info), slot.target);
    case Kind::Map:
      if (!IsClassRecord(type)) break;
      e->kind = Kind::Filled;
      --pending_;
      return DictionaryBody(type, id, *static_cast<const MapInfo*>(slot.info), slot.target);
    case Kind::Comparer:
      if (!IsClassRecord(type)) break;
      e->kind = Kind::ComparerFilled;
      --pending_;
      return ComparerBody(type, id, *static_cast<const MapInfo*>(slot.info));
    case Kind::Pairs:
      if (Type(type) != RecordType::BinaryArray) break;
      e->kind = Kind::Filled;
      --pending_;
      return PairArrayBody(*static_cast<const MapInfo*>(slot.info), slot.target);
    case Kind::Free: return Fail("object " + std::to_string(id) + " is not referred to by anything before it");
    default: return Fail("object id " + std::to_string(id) + " is used twice");
  }
  return Fail("object " + std::to_string(id) + " has the wrong kind of record");
}

// Yields the index in metas_ of the class a record belongs to. The short form names the id of an
// earlier full record; the full form is parsed and stored under its own id, for later short ones
// to find.
bool Reader::ClassHeader(uint8_t type, int32_t id, uint32_t& meta) {
  if (Type(type) == RecordType::ClassWithId) {
    int32_t meta_id = 0;
    if (!Get(meta_id)) return false;
    const auto it = meta_by_id_.find(meta_id);
    if (it == meta_by_id_.end()) return Fail("class id " + std::to_string(meta_id) + " names no class record");
    meta = it->second;
    return true;
  }
  Meta m;
  int32_t count = 0;
  if (!in_.String(m.name) || !Get(count)) return Truncated();
  // Each name takes at least its length byte, so a count above the bytes left cannot be true. This
  // runs before members_ grows.
  if (count < 0 || count > kMaxMembers || static_cast<size_t>(count) > in_.Remaining())
    return Fail("class " + Quote(m.name) + " has an impossible member count " + std::to_string(count));
  m.first_member = static_cast<uint32_t>(members_.size());
  m.member_count = static_cast<uint32_t>(count);
  members_.resize(members_.size() + static_cast<size_t>(count));
  FileMember* fm = members_.data() + m.first_member;
  // The format groups by kind of data, not by member: all names, then all type bytes, then the
  // extra type details. Hence three passes over the same entries.
  for (int32_t i = 0; i < count; ++i)
    if (!in_.String(fm[i].name)) return Truncated();
  for (int32_t i = 0; i < count; ++i) {
    uint8_t bt = 0;
    if (!in_.U8(bt)) return Truncated();
    if (bt > static_cast<uint8_t>(BinaryType::PrimitiveArray)) return Fail("unknown member type " + std::to_string(bt));
    fm[i].binary_type = static_cast<BinaryType>(bt);
  }
  for (int32_t i = 0; i < count; ++i) {
    FileMember& f = fm[i];
    f.primitive = PrimitiveType::None;
    f.library_id = 0;
    switch (f.binary_type) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray: {
        uint8_t pt = 0;
        if (!in_.U8(pt)) return Truncated();
        // Kept as read, even if the value is unknown; it is compared with the expected type before
        // a member's value is read.
        f.primitive = static_cast<PrimitiveType>(pt);
        break;
      }
      case BinaryType::SystemClass:
        if (!in_.String(f.type_name)) return Truncated();
        break;
      case BinaryType::Class:
        if (!in_.String(f.type_name) || !Get(f.library_id)) return Truncated();
        if (LibraryName(f.library_id).empty()) return Fail("member " + Quote(f.name) + " names an unknown library");
        break;
      default: break;
    }
  }
  if (Type(type) == RecordType::ClassWithMembersAndTypes) {
    int32_t library_id = 0;
    if (!Get(library_id)) return false;
    if (LibraryName(library_id).empty()) return Fail("class " + Quote(m.name) + " names an unknown library");
  }
  // The size before the push is the index the new entry will get, so the map and metas_ agree only
  // while the push below follows directly.
  if (!meta_by_id_.emplace(id, static_cast<uint32_t>(metas_.size())).second)
    return Fail("class record id " + std::to_string(id) + " is used twice");
  meta = static_cast<uint32_t>(metas_.size());
  metas_.push_back(m);
  return true;
}

bool Reader::MemberMatches(const FileMember& f, const MemberInfo& m) {
  if (f.binary_type != m.binary_type) return false;
  switch (f.binary_type) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray: return f.primitive == m.primitive;
    case BinaryType::SystemClass: return f.type_name == m.type_name;
    // Library ids are numbers local to one file, so the names behind them are compared.
    case BinaryType::Class: return f.type_name == m.type_name && LibraryName(f.library_id) == m.library;
    default: return true;
  }
}

// Matches a stored class with the C++ class expected here, once; later objects of that class
// return at the first test. A stored class can be bound to one ClassInfo only, compared by
// address.
bool Reader::Bind(uint32_t index, const ClassInfo& info) {
  Meta& meta = metas_[index];
  if (meta.bound == &info) return true;
  if (meta.bound != nullptr || meta.name != info.name)
    return Fail("found class " + Quote(meta.name) + " where " + Quote(info.name) + " belongs");
  // Members are matched by name, so a member the file lacks keeps its default; one we do not
  // know, or one of another type, makes it some other class.
  meta.first_binding = static_cast<uint32_t>(bindings_.size());
  for (uint32_t i = 0; i < meta.member_count; ++i) {
    const FileMember& f = members_[meta.first_member + i];
    size_t j = 0;
    while (j < info.member_count && info.members[j].name != f.name) ++j;
    if (j == info.member_count) return Fail("class " + Quote(info.name) + " has no member " + Quote(f.name));
    for (uint32_t k = 0; k < i; ++k)
      if (bindings_[meta.first_binding + k] == j) return Fail("member " + Quote(f.name) + " appears twice");
    if (!MemberMatches(f, info.members[j]))
      return Fail("member " + Quote(f.name) + " of " + Quote(info.name) + " has the wrong type");
    // Stores the class's member index in file order. If the class has a, b, c and the file lists
    // c, a, the run is 2, 0 and b is left alone.
    bindings_.push_back(static_cast<uint16_t>(j));
  }
  // Set last, so a bound class has a complete run of bindings.
  meta.bound = &info;
  return true;
}

bool Reader::ClassBody(uint8_t type, int32_t id, const ClassInfo& info, void* obj) {
  uint32_t index = 0;
  if (!ClassHeader(type, id, index) || !Bind(index, info)) return false;
  // Copies: a member read may add class records and move metas_.
  const uint32_t count = metas_[index].member_count;
  const uint32_t first = metas_[index].first_binding;
  auto* base = static_cast<uint8_t*>(obj);
  for (uint32_t i = 0; i < count; ++i) {
    // Looked up by index each time, because reading a member may bind another class and move
    // bindings_.
    const MemberInfo& m = info.members[bindings_[first + i]];
    // A member with a raw size is copied straight into place; the others go through their codec's
    // read function, which may claim ids or read nested values.
    if (m.raw_size) {
      if (!in_.Fixed(base + m.offset, m.raw_size)) return Truncated();
    } else if (!m.read(*this, base + m.offset)) {
      return false;
    }
  }
  return true;
}

// Fills the value at once, since its record stands right here. Its id is not claimed and pending_
// does not change.
bool Reader::Inline(const ClassInfo& info, void* obj) {
  uint8_t type = 0;
  int32_t id = 0;
  if (!in_.U8(type)) return Truncated();
  if (!IsClassRecord(type)) return Fail("expected a value of " + Quote(info.name));
  if (!Get(id)) return false;
  return ClassBody(type, id, info, obj);
}

// On success, out is a view into the input unless is_null is set, in which case it is left as it
// was. Callers must test is_null first and copy the text if it has to outlive the input.
bool Reader::String(std::string_view& out, bool& is_null) {
  uint8_t type = 0;
  int32_t id = 0;
  if (!in_.U8(type)) return Truncated();
  is_null = false;
  switch (Type(type)) {
    case RecordType::ObjectNull: is_null = true; return true;
    case RecordType::BinaryObjectString: {
      if (!Get(id)) return false;
      if (!in_.String(out)) return Truncated();
      IdEntry* e = Entry(id);
      if (!e) return false;
      if (e->kind != Kind::Free) return Fail("string id " + std::to_string(id) + " is already used");
      e->kind = Kind::String;
      e->index = static_cast<uint32_t>(strings_.size()) & 0x0FFFFFFFu;
      // Stores the place and length of the text, so that a later reference to this id gives the
      // same view without reading it again.
      strings_.push_back({static_cast<uint32_t>(reinterpret_cast<const uint8_t*>(out.data()) - input_),
                          static_cast<uint32_t>(out.size())});
      return true;
    }
    case RecordType::MemberReference: {
      if (!Get(id)) return false;
      IdEntry* e = Entry(id);
      if (!e) return false;
      if (e->kind != Kind::String) return Fail("reference " + std::to_string(id) + " is not a string written before");
      out = std::string_view(reinterpret_cast<const char*>(input_) + strings_[e->index].offset, strings_[e->index].size);
      return true;
    }
    default: return Fail("expected a string, found record type " + std::to_string(type));
  }
}

// Null leaves target untouched and is reported to the caller. Otherwise the object is only claimed
// here, so its fields must not be relied on until the message has ended.
bool Reader::ObjectRef(const ClassInfo& info, void* target, bool& is_null) {
  uint8_t type = 0;
  int32_t id = 0;
  if (!in_.U8(type)) return Truncated();
  is_null = Type(type) == RecordType::ObjectNull;
  if (is_null) return true;
  if (Type(type) != RecordType::MemberReference) return Fail("expected a reference to " + Quote(info.name));
  return Get(id) && Claim(id, Kind::Object, target, &info);
}

bool Reader::MapRef(const MapInfo& info, void* map) {
  uint8_t type = 0;
  int32_t id = 0;
  if (!in_.U8(type)) return Truncated();
  // Cleared before the type is looked at, so entries the map held by default do not survive a null
  // or mix with those of the file.
  info.clear(map);
  if (Type(type) == RecordType::ObjectNull) return true;
  if (Type(type) != RecordType::MemberReference) return Fail("expected a reference to a dictionary");
  return Get(id) && Claim(id, Kind::Map, map, &info);
}

// Checks members as it meets them instead of going through Bind, as there is no ClassInfo for a
// dictionary. The entries come later, in the pair array claimed here.
bool Reader::DictionaryBody(uint8_t type, int32_t id, const MapInfo& info, void* map) {
  uint32_t index = 0;
  if (!ClassHeader(type, id, index)) return false;
  const Meta meta = metas_[index];
  if (meta.name != info.dictionary_name) return Fail("found class " + Quote(meta.name) + " where a dictionary belongs");
  for (uint32_t i = 0; i < meta.member_count; ++i) {
    const FileMember f = members_[meta.first_member + i];
    const bool is_int = f.binary_type == BinaryType::Primitive && f.primitive == PrimitiveType::Int32;
    if ((f.name == "Version" || f.name == "HashSize") && is_int) {
      // Version only counts changes (and may wrap); the pairs alone make the map.
      int32_t v = 0;
      if (!Get(v)) return false;
      if (v < 0 && f.name == "HashSize") return Fail("negative HashSize");
    } else if (f.name == "Comparer" && f.binary_type == BinaryType::SystemClass && IsComparerOf(f.type_name, info.key_name)) {
      uint8_t rt = 0;
      int32_t cid = 0;
      if (!in_.U8(rt)) return Truncated();
      if (Type(rt) == RecordType::ObjectNull) continue;
      if (Type(rt) != RecordType::MemberReference) return Fail("expected a reference to a comparer");
      if (!Get(cid)) return false;
      IdEntry* e = Entry(cid);
      // Only the first map to name a comparer claims it, so pending_ rises once however many share
      // it. Slots are never removed during a read, so the key type can be checked even after the
      // comparer's record has gone by.
      if (!e) return false;
      // One comparer serves every map with its key type.
      if (e->kind == Kind::Comparer || e->kind == Kind::ComparerFilled) {
        if (static_cast<const MapInfo*>(slots_[e->index].info)->key_name != info.key_name)
          return Fail("comparer " + std::to_string(cid) + " is shared by maps of different keys");
        continue;
      }
      if (!Claim(cid, Kind::Comparer, nullptr, &info)) return false;
    } else if (f.name == "KeyValuePairs" && f.binary_type == BinaryType::SystemClass && f.type_name == info.pairs_name) {
      uint8_t rt = 0;
      int32_t pid = 0;
      if (!in_.U8(rt)) return Truncated();
      // Null pairs mean an empty map, which MapRef has already made it.
      if (Type(rt) == RecordType::ObjectNull) continue;
      if (Type(rt) != RecordType::MemberReference) return Fail("expected a reference to the pairs of a dictionary");
      // The pairs get the map itself as their target, so the array record fills it directly.
      if (!Get(pid) || !Claim(pid, Kind::Pairs, map, &info)) return false;
    } else {
      return Fail("dictionary member " + Quote(f.name) + " is not one the standard serialiser writes");
    }
  }
  return true;
}

// A comparer carries no data for us; its record is checked for the right name and no members, then
// dropped.
bool Reader::ComparerBody(uint8_t type, int32_t id, const MapInfo& info) {
  uint32_t index = 0;
  if (!ClassHeader(type, id, index)) return false;
  const Meta& meta = metas_[index];
  if (!IsComparerOf(meta.name, info.key_name) || meta.member_count != 0)
    return Fail("found class " + Quote(meta.name) + " where a key comparer belongs");
  return true;
}

bool Reader::PairArrayBody(const MapInfo& info, void* map) {
  uint8_t array_type = 0, element_type = 0;
  int32_t rank = 0, count = 0;
  std::string_view element;
  // This layout, with one length and no lower bounds, is that of a plain one-dimensional array,
  // which the next test insists on.
  if (!in_.U8(array_type) || !Get(rank) || !Get(count) || !in_.U8(element_type) || !in_.String(element))
    return Truncated();
  if (array_type != static_cast<uint8_t>(BinaryArrayType::Single) || rank != 1 ||
      element_type != static_cast<uint8_t>(BinaryType::SystemClass) || element != info.pair_name)
    return Fail("the pairs of a dictionary are not an array of " + Quote(info.pair_name));
  // Each pair takes at least one class-id record of nine bytes.
  if (count < 0 || static_cast<size_t>(count) > in_.Remaining() / 9)
    return Fail("impossible pair count " + std::to_string(count));
  // The count is now bounded: with 90 bytes left, at most 10 pairs get this far. Reading and
  // inserting them is left to the map type's own function.
  return info.read_pairs(*this, map, count);
}

}  // namespace tw::engine::nrbf
