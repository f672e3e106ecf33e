#pragma once
// How the codec walks and fills a map type. Works for any map with key_type, mapped_type,
// size(), clear(), try_emplace() or emplace() (answering whether it inserted), whose elements unpack as [key, value] in its
// iteration order; specialise it for a map that differs.
#include <concepts>
#include <cstddef>
#include <utility>

namespace tw::engine::nrbf {

template <class M>
struct MapTraits {};

template <class M>
  requires requires {
    typename M::key_type;
    typename M::mapped_type;
  }
struct MapTraits<M> {
  using Key = typename M::key_type;
  using Value = typename M::mapped_type;

  static size_t Size(const M& m) { return m.size(); }
  static void Clear(M& m) { m.clear(); }
  template <class Fn>
  static void ForEach(const M& m, Fn&& fn) {
    for (const auto& entry : m) {
      const auto& [key, value] = entry;
      fn(key, value);
    }
  }
  // False when the key is already there: a file that repeats a key is damaged.
  static bool Insert(M& m, Key&& key, Value&& value) {
    if constexpr (requires {
                    { m.try_emplace(std::move(key), std::move(value)) } -> std::same_as<bool>;
                  })
      return m.try_emplace(std::move(key), std::move(value));
    else if constexpr (requires { m.try_emplace(std::move(key), std::move(value)).second; })
      return m.try_emplace(std::move(key), std::move(value)).second;
    else
      return m.emplace(std::move(key), std::move(value)).second;
  }
};

template <class M>
concept MapLike = requires {
  typename MapTraits<M>::Key;
  typename MapTraits<M>::Value;
};

}  // namespace tw::engine::nrbf
