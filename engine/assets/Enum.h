#pragma once
// Names of enumeration members for designer data, declared once next to the enum:
//   enum class EquipSlot { None = 0, Hand = 10, Head = 20 };
//   TW_ENUM(EquipSlot, None, Hand, Head)
// The table is found by argument-dependent lookup, so the macro works in any namespace.
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/assets/ForEachMacro.h"

namespace tw::engine {

struct EnumEntry {
  const char* name;
  int value;
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { TwEnumTable(static_cast<E*>(nullptr)); };

template <NamedEnum E>
const std::vector<EnumEntry>& EnumTable() {
  return TwEnumTable(static_cast<E*>(nullptr));
}

template <NamedEnum E>
std::optional<E> EnumFromName(std::string_view name) {
  for (const auto& e : EnumTable<E>())
    if (name == e.name) return static_cast<E>(e.value);
  return std::nullopt;
}

// The member name, or the number when the value has no name.
template <NamedEnum E>
std::string EnumName(E value) {
  for (const auto& e : EnumTable<E>())
    if (e.value == static_cast<int>(value)) return e.name;
  return std::to_string(static_cast<int>(value));
}

}  // namespace tw::engine

#define TW_ENUM_ENTRY_(E, m) {#m, static_cast<int>(E::m)},
#define TW_ENUM(E, ...)                                                                       \
  inline const std::vector<::tw::engine::EnumEntry>& TwEnumTable(E*) {                        \
    static const std::vector<::tw::engine::EnumEntry> table{TW_FOR_EACH(TW_ENUM_ENTRY_, E, __VA_ARGS__)}; \
    return table;                                                                             \
  }
