#pragma once
// The buildables' footing timers, ticked by one of them. Each built object's timer draws from
// the shared random sequence whenever it runs out, so a replay depends on every buildable
// ticking in every frame it would run, in its turn. The buildable with the earliest turn (the
// watch's keeper) stays awake and ticks all of them in turn order; the others sleep. Buildables
// run one after another in the frame loop (their execution order is theirs alone) and nothing
// else in their part of it draws, so the draws, and the footing checks they time, come in the
// order and frames they did when each buildable ticked itself.
#include <cstdint>
#include <vector>

#include "game/world/RegistryList.h"
#include "game/world/RegistryWatch.h"

namespace tw {

class Buildable;

class FootingClock {
 public:
  static void Add(Buildable& b, int& slot);
  static void Remove(int& slot);
  // The buildable entered or left the frame loop (or will, at its start).
  static void Changed() { dirty_ = true; }
  static void Leave(const Buildable& b);
  // Whether b keeps the watch this frame (then it ticks everyone); true once for a caller that
  // had to pick a new keeper.
  static bool Keeps(const Buildable& b);
  // Ticks every buildable in the frame loop not yet ticked this frame, in turn order.
  static void TickAll(uint64_t frame, float dt);
  static void Clear();

 private:
  static void Order();

  static inline RegistryList<Buildable> list_;
  static inline RegistryWatch<Buildable> watch_;
  static inline std::vector<Buildable*> order_;  // the list's members in the loop, by turn
  static inline bool dirty_ = true;
  static inline bool ticking_ = false;
  static inline uint64_t version_ = 0;  // the frame order the turns were read in
};

}  // namespace tw
