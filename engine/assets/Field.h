#pragma once
// Designer fields, declared once per field and used to read templates, scene overrides and
// content alike. A registered class lists its fields in a static template member:
//
//   class Plant : public Component {
//    public:
//     float grow_time = 1.0f;
//     std::vector<TemplateRef> stages;
//     template <class F> static void Describe(F& f) {
//       Craftable::Describe(f);  // a registered base's fields come first
//       f.Field("grow_time", &Plant::grow_time).Field("stages", &Plant::stages);
//     }
//   };
//   TW_REGISTER_COMPONENT(Plant, 0)   // in Plant.cpp
//
// Supported member types: bool, int, float, double, std::string, named enums (TW_ENUM), glm
// vectors, glm::quat (Euler degrees), Color, LayerMask, std::vector of any of these, pointers
// to content assets, TemplateRef, Media<T>, Ref<Object> / Ref<SomeComponent> (paths inside the
// same template), and nested structs that have a Describe.
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <fmt/format.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/assets/Asset.h"
#include "engine/assets/DataPaths.h"
#include "engine/assets/Enum.h"
#include "engine/assets/Media.h"
#include "engine/assets/ReadContext.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace tw::engine {

using Json = nlohmann::json;

class FieldBase {
 public:
  FieldBase(std::string field_name, bool main_thread_only)
      : name(std::move(field_name)), main_thread(main_thread_only) {}
  virtual ~FieldBase() = default;
  // `owner` is the object as the class whose field list holds this field.
  virtual void Read(const Json& value, void* owner, ReadContext& ctx) const = 0;
  std::string name;
  // Reads through caches only the main thread may touch (media, templates).
  bool main_thread;
};

// A named object template; resolved when the field is read.
struct TemplateRef {
  std::string name;
  const ObjectTemplate* tmpl = nullptr;
  explicit operator bool() const { return tmpl != nullptr; }
};

// ---- codecs: one per supported member type ---------------------------------------------------

template <class T, class = void>
struct FieldCodec;  // no codec: the member type is not a designer field type

bool ReadFieldsOf(const Json& obj, void* owner, const std::vector<std::shared_ptr<const FieldBase>>& fields,
                  ReadContext& ctx);

template <>
struct FieldCodec<bool> {
  static void Read(const Json& v, bool& out, ReadContext& ctx) {
    if (!v.is_boolean()) return ctx.Error("expected true or false, got " + JsonTypeName(v));
    out = v.get<bool>();
  }
};

template <>
struct FieldCodec<int> {
  static void Read(const Json& v, int& out, ReadContext& ctx) {
    if (v.is_number_integer() || v.is_number_unsigned()) {
      auto n = v.get<long long>();
      if (n < INT32_MIN || n > INT32_MAX) return ctx.Error("integer out of range");
      out = static_cast<int>(n);
      return;
    }
    if (v.is_number_float()) {
      double d = v.get<double>();
      if (d == std::floor(d) && std::abs(d) < 2147483647.0) {
        out = static_cast<int>(d);
        return;
      }
    }
    ctx.Error("expected an integer, got " + JsonTypeName(v));
  }
};

template <>
struct FieldCodec<float> {
  static void Read(const Json& v, float& out, ReadContext& ctx) {
    if (!v.is_number()) return ctx.Error("expected a number, got " + JsonTypeName(v));
    double d = v.get<double>();
    if (!(std::abs(d) <= 3.4e38)) return ctx.Error("number too large");
    out = static_cast<float>(d);
  }
};

template <>
struct FieldCodec<double> {
  static void Read(const Json& v, double& out, ReadContext& ctx) {
    if (!v.is_number()) return ctx.Error("expected a number, got " + JsonTypeName(v));
    out = v.get<double>();
  }
};

template <>
struct FieldCodec<std::string> {
  static void Read(const Json& v, std::string& out, ReadContext& ctx) {
    if (!v.is_string()) return ctx.Error("expected a string, got " + JsonTypeName(v));
    out = v.get<std::string>();
  }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static void Read(const Json& v, E& out, ReadContext& ctx) {
    if constexpr (NamedEnum<E>) {
      if (v.is_string()) {
        auto name = v.get<std::string>();
        if (auto e = EnumFromName<E>(name)) {
          out = *e;
          return;
        }
        std::string names;
        for (const auto& entry : EnumTable<E>()) names += (names.empty() ? "" : ", ") + std::string(entry.name);
        return ctx.Error("unknown name \"" + name + "\" (one of: " + names + ")");
      }
    }
    if (v.is_number_integer()) {
      out = static_cast<E>(v.get<int>());
      return;
    }
    ctx.Error("expected a member name, got " + JsonTypeName(v));
  }
};

// Vectors: [x, y(, z(, w))] or {"x":..,"y":..}.
template <glm::length_t N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
  static void Read(const Json& v, glm::vec<N, float, glm::defaultp>& out, ReadContext& ctx) {
    static const char* kKeys[] = {"x", "y", "z", "w"};
    glm::vec<N, float, glm::defaultp> r = out;
    if (v.is_array() && v.size() == static_cast<size_t>(N)) {
      for (glm::length_t i = 0; i < N; ++i) {
        if (!v[i].is_number()) return ctx.Error("expected " + std::to_string(N) + " numbers");
        if (!(std::abs(v[i].get<double>()) <= 3.4e38)) return ctx.Error("number too large");
        r[i] = v[i].get<float>();
      }
    } else if (v.is_object()) {
      for (auto it = v.begin(); it != v.end(); ++it) {
        glm::length_t i = 0;
        while (i < N && it.key() != kKeys[i]) ++i;
        if (i == N || !it.value().is_number()) return ctx.Error("bad vector component \"" + it.key() + "\"");
        if (!(std::abs(it.value().template get<double>()) <= 3.4e38)) return ctx.Error("number too large");
        r[i] = it.value().template get<float>();
      }
    } else {
      return ctx.Error("expected a vector of " + std::to_string(N) + " numbers, got " + JsonTypeName(v));
    }
    out = r;
  }
};

// Rotations are written as Euler angles in degrees.
template <>
struct FieldCodec<glm::quat> {
  static void Read(const Json& v, glm::quat& out, ReadContext& ctx) {
    glm::vec3 e(0.0f);
    size_t before = ctx.ErrorCount();
    FieldCodec<glm::vec3>::Read(v, e, ctx);
    if (ctx.ErrorCount() == before) out = Transform::Euler(e);
  }
};

template <>
struct FieldCodec<Color> {
  static void Read(const Json& v, Color& out, ReadContext& ctx);
};

template <>
struct FieldCodec<LayerMask> {
  static void Read(const Json& v, LayerMask& out, ReadContext& ctx);
};

template <>
struct FieldCodec<TemplateRef> {
  static void Read(const Json& v, TemplateRef& out, ReadContext& ctx);
};

template <class T>
struct FieldCodec<Media<T>> {
  static void Read(const Json& v, Media<T>& out, ReadContext& ctx) {
    if (v.is_null()) {
      out = {};
      return;
    }
    if (!v.is_string()) return ctx.Error("expected a media path, got " + JsonTypeName(v));
    std::string error;
    auto path = v.get<std::string>();
    if (std::string why = DataPaths::CheckMediaPath(path); !why.empty()) return ctx.Error(why);
    auto ptr = MediaLibrary::Load<T>(path, error);
    if (!ptr) return ctx.Error("cannot use media \"" + path + "\": " + error);
    out.path = path;
    out.ptr = std::move(ptr);
  }
};

// The kind name of an asset class, for messages.
template <class T>
std::string AssetKindName() {
  if (const AssetType* t = AssetRegistry::Find(typeid(T))) return t->name;
  return "asset";
}

// Content references by asset name; null clears.
template <class T>
struct FieldCodec<T*, std::enable_if_t<std::is_base_of_v<Asset, std::remove_const_t<T>>>> {
  static void Read(const Json& v, T*& out, ReadContext& ctx) {
    if (v.is_null()) {
      out = nullptr;
      return;
    }
    if (!v.is_string()) return ctx.Error("expected the name of a " + AssetKindName<std::remove_const_t<T>>() + ", got " + JsonTypeName(v));
    auto name = v.get<std::string>();
    Asset* a = ctx.find_asset ? ctx.find_asset(name) : nullptr;
    if (!a) return ctx.Error("\"" + name + "\" names no asset");
    auto* typed = dynamic_cast<std::remove_const_t<T>*>(a);
    if (!typed) {
      std::string kind = a->asset_type ? a->asset_type->name : "asset";
      return ctx.Error("\"" + name + "\" is a " + kind + ", not a " + AssetKindName<std::remove_const_t<T>>());
    }
    out = typed;
  }
};

// References to objects and components of the same template: "Body/Hand", "" for the root.
template <class T>
struct FieldCodec<Ref<T>> {
  static void Read(const Json& v, Ref<T>& out, ReadContext& ctx) {
    if (v.is_null()) {
      out.Reset();
      return;
    }
    if (!v.is_string()) return ctx.Error("expected the path of an object in this template, got " + JsonTypeName(v));
    if (!ctx.find_object || !ctx.fixups) return ctx.Error("object references are only allowed inside templates");
    std::string path = v.get<std::string>();
    auto find = ctx.find_object;
    std::string where = ctx.Path();
    std::vector<DataError>* errors = ctx.errors;
    std::string file = ctx.file;
    Ref<T>* target = &out;
    ctx.fixups->push_back([=] {
      Object* o = find(path);
      T* found = nullptr;
      if constexpr (std::is_same_v<T, Object>) {
        found = o;
      } else {
        found = o ? o->template GetComponent<T>() : nullptr;
      }
      if (!found) {
        std::string shown = path.empty() ? "the template's root" : "object \"" + path + "\"";
        DataError e{file, where, o ? shown + " lacks the component" : "no " + shown + " in this template"};
        if (errors)
          errors->push_back(e);
        else
          spdlog::error("{}", e.ToString());
        return;
      }
      *target = Ref<T>(found);
    });
  }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static void Read(const Json& v, std::vector<T>& out, ReadContext& ctx) {
    if (!v.is_array()) return ctx.Error("expected an array, got " + JsonTypeName(v));
    std::vector<T> r(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
      ReadContext::Scope s(ctx, i);
      FieldCodec<T>::Read(v[i], r[i], ctx);
    }
    out = std::move(r);
  }
};

template <class T>
class FieldList;

// Plain structs with their own Describe, written as JSON objects.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_class_v<T> && !std::is_base_of_v<Asset, T> &&
                                      !std::is_base_of_v<Component, T> &&
                                      requires(FieldList<T>& f) { T::Describe(f); }>> {
  static const std::vector<std::shared_ptr<const FieldBase>>& Fields();
  static void Read(const Json& v, T& out, ReadContext& ctx) {
    if (!v.is_object()) return ctx.Error("expected an object, got " + JsonTypeName(v));
    ReadFieldsOf(v, &out, Fields(), ctx);
  }
};

// ---- which fields read on the main thread only ----------------------------------------------

// Media and templates load through caches (and the renderer) that belong to the main thread;
// so do the vectors and structs that hold them. A codec with the same need specialises this.
template <class M>
struct ReadsOnMainThread {
  static bool Get() {
    if constexpr (requires { FieldCodec<M>::Fields(); }) {
      for (const auto& f : FieldCodec<M>::Fields())
        if (f->main_thread) return true;
    }
    return false;
  }
};
template <>
struct ReadsOnMainThread<TemplateRef> {
  static bool Get() { return true; }
};
template <class T>
struct ReadsOnMainThread<Media<T>> {
  static bool Get() { return true; }
};
template <class T>
struct ReadsOnMainThread<std::vector<T>> {
  static bool Get() { return ReadsOnMainThread<T>::Get(); }
};

// ---- ranges ------------------------------------------------------------------------------

// The sane values of a designer number with a physical meaning, both ends included. A value
// outside is reported with file, path and the range, and the field keeps what it held (its
// default), as any field that does not read. Numbers, vectors (each component) and arrays of
// them (each element) take one.
struct FieldRange {
  double min;
  double max;
};

template <class M>
concept RangedFieldType = std::is_arithmetic_v<M> && !std::is_same_v<M, bool>;

template <class M>
struct RangeCheck {
  static constexpr bool kSupported = RangedFieldType<M>;
  // The first value outside the range, as text, or empty.
  static std::string Outside(const M& v, const FieldRange& r) {
    const double d = static_cast<double>(v);
    if (d >= r.min && d <= r.max) return {};
    if constexpr (std::is_integral_v<M>) return std::to_string(v);
    else return fmt::format("{}", v);
  }
};
template <glm::length_t N>
struct RangeCheck<glm::vec<N, float, glm::defaultp>> {
  static constexpr bool kSupported = true;
  static std::string Outside(const glm::vec<N, float, glm::defaultp>& v, const FieldRange& r) {
    for (glm::length_t i = 0; i < N; ++i)
      if (std::string bad = RangeCheck<float>::Outside(v[i], r); !bad.empty()) return bad;
    return {};
  }
};
template <class E>
struct RangeCheck<std::vector<E>> {
  static constexpr bool kSupported = RangeCheck<E>::kSupported;
  static std::string Outside(const std::vector<E>& v, const FieldRange& r) {
    for (const E& e : v)
      if (std::string bad = RangeCheck<E>::Outside(e, r); !bad.empty()) return bad;
    return {};
  }
};

std::string RangeText(const FieldRange& range);

// ---- declaration -------------------------------------------------------------------------

template <class T, class M, class U>
class TypedField final : public FieldBase {
 public:
  TypedField(std::string n, M U::*member)
      : FieldBase(std::move(n), ReadsOnMainThread<M>::Get()), member_(member) {}
  TypedField(std::string n, M U::*member, FieldRange range)
      : FieldBase(std::move(n), ReadsOnMainThread<M>::Get()), member_(member), range_(range) {}
  void Read(const Json& value, void* owner, ReadContext& ctx) const override {
    ReadContext::Scope s(ctx, name);
    M& target = static_cast<T*>(owner)->*member_;
    if constexpr (RangeCheck<M>::kSupported) {
      if (range_) {
        // Read aside, so a value out of range leaves the field as it was.
        M read = target;
        const size_t before = ctx.ErrorCount();
        FieldCodec<M>::Read(value, read, ctx);
        if (ctx.ErrorCount() != before) return;
        if (std::string bad = RangeCheck<M>::Outside(read, *range_); !bad.empty())
          return ctx.Error(bad + " is out of range: " + RangeText(*range_));
        target = std::move(read);
        return;
      }
    }
    FieldCodec<M>::Read(value, target, ctx);
  }

 private:
  M U::*member_;
  std::optional<FieldRange> range_;
};

template <class T>
class FieldList {
 public:
  explicit FieldList(std::vector<std::shared_ptr<const FieldBase>>& out) : out_(out) {}
  template <class M, class U>
    requires std::is_base_of_v<U, T>
  FieldList& Field(const char* name, M U::*member) {
    // A subclass may redeclare an inherited field; the last declaration wins.
    std::erase_if(out_, [&](const auto& f) { return f->name == name; });
    out_.push_back(std::make_shared<TypedField<T, M, U>>(name, member));
    return *this;
  }
  // A number (or vector, or array of either) held to a sane range.
  template <class M, class U>
    requires std::is_base_of_v<U, T> && RangeCheck<M>::kSupported
  FieldList& Field(const char* name, M U::*member, FieldRange range) {
    std::erase_if(out_, [&](const auto& f) { return f->name == name; });
    out_.push_back(std::make_shared<TypedField<T, M, U>>(name, member, range));
    return *this;
  }

 private:
  std::vector<std::shared_ptr<const FieldBase>>& out_;
};

template <class T>
const std::vector<std::shared_ptr<const FieldBase>>& FieldCodec<
    T, std::enable_if_t<std::is_class_v<T> && !std::is_base_of_v<Asset, T> && !std::is_base_of_v<Component, T> &&
                        requires(FieldList<T>& f) { T::Describe(f); }>>::Fields() {
  static const std::vector<std::shared_ptr<const FieldBase>> fields = [] {
    std::vector<std::shared_ptr<const FieldBase>> out;
    FieldList<T> list(out);
    T::Describe(list);
    return out;
  }();
  return fields;
}

// Reads every key of a JSON object into the matching field; unknown keys are errors.
// Keys listed in `skip` belong to the caller (e.g. "kind").
bool ReadFields(const Json& obj, void* owner, const std::vector<std::shared_ptr<const FieldBase>>& fields,
                ReadContext& ctx, std::initializer_list<const char*> skip = {});

// ---- registration ------------------------------------------------------------------------

template <class T>
bool RegisterComponent(const char* name, int order) {
  std::function<std::unique_ptr<Component>()> create;
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) create = [] { return std::make_unique<T>(); };
  ComponentType& type = ComponentRegistry::Add(name, typeid(T), order, std::move(create));
  type.self = [](Component* c) -> void* { return static_cast<T*>(c); };
  type.fields.clear();
  FieldList<T> list(type.fields);
  if constexpr (requires { T::Describe(list); }) T::Describe(list);
  return true;
}

template <class T>
bool RegisterAsset(const char* name) {
  AssetType& type = AssetRegistry::Add(name, typeid(T));
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) type.create = [] { return std::make_unique<T>(); };
  type.self = [](Asset* a) -> void* { return static_cast<T*>(a); };
  type.fields.clear();
  FieldList<T> list(type.fields);
  if constexpr (requires { T::Describe(list); }) T::Describe(list);
  return true;
}

}  // namespace tw::engine

// In the class's .cpp, at namespace scope (any namespace). ORDER: lower runs first.
#define TW_REGISTER_COMPONENT(T, ORDER) \
  namespace {                           \
  [[maybe_unused]] const bool tw_registered_component_##T = ::tw::engine::RegisterComponent<T>(#T, ORDER); \
  }
#define TW_REGISTER_ASSET(T) \
  namespace {                \
  [[maybe_unused]] const bool tw_registered_asset_##T = ::tw::engine::RegisterAsset<T>(#T); \
  }
