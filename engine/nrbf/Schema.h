#pragma once
// How a C++ record declares its class in the file. One specialisation per record type:
//
//   template <> struct nrbf::Schema<InventoryItemData> {
//     static constexpr auto kind = nrbf::ClassKind::Class;
//     static constexpr std::string_view name = "Tillwork.InventoryItemData";
//     static constexpr std::string_view library = kTillworkLibrary;
//     static constexpr auto fields = nrbf::Fields(nrbf::Field<&InventoryItemData::item_id>{"item_id"},
//                                                 nrbf::Field<&InventoryItemData::quantity>{"quantity"});
//   };
//
// Fields are listed in declaration order, which is the member order of the file. A record with a
// static VisitFields(record, visitor) that calls visitor("name", record.name) for each field in
// that order needs no field list: kind, name and library are enough, as for enumerations. The
// same description serves writing and reading.
#include <string_view>
#include <concepts>
#include <tuple>
#include <type_traits>

namespace tw::engine::nrbf {

enum class ClassKind {
  Class,      // a reference type: written once as an object of its own and referred to
  ValueType,  // a struct: written inline inside whatever holds it
  Enum,       // an enumeration: inline, as a class with the single member "value__"
};

template <class T>
struct Schema;

template <class P>
struct MemberPointer;
template <class C, class F>
struct MemberPointer<F C::*> {
  using Owner = C;
  using Type = F;
};

template <auto MemberPtr>
struct Field {
  using Type = typename MemberPointer<decltype(MemberPtr)>::Type;
  static constexpr auto pointer = MemberPtr;
  std::string_view name;
};

template <class... F>
constexpr auto Fields(F... fields) {
  return std::tuple<F...>(fields...);
}

template <class T>
concept Described = requires {
  { Schema<T>::kind } -> std::convertible_to<ClassKind>;
  { Schema<T>::name } -> std::convertible_to<std::string_view>;
  { Schema<T>::library } -> std::convertible_to<std::string_view>;
};

template <class T>
concept DescribedClass = Described<T> && Schema<T>::kind == ClassKind::Class;
template <class T>
concept DescribedValueType = Described<T> && Schema<T>::kind == ClassKind::ValueType;
template <class T>
concept DescribedEnum = Described<T> && Schema<T>::kind == ClassKind::Enum && std::is_enum_v<T>;

}  // namespace tw::engine::nrbf
