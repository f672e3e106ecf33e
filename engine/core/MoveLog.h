#pragma once
// The watched transforms whose world placement changed since they were last taken. A spatial
// index watches the transforms of what it places and takes the moved ones before it answers,
// instead of re-reading every position.
//
// A move is anything that may change the world matrix: the transform's own setters, a
// reparent, or a change of any ancestor (physics writes through the same setters). A moved
// transform is queued once however often it moves, so the queue never outgrows the watched
// set. A transform is watched by one log at a time; an unwatched one pays a null test per
// change. A transform that dies leaves its log, and a log that dies lets go of its transforms.
//
// A transform may be watched by one log of each channel at once: the game's spatial indexes
// watch on the first, the physics on the second and the render service on the third, so a
// creature is followed by all.
#include <cstddef>
#include <vector>

namespace tw::engine {

class Transform;

class MoveLog {
 public:
  static constexpr int kChannels = 3;
  static constexpr int kPhysics = 1;  // the physics' channel
  static constexpr int kRender = 2;   // the render service's

  explicit MoveLog(int channel = 0) : channel_(channel < 0 || channel >= kChannels ? 0 : channel) {}
  ~MoveLog() { Clear(); }
  MoveLog(const MoveLog&) = delete;
  MoveLog& operator=(const MoveLog&) = delete;

  // Takes the transform from any other log of the same channel. Moves before this call are not
  // reported.
  void Watch(Transform& t);
  // Nothing when this log does not watch t.
  void Unwatch(Transform& t);
  void Clear();

  // A transform that moved since it was last taken, or null when none is left.
  Transform* TakeMoved();

  size_t WatchedCount() const { return watched_.size(); }
  int channel() const { return channel_; }

 private:
  friend class Transform;
  void Record(Transform& t);

  int channel_;
  std::vector<Transform*> watched_;
  std::vector<Transform*> moved_;  // holes (null) where a queued transform was unwatched
};

}  // namespace tw::engine
