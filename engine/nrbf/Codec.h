#pragma once
// Turns C++ records described by Schema (and the maps, strings and numbers they hold) into the
// ClassInfo and MapInfo tables that Writer and Reader work with, and offers the two calls a
// caller needs: Serialize and Deserialize.
//
// Supported member types: bool, uint8_t, int16_t, uint16_t, int32_t, uint32_t, int64_t, uint64_t,
// float, double, DateTime, std::string (null reads as empty), std::optional<std::string>,
// described enums and structs (inline), described classes (by value, or std::unique_ptr for a
// member that may be null) and maps of any of these (see MapTraits).
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/nrbf/ClassInfo.h"
#include "engine/nrbf/DateTime.h"
#include "engine/nrbf/Format.h"
#include "engine/nrbf/MapTraits.h"
#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Schema.h"
#include "engine/nrbf/Writer.h"

namespace tw::engine::nrbf {

template <class T>
struct Codec;

template <class T>
concept Encodable = requires { Codec<T>::binary_type; };

// ---------------------------------------------------------------- names

inline std::string SystemName(std::string_view name) { return std::string(name) + ", " + kCorlib; }

template <class T>
const std::string& QualifiedName() {
  static const std::string name = Codec<T>::QualifiedName();
  return name;
}

// ---------------------------------------------------------------- primitives

template <class T>
struct PrimitiveOf;
#define TW_NRBF_PRIMITIVE(CppType, Code, DotNetName)                   \
  template <>                                                          \
  struct PrimitiveOf<CppType> {                                        \
    static constexpr PrimitiveType code = PrimitiveType::Code;         \
    static constexpr std::string_view name = "System." #DotNetName;   \
  };
TW_NRBF_PRIMITIVE(bool, Boolean, Boolean)
TW_NRBF_PRIMITIVE(uint8_t, Byte, Byte)
TW_NRBF_PRIMITIVE(int16_t, Int16, Int16)
TW_NRBF_PRIMITIVE(uint16_t, UInt16, UInt16)
TW_NRBF_PRIMITIVE(int32_t, Int32, Int32)
TW_NRBF_PRIMITIVE(uint32_t, UInt32, UInt32)
TW_NRBF_PRIMITIVE(int64_t, Int64, Int64)
TW_NRBF_PRIMITIVE(uint64_t, UInt64, UInt64)
TW_NRBF_PRIMITIVE(float, Single, Single)
TW_NRBF_PRIMITIVE(double, Double, Double)
#undef TW_NRBF_PRIMITIVE

struct NoTypeName {
  static constexpr std::string_view TypeName() { return {}; }
  static constexpr std::string_view Library() { return {}; }
  static bool Deferred() { return false; }
};

template <class T>
  requires requires { PrimitiveOf<T>::code; }
struct Codec<T> : NoTypeName {
  static constexpr BinaryType binary_type = BinaryType::Primitive;
  static constexpr PrimitiveType primitive = PrimitiveOf<T>::code;
  static std::string QualifiedName() { return SystemName(PrimitiveOf<T>::name); }
  static void Write(Writer& w, const T& v) {
    if constexpr (std::is_same_v<T, bool>)
      w.Out().U8(v ? 1 : 0);
    else
      w.Out().Raw(&v, sizeof v);
  }
  static bool Read(Reader& r, T& v) {
    if constexpr (std::is_same_v<T, bool>) {
      uint8_t b = 0;
      if (!r.Get(b)) return false;
      v = b != 0;
      return true;
    } else {
      return r.Get(v);
    }
  }
};

template <>
struct Codec<DateTime> : NoTypeName {
  static constexpr BinaryType binary_type = BinaryType::Primitive;
  static constexpr PrimitiveType primitive = PrimitiveType::DateTime;
  static std::string QualifiedName() { return SystemName("System.DateTime"); }
  static void Write(Writer& w, const DateTime& v) {
    const uint64_t word = v.Pack();
    w.Out().Raw(&word, 8);
  }
  static bool Read(Reader& r, DateTime& v) {
    uint64_t word = 0;
    if (!r.Get(word)) return false;
    return DateTime::Unpack(word, v) || r.Fail("date beyond year 9999");
  }
};

// ---------------------------------------------------------------- strings

template <>
struct Codec<std::string> : NoTypeName {
  static constexpr BinaryType binary_type = BinaryType::String;
  static constexpr PrimitiveType primitive = PrimitiveType::None;
  static std::string QualifiedName() { return SystemName("System.String"); }
  static void Write(Writer& w, const std::string& v) { w.String(v); }
  static bool Read(Reader& r, std::string& v) {
    std::string_view s;
    bool is_null = false;
    if (!r.String(s, is_null)) return false;
    v.assign(s);
    return true;
  }
};

template <>
struct Codec<std::optional<std::string>> : Codec<std::string> {
  static void Write(Writer& w, const std::optional<std::string>& v) {
    if (v)
      w.String(*v);
    else
      w.Null();
  }
  static bool Read(Reader& r, std::optional<std::string>& v) {
    std::string_view s;
    bool is_null = false;
    if (!r.String(s, is_null)) return false;
    if (is_null)
      v.reset();
    else
      v.emplace(s);
    return true;
  }
};

// ---------------------------------------------------------------- described classes

template <class T>
const ClassInfo& ClassInfoOf();
template <class T>
bool ClassHoldsDeferred();

template <class F>
void WriteValue(Writer& w, const void* member) {
  Codec<F>::Write(w, *static_cast<const F*>(member));
}
template <class F>
bool ReadValue(Reader& r, void* member) {
  return Codec<F>::Read(r, *static_cast<F*>(member));
}

template <class F>
MemberInfo MemberInfoOf(std::string_view name, size_t offset) {
  static_assert(Encodable<F>, "no codec for this member type: describe it with Schema, or add a Codec");
  MemberInfo m{name, Codec<F>::binary_type, Codec<F>::primitive, Codec<F>::TypeName(), Codec<F>::Library(), offset};
  // Numbers are written as their little-endian bytes; a bool must still read as 0 or 1.
  if constexpr (std::is_arithmetic_v<F> && !std::is_same_v<F, bool>) m.raw_size = sizeof(F);
  m.write = &WriteValue<F>;
  m.read = &ReadValue<F>;
  return m;
}

template <class T>
struct DescribedNames {
  static constexpr std::string_view TypeName() { return Schema<T>::name; }
  static constexpr std::string_view Library() { return Schema<T>::library; }
  static std::string QualifiedName() { return std::string(Schema<T>::name) + ", " + std::string(Schema<T>::library); }
};

template <class T>
  requires DescribedValueType<T>
struct Codec<T> : DescribedNames<T> {
  static constexpr BinaryType binary_type = BinaryType::Class;
  static constexpr PrimitiveType primitive = PrimitiveType::None;
  static bool Deferred() { return ClassHoldsDeferred<T>(); }
  static void Write(Writer& w, const T& v) { w.Inline(ClassInfoOf<T>(), &v); }
  static bool Read(Reader& r, T& v) { return r.Inline(ClassInfoOf<T>(), &v); }
};

template <class T>
  requires DescribedEnum<T>
struct Codec<T> : DescribedNames<T> {
  using Underlying = std::underlying_type_t<T>;
  static constexpr BinaryType binary_type = BinaryType::Class;
  static constexpr PrimitiveType primitive = PrimitiveType::None;
  static bool Deferred() { return false; }
  static const ClassInfo& Info() {
    // The enum and its underlying integer share their address and representation.
    static const MemberInfo value = MemberInfoOf<Underlying>("value__", 0);
    static const ClassInfo info{Schema<T>::name, Schema<T>::library, &value, 1};
    return info;
  }
  static void Write(Writer& w, const T& v) { w.Inline(Info(), &v); }
  static bool Read(Reader& r, T& v) { return r.Inline(Info(), &v); }
};

template <class T>
void WriteObject(Writer& w, int32_t id, const void* obj) {
  w.Object(ClassInfoOf<T>(), id, obj);
}

template <class T>
  requires DescribedClass<T>
struct Codec<T> : DescribedNames<T> {
  static constexpr BinaryType binary_type = BinaryType::Class;
  static constexpr PrimitiveType primitive = PrimitiveType::None;
  static bool Deferred() { return true; }  // filled in place when its record arrives
  static void Write(Writer& w, const T& v) { w.Reference(&v, &WriteObject<T>); }
  static bool Read(Reader& r, T& v) {
    bool is_null = false;
    if (!r.ObjectRef(ClassInfoOf<T>(), &v, is_null)) return false;
    return !is_null || r.Fail("null where " + std::string(Schema<T>::name) + " is required");
  }
};

template <class T>
  requires DescribedClass<T>
struct Codec<std::unique_ptr<T>> : DescribedNames<T> {
  static constexpr BinaryType binary_type = BinaryType::Class;
  static constexpr PrimitiveType primitive = PrimitiveType::None;
  static bool Deferred() { return false; }  // the object lives on the heap and does not move
  static void Write(Writer& w, const std::unique_ptr<T>& v) {
    if (v)
      w.Reference(v.get(), &WriteObject<T>);
    else
      w.Null();
  }
  static bool Read(Reader& r, std::unique_ptr<T>& v) {
    v = std::make_unique<T>();
    bool is_null = false;
    if (!r.ObjectRef(ClassInfoOf<T>(), v.get(), is_null)) return false;
    if (is_null) v.reset();
    return true;
  }
};

template <class T>
concept HasFieldList = requires { Schema<T>::fields; };

struct ProbeVisitor {
  template <class F>
  void operator()(std::string_view, const F&) {}
};
template <class T>
concept HasVisitFields = requires(const T& t, ProbeVisitor& v) { T::VisitFields(t, v); };

// The member table of a described class or struct, made once from a default-made instance: the
// field list or the record's own VisitFields names each member, and its address gives the offset.
template <class T>
struct ClassTable {
  std::vector<MemberInfo> members;
  ClassInfo info;
  bool holds_deferred = false;

  template <class Add>
  struct Collector {
    Add& add;
    template <class F>
    void operator()(std::string_view name, const F& field) {
      add(name, field);
    }
  };

  ClassTable() {
    static_assert(HasFieldList<T> || HasVisitFields<T>, "give the Schema a field list, or the record a VisitFields");
    const T probe{};
    const auto* base = reinterpret_cast<const char*>(&probe);
    auto add = [&](std::string_view name, const auto& field) {
      using F = std::remove_cvref_t<decltype(field)>;
      members.push_back(MemberInfoOf<F>(name, static_cast<size_t>(reinterpret_cast<const char*>(&field) - base)));
      // A struct holding a member that is filled later must not move before then (see ReadPairs).
      holds_deferred = holds_deferred || Codec<F>::Deferred();
    };
    if constexpr (HasFieldList<T>) {
      std::apply([&](auto... f) { (add(f.name, probe.*decltype(f)::pointer), ...); }, Schema<T>::fields);
    } else {
      Collector<decltype(add)> collector{add};
      T::VisitFields(probe, collector);
    }
    info = ClassInfo{Schema<T>::name, Schema<T>::library, members.data(), members.size()};
  }

  static const ClassTable& Get() {
    static const ClassTable table;
    return table;
  }
};

template <class T>
const ClassInfo& ClassInfoOf() {
  static_assert(DescribedClass<T> || DescribedValueType<T>, "describe this record with Schema");
  return ClassTable<T>::Get().info;
}

template <class T>
bool ClassHoldsDeferred() {
  return ClassTable<T>::Get().holds_deferred;
}

// ---------------------------------------------------------------- maps

template <class M>
struct MapNames {
  using K = typename MapTraits<M>::Key;
  using V = typename MapTraits<M>::Value;
  std::string args = "[[" + QualifiedName<K>() + "],[" + QualifiedName<V>() + "]]";
  std::string dictionary = "System.Collections.Generic.Dictionary`2" + args;
  std::string pair = "System.Collections.Generic.KeyValuePair`2" + args;
  std::string pairs = pair + "[]";
  // Mono gives enum keys their own comparer class; every other key type ours uses compares
  // through IEquatable.
  std::string comparer = std::string("System.Collections.Generic.") +
                         (DescribedEnum<K> ? "EnumEqualityComparer`1[[" : "GenericEqualityComparer`1[[") +
                         QualifiedName<K>() + "]]";

  static const MapNames& Get() {
    static const MapNames names;
    return names;
  }
};

template <class M>
const ClassInfo& PairInfoOf() {
  using K = typename MapTraits<M>::Key;
  using V = typename MapTraits<M>::Value;
  // Written from the map's own key and value, each passed apart (Writer::InlinePair); read into a
  // std::pair, whose address the reader passes to both members (offset 0).
  using Pair = std::pair<K, V>;
  static const std::array<MemberInfo, 2> members = [] {
    MemberInfo key = MemberInfoOf<K>("key", 0);
    key.read = [](Reader& r, void* p) { return Codec<K>::Read(r, static_cast<Pair*>(p)->first); };
    key.raw_size = 0;
    MemberInfo value = MemberInfoOf<V>("value", 0);
    value.read = [](Reader& r, void* p) { return Codec<V>::Read(r, static_cast<Pair*>(p)->second); };
    value.raw_size = 0;
    return std::array<MemberInfo, 2>{key, value};
  }();
  static const ClassInfo info{MapNames<M>::Get().pair, {}, members.data(), members.size()};
  return info;
}

template <class M>
const MapInfo& MapInfoOf();

// Pairs whose values wait for later records are read into a buffer that never moves them, and
// go into the map at the end of the message, when everything they refer to has been filled.
template <class M>
struct StagedPairs : Reader::Deferred {
  using K = typename MapTraits<M>::Key;
  using V = typename MapTraits<M>::Value;
  explicit StagedPairs(M* m) : map(m) {}
  bool Finish(Reader& r) override {
    // Each pair leaves the buffer as it enters the map, so the two never both hold the whole map.
    while (!pairs.empty()) {
      auto& [k, v] = pairs.front();
      if (!MapTraits<M>::Insert(*map, std::move(k), std::move(v))) return r.Fail("a dictionary repeats a key");
      pairs.pop_front();
    }
    return true;
  }
  M* map;
  std::deque<std::pair<K, V>> pairs;
};

template <class M>
bool ReadPairs(Reader& r, void* obj, int32_t count) {
  using K = typename MapTraits<M>::Key;
  using V = typename MapTraits<M>::Value;
  M& map = *static_cast<M*>(obj);
  if (Codec<K>::Deferred() || Codec<V>::Deferred()) {
    auto staged = std::make_unique<StagedPairs<M>>(&map);
    for (int32_t i = 0; i < count; ++i)
      if (!r.Inline(PairInfoOf<M>(), &staged->pairs.emplace_back())) return false;
    r.Defer(std::move(staged));
  } else {
    std::pair<K, V> pair{};
    for (int32_t i = 0; i < count; ++i) {
      if (!r.Inline(PairInfoOf<M>(), &pair)) return false;
      if (!MapTraits<M>::Insert(map, std::move(pair.first), std::move(pair.second)))
        return r.Fail("a dictionary repeats a key");
      pair = {};
    }
  }
  return true;
}

template <class M>
const MapInfo& MapInfoOf() {
  static const MapInfo info{MapNames<M>::Get().dictionary, MapNames<M>::Get().pairs, MapNames<M>::Get().pair,
                            QualifiedName<typename MapTraits<M>::Key>(),
                            [](void* m) { MapTraits<M>::Clear(*static_cast<M*>(m)); }, &ReadPairs<M>};
  return info;
}

template <class M>
void WritePairs(Writer& w, int32_t id, const void* obj) {
  using K = typename MapTraits<M>::Key;
  using V = typename MapTraits<M>::Value;
  const M& map = *static_cast<const M*>(obj);
  w.PairArray(id, MapInfoOf<M>(), static_cast<int32_t>(MapTraits<M>::Size(map)));
  const ClassInfo& pair = PairInfoOf<M>();
  MapTraits<M>::ForEach(map, [&](const K& k, const V& v) { w.InlinePair(pair, &k, &v); });
}

template <class M>
void WriteDictionary(Writer& w, int32_t id, const void* obj) {
  const M& map = *static_cast<const M*>(obj);
  w.Dictionary(id, MapInfoOf<M>(), MapNames<M>::Get().comparer, static_cast<int32_t>(MapTraits<M>::Size(map)), obj,
               &WritePairs<M>);
}

template <class M>
  requires MapLike<M>
struct Codec<M> {
  static constexpr BinaryType binary_type = BinaryType::SystemClass;
  static constexpr PrimitiveType primitive = PrimitiveType::None;
  static bool Deferred() { return true; }
  static std::string_view TypeName() { return MapNames<M>::Get().dictionary; }
  static constexpr std::string_view Library() { return {}; }
  static std::string QualifiedName() { return SystemName(MapNames<M>::Get().dictionary); }
  static void Write(Writer& w, const M& m) { w.Reference(&m, &WriteDictionary<M>); }
  static bool Read(Reader& r, M& m) { return r.MapRef(MapInfoOf<M>(), &m); }
};

// ---------------------------------------------------------------- entry points

// The bytes stay valid until the writer's next Write.
template <class T>
  requires DescribedClass<T>
std::span<const uint8_t> Serialize(Writer& writer, const T& root) {
  return writer.Write(ClassInfoOf<T>(), &root);
}

// False with reader.Error() when the bytes are damaged or hold another root class; root is then
// half-filled and should be dropped.
template <class T>
  requires DescribedClass<T>
bool Deserialize(Reader& reader, std::span<const uint8_t> bytes, T& root) {
  return reader.Read(bytes, ClassInfoOf<T>(), &root);
}

}  // namespace tw::engine::nrbf
