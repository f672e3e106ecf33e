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
  static constexpr bool deferred = false;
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

template <auto P>
void WriteField(Writer& w, const void* owner) {
  using M = MemberPointer<decltype(P)>;
  Codec<typename M::Type>::Write(w, static_cast<const typename M::Owner*>(owner)->*P);
}
template <auto P>
bool ReadField(Reader& r, void* owner) {
  using M = MemberPointer<decltype(P)>;
  return Codec<typename M::Type>::Read(r, static_cast<typename M::Owner*>(owner)->*P);
}

template <class T>
MemberInfo MemberInfoOf(std::string_view name, void (*write)(Writer&, const void*), bool (*read)(Reader&, void*)) {
  static_assert(Encodable<T>, "no codec for this member type: describe it with Schema, or add a Codec");
  return MemberInfo{name, Codec<T>::binary_type, Codec<T>::primitive, Codec<T>::TypeName(), Codec<T>::Library(), write, read};
}

template <auto P>
MemberInfo FieldInfo(Field<P> f) {
  return MemberInfoOf<typename MemberPointer<decltype(P)>::Type>(f.name, &WriteField<P>, &ReadField<P>);
}

// A value whose reading leaves pointers into it for records that come later cannot be moved
// until the end of the message; maps stage such values (see ReadPairs).
template <class T>
constexpr bool HoldsDeferred() {
  if constexpr (DescribedValueType<T>)
    return std::apply([](auto... f) { return (Codec<typename decltype(f)::Type>::deferred || ... || false); },
                      Schema<T>::fields);
  else
    return false;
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
  static constexpr bool deferred = HoldsDeferred<T>();
  static void Write(Writer& w, const T& v) { w.Inline(ClassInfoOf<T>(), &v); }
  static bool Read(Reader& r, T& v) { return r.Inline(ClassInfoOf<T>(), &v); }
};

template <class T>
  requires DescribedEnum<T>
struct Codec<T> : DescribedNames<T> {
  using Underlying = std::underlying_type_t<T>;
  static constexpr BinaryType binary_type = BinaryType::Class;
  static constexpr PrimitiveType primitive = PrimitiveType::None;
  static constexpr bool deferred = false;
  static const ClassInfo& Info() {
    static const MemberInfo value = MemberInfoOf<Underlying>(
        "value__",
        [](Writer& w, const void* o) { Codec<Underlying>::Write(w, static_cast<Underlying>(*static_cast<const T*>(o))); },
        [](Reader& r, void* o) {
          Underlying u{};
          if (!Codec<Underlying>::Read(r, u)) return false;
          *static_cast<T*>(o) = static_cast<T>(u);
          return true;
        });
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
  static constexpr bool deferred = true;  // filled in place when its record arrives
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
  static constexpr bool deferred = false;  // the object lives on the heap and does not move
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
const ClassInfo& ClassInfoOf() {
  static_assert(DescribedClass<T> || DescribedValueType<T>, "describe this record with Schema");
  static const auto members = std::apply(
      [](auto... f) { return std::array<MemberInfo, sizeof...(f)>{FieldInfo(f)...}; }, Schema<T>::fields);
  static const ClassInfo info{Schema<T>::name, Schema<T>::library, members.data(), members.size()};
  return info;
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

template <class K, class V>
struct PairView {
  const K* key;
  const V* value;
};

template <class M>
const ClassInfo& PairInfoOf() {
  using K = typename MapTraits<M>::Key;
  using V = typename MapTraits<M>::Value;
  using View = PairView<K, V>;
  using Pair = std::pair<K, V>;
  static const std::array<MemberInfo, 2> members = {
      MemberInfoOf<K>(
          "key", [](Writer& w, const void* o) { Codec<K>::Write(w, *static_cast<const View*>(o)->key); },
          [](Reader& r, void* o) { return Codec<K>::Read(r, static_cast<Pair*>(o)->first); }),
      MemberInfoOf<V>(
          "value", [](Writer& w, const void* o) { Codec<V>::Write(w, *static_cast<const View*>(o)->value); },
          [](Reader& r, void* o) { return Codec<V>::Read(r, static_cast<Pair*>(o)->second); }),
  };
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
    for (auto& [k, v] : pairs)
      if (!MapTraits<M>::Insert(*map, std::move(k), std::move(v))) return r.Fail("a dictionary repeats a key");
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
  if constexpr (Codec<K>::deferred || Codec<V>::deferred) {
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
  MapTraits<M>::ForEach(map, [&](const K& k, const V& v) {
    const PairView<K, V> view{&k, &v};
    w.Inline(pair, &view);
  });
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
  static constexpr bool deferred = true;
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
