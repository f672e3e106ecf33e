#include "game/core/SaveDump.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <type_traits>

#include <fmt/format.h>

#include "engine/assets/Enum.h"
#include "game/core/PlayerData.h"

namespace tw {

namespace {

using Json = nlohmann::ordered_json;

template <class T>
struct IsOrderedMap : std::false_type {};
template <class K, class V, class H, class E>
struct IsOrderedMap<OrderedMap<K, V, H, E>> : std::true_type {};

Json FloatJson(float f) {
  if (std::isnan(f)) return "NaN";
  if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
  // Through the float's own shortest text, so 6.2f prints 6.2 and not 6.199999809265137.
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, f).ptr;
  *end = '\0';
  return std::strtod(text, nullptr);
}

std::string DateText(const DateTime& date) {
  const engine::nrbf::CivilTime t = date.ToCivil();
  std::string text = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}", t.year, t.month, t.day, t.hour, t.minute,
                                 t.second, t.ticks);
  // A local time carries no offset: it is the clock of the machine that saved.
  if (date.kind == engine::nrbf::DateTimeKind::Utc) text += 'Z';
  return text;
}

template <class T>
Json ValueJson(const T& value);

template <class K>
std::string KeyText(const K& key) {
  if constexpr (std::is_same_v<K, std::string>)
    return key;
  else if constexpr (engine::NamedEnum<K>)
    return engine::EnumName(key);
  else
    return std::to_string(key);
}

struct FieldsJson {
  Json& out;
  template <class T>
  void operator()(const char* name, const T& value) {
    out[name] = ValueJson(value);
  }
};

template <class T>
Json ValueJson(const T& value) {
  if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
    return value;
  } else if constexpr (std::is_same_v<T, float>) {
    return FloatJson(value);
  } else if constexpr (std::is_integral_v<T>) {
    return value;
  } else if constexpr (std::is_same_v<T, DateTime>) {
    return DateText(value);
  } else if constexpr (engine::NamedEnum<T>) {
    return engine::EnumName(value);
  } else if constexpr (IsOrderedMap<T>::value) {
    // Appended, not inserted by key: the JSON object looks each key up by walking its entries,
    // which made a large map quadratic. The map's keys are unique already.
    Json object = Json::object();
    auto& entries = object.get_ref<Json::object_t&>();
    entries.reserve(value.size());
    for (const auto& [key, item] : value) entries.push_back({KeyText(key), ValueJson(item)});
    return object;
  } else {
    Json object = Json::object();
    FieldsJson fields{object};
    value.Visit(fields);
    return object;
  }
}

}  // namespace

nlohmann::ordered_json SaveDump::ToJson(const PlayerData& data) { return ValueJson(data); }

std::string SaveDump::ToText(const PlayerData& data) {
  return ToJson(data).dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace tw
