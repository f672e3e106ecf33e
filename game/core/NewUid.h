#pragma once
// The uid of a record created during play (a dropped item, a construction, a plant, a creature,
// an inventory stack): 11 to 16 letters and digits, no prefix. Drawn from the runtime's random
// source so seeded runs repeat; outside a runtime (tools) from a fixed-seed generator.
#include <string>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"

namespace tw {

inline std::string NewUid(int min_length = 11, int max_length = 17) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static engine::Random fallback;
  engine::Runtime* rt = engine::Runtime::CurrentOrNull();
  engine::Random& random = rt ? rt->random : fallback;
  const int length = random.Range(min_length, max_length);  // the maximum is exclusive
  std::string uid(static_cast<size_t>(length), 'A');
  for (char& c : uid) c = kAlphabet[random.Range(0, static_cast<int>(sizeof kAlphabet) - 1)];
  return uid;
}

}  // namespace tw
