/*
 * Keeps two lists of colliders, the watched and the changed, with each collider storing its own
 * slot in both. That makes watching, queueing and unwatching constant-time, as long as the slots
 * are updated with the lists.
 */
#include "engine/physics/ColliderLog.h"

#include "engine/physics/Collider.h"

namespace tw::engine {

void ColliderLog::Watch(Collider& c) {
  Collider::LogWatch& w = c.log_watch_;
  if (w.log == this) return;
  if (w.log) w.log->Unwatch(c);
  w.log = this;
  w.watch_slot = static_cast<int>(watched_.size());
  watched_.push_back(&c);
  Queue(c);
}

void ColliderLog::Unwatch(Collider& c) {
  Collider::LogWatch& w = c.log_watch_;
  if (w.log != this) return;
  // A hole instead of an erase keeps the other queued colliders' slots right; TakeChanged skips
  // it.
  if (w.queue_slot >= 0) changed_[static_cast<size_t>(w.queue_slot)] = nullptr;
  Collider* last = watched_.back();
  watched_[static_cast<size_t>(w.watch_slot)] = last;
  last->log_watch_.watch_slot = w.watch_slot;
  watched_.pop_back();
  // Reset last: when c is itself the last watched collider, the line that moves the slot writes to
  // c.
  w = {};
}

void ColliderLog::Clear() {
  for (Collider* c : watched_) c->log_watch_ = {};
  watched_.clear();
  changed_.clear();
}

Collider* ColliderLog::TakeChanged() {
  while (!changed_.empty()) {
    Collider* c = changed_.back();
    changed_.pop_back();
    if (c) {
      c->log_watch_.queue_slot = -1;
      return c;
    }
  }
  return nullptr;
}

void ColliderLog::Record(Collider& c) {
  if (c.log_watch_.log) c.log_watch_.log->Queue(c);
}

void ColliderLog::Queue(Collider& c) {
  Collider::LogWatch& w = c.log_watch_;
  // Several changes before a take leave one entry.
  if (w.queue_slot >= 0) return;
  w.queue_slot = static_cast<int>(changed_.size());
  changed_.push_back(&c);
}

}  // namespace tw::engine
