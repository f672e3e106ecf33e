#pragma once
// The watched colliders whose world box may have changed since they were last taken: they
// entered the world, came back into it, or had their pose, shape, centre or body written to
// it. An index of things measured to their colliders' boxes watches those colliders and takes
// the changed ones before it answers, instead of asking every box each time.
//
// The physics service records the changes it makes; a collider that moves with a body (its
// shape or a rider, IsStatic() false) is moved by the simulation itself, step after step, so a
// watcher reads those boxes afresh before each answer. A role change (a body added or removed
// above) is recorded. Leaving the world only shrinks what a box can be (to none) and is
// recorded too. A collider is watched by one log at a time; it leaves its log when it dies, and
// a log that dies lets go of its colliders.
#include <cstddef>
#include <vector>

namespace tw::engine {

class Collider;

class ColliderLog {
 public:
  ColliderLog() = default;
  ~ColliderLog() { Clear(); }
  ColliderLog(const ColliderLog&) = delete;
  ColliderLog& operator=(const ColliderLog&) = delete;

  // Takes the collider from any other log; it is queued at once, as its box is news to this one.
  void Watch(Collider& c);
  // Nothing when this log does not watch c.
  void Unwatch(Collider& c);
  void Clear();

  // A collider whose box may have changed since it was last taken, or null when none is left.
  // One activated but not yet in the world is recorded at once: reading its box puts it in.
  Collider* TakeChanged();

  size_t WatchedCount() const { return watched_.size(); }

  // From the physics service: c's box may have changed.
  static void Record(Collider& c);

 private:
  void Queue(Collider& c);

  std::vector<Collider*> watched_;
  std::vector<Collider*> changed_;  // holes (null) where a queued collider was unwatched
};

}  // namespace tw::engine
