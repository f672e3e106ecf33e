#pragma once
// A save data record with every field set at random, walked through the records' own field
// lists, so a field added to a record is filled too. Every map gets entries, loses some and gains
// others into the freed places, so its order is not the order of its keys; strings are often
// empty (null in a file) and often repeated.
#include <cstdint>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/assets/Enum.h"
#include "game/core/PlayerData.h"

namespace tw::test {

class RandomFill {
 public:
  explicit RandomFill(uint32_t seed) : rng_(seed) {}

  template <class N, class T>
  void operator()(const N& /*name*/, T& value) {
    Fill(value);
  }

  template <class T>
  void Fill(T& value) {
    if constexpr (std::is_same_v<T, bool>) {
      value = Int(0, 1) == 1;
    } else if constexpr (std::is_same_v<T, int>) {
      value = Int(-1000000, 1000000);
    } else if constexpr (std::is_same_v<T, float>) {
      value = std::uniform_real_distribution<float>(-1e6f, 1e6f)(rng_);
    } else if constexpr (std::is_same_v<T, std::string>) {
      value = String();
    } else if constexpr (std::is_same_v<T, DateTime>) {
      value = DateTime{std::uniform_int_distribution<int64_t>(0, DateTime::kMaxTicks)(rng_),
                       engine::nrbf::DateTimeKind::Local};
    } else if constexpr (engine::NamedEnum<T>) {
      value = Enum<T>();
    } else if constexpr (requires { typename T::key_type; }) {
      FillMap(value);
    } else {
      value.Visit(*this);
    }
  }

 private:
  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

  template <class E>
  E Enum() {
    const auto& table = engine::EnumTable<E>();
    return static_cast<E>(table[static_cast<size_t>(Int(0, static_cast<int>(table.size()) - 1))].value);
  }

  std::string String() {
    const int pick = Int(0, 9);
    if (pick < 2) return "";
    if (pick < 5 && !used_.empty()) return used_[static_cast<size_t>(Int(0, static_cast<int>(used_.size()) - 1))];
    std::string s;
    for (int i = Int(1, 14); i > 0; --i) s += static_cast<char>("abcdefghijklmnopqrstuvwxyz_0123456789"[Int(0, 36)]);
    used_.push_back(s);
    return s;
  }

  template <class K>
  K Key() {
    if constexpr (std::is_same_v<K, std::string>) {
      std::string s = String();
      return s.empty() ? "k" : s;
    } else if constexpr (engine::NamedEnum<K>) {
      return Enum<K>();
    } else {
      return static_cast<K>(Int(-50, 500));
    }
  }

  template <class M>
  void FillMap(M& map) {
    // Small nested maps keep the record small; the top level gets a few dozen entries.
    ++depth_;
    const int count = depth_ == 1 ? Int(5, 40) : Int(1, 8);
    for (int i = 0; i < count; ++i) Insert(map);
    std::vector<typename M::key_type> keys;
    for (const auto& [key, v] : map)
      if (Int(0, 2) == 0) keys.push_back(key);
    for (const auto& key : keys) map.erase(key);
    for (int i = Int(1, count); i > 0; --i) Insert(map);
    --depth_;
  }

  template <class M>
  void Insert(M& map) {
    typename M::mapped_type value{};
    Fill(value);
    map.insert_or_assign(Key<typename M::key_type>(), std::move(value));
  }

  std::mt19937 rng_;
  std::vector<std::string> used_;
  int depth_ = 0;
};

inline PlayerData RandomPlayerData(uint32_t seed) {
  PlayerData data;
  RandomFill fill(seed);
  data.Visit(fill);
  return data;
}

}  // namespace tw::test
