#include "engine/core/MoveLog.h"

#include "engine/core/Transform.h"

namespace tw::engine {

void MoveLog::Watch(Transform& t) {
  if (t.move_log_ == this) return;
  if (t.move_log_) t.move_log_->Unwatch(t);
  t.move_log_ = this;
  t.watch_slot_ = static_cast<int>(watched_.size());
  watched_.push_back(&t);
}

void MoveLog::Unwatch(Transform& t) {
  if (t.move_log_ != this) return;
  if (t.move_slot_ >= 0) moved_[static_cast<size_t>(t.move_slot_)] = nullptr;
  Transform* last = watched_.back();
  watched_[static_cast<size_t>(t.watch_slot_)] = last;
  last->watch_slot_ = t.watch_slot_;
  watched_.pop_back();
  t.move_log_ = nullptr;
  t.move_slot_ = -1;
  t.watch_slot_ = -1;
}

void MoveLog::Clear() {
  for (Transform* t : watched_) {
    t->move_log_ = nullptr;
    t->move_slot_ = -1;
    t->watch_slot_ = -1;
  }
  watched_.clear();
  moved_.clear();
}

Transform* MoveLog::TakeMoved() {
  while (!moved_.empty()) {
    Transform* t = moved_.back();
    moved_.pop_back();
    if (t) {
      t->move_slot_ = -1;
      return t;
    }
  }
  return nullptr;
}

void MoveLog::Record(Transform& t) {
  t.move_slot_ = static_cast<int>(moved_.size());
  moved_.push_back(&t);
}

}  // namespace tw::engine
