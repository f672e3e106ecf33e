/*
 * Runs the buildables' footing checks in a single pass, ordered by FrameTurn. Changes to the list
 * only mark the order dirty, and TickAll sorts it again at its next call, so a pass never has its
 * order rebuilt under it.
 */
#include "game/world/FootingClock.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "game/world/Buildable.h"

namespace tw {

namespace {
const bool kInstalled = [] {
  engine::Runtime::AddShutdownHook([] { FootingClock::Clear(); });
  return true;
}();
}  // namespace

void FootingClock::Add(Buildable& b, int& slot) {
  list_.Add(&b, slot);
  dirty_ = true;
}

void FootingClock::Remove(int& slot) {
  list_.Remove(slot);
  dirty_ = true;
}

void FootingClock::Leave(const Buildable& b) {
  dirty_ = true;
  // A footing check may kill and deactivate buildables while the ticks run.
  if (ticking_) std::replace(order_.begin(), order_.end(), const_cast<Buildable*>(&b), static_cast<Buildable*>(nullptr));
  watch_.Leave(list_.Raw(), b);
}

bool FootingClock::Keeps(const Buildable& b) { return watch_.Keeps(list_.Raw(), b); }

void FootingClock::TickAll(uint64_t frame, float dt) {
  if (dirty_ || version_ != engine::Runtime::Current().FrameOrderVersion()) Order();
  ticking_ = true;
  // Leave blanks an entry during the pass rather than erasing it, which keeps the indexes steady;
  // hence the null test. The turn is tested again because an earlier tick may have taken this one
  // out of the loop.
  for (size_t i = 0; i < order_.size(); ++i)
    if (Buildable* b = order_[i]; b && b->FrameTurn() >= 0) b->TickFooting(frame, dt);
  ticking_ = false;
}

void FootingClock::Order() {
  order_.clear();
  for (Buildable* b : list_.Raw())
    if (b && b->FrameTurn() >= 0) order_.push_back(b);
  std::sort(order_.begin(), order_.end(), [](const Buildable* a, const Buildable* b) { return a->FrameTurn() < b->FrameTurn(); });
  version_ = engine::Runtime::Current().FrameOrderVersion();
  dirty_ = false;
}

void FootingClock::Clear() {
  list_.Clear();
  order_.clear();
  dirty_ = true;
}

}  // namespace tw
