/*
 * Keeps the watched list and the queue of moved transforms in step with slot numbers stored in the
 * transforms, so joining, leaving and queueing need no search.
 */
#include "engine/core/MoveLog.h"

#include <iterator>

#include "engine/core/Transform.h"

namespace tw::engine {

void MoveLog::Watch(Transform& t) {
  static_assert(std::size(decltype(Transform::watches_){}) == kChannels);
  Transform::Watch& w = t.watches_[channel_];
  if (w.log == this) return;
  if (w.log) w.log->Unwatch(t);
  w.log = this;
  w.watch_slot = static_cast<int>(watched_.size());
  watched_.push_back(&t);
}

void MoveLog::Unwatch(Transform& t) {
  Transform::Watch& w = t.watches_[channel_];
  if (w.log != this) return;
  // Leaves a hole, since erasing would shift the slots that other queued transforms hold.
  if (w.move_slot >= 0) moved_[static_cast<size_t>(w.move_slot)] = nullptr;
  // The last entry fills the gap: when slot 0 of three leaves, slot 2 moves to 0.
  Transform* last = watched_.back();
  watched_[static_cast<size_t>(w.watch_slot)] = last;
  last->watches_[channel_].watch_slot = w.watch_slot;
  watched_.pop_back();
  w = {};
}

void MoveLog::Clear() {
  for (Transform* t : watched_) t->watches_[channel_] = {};
  watched_.clear();
  moved_.clear();
}

Transform* MoveLog::TakeMoved() {
  while (!moved_.empty()) {
    Transform* t = moved_.back();
    moved_.pop_back();
    if (t) {
      t->watches_[channel_].move_slot = -1;
      return t;
    }
  }
  return nullptr;
}

void MoveLog::Record(Transform& t) {
  t.watches_[channel_].move_slot = static_cast<int>(moved_.size());
  moved_.push_back(&t);
}

}  // namespace tw::engine
