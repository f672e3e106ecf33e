#pragma once
// Lets thousands of world objects sleep while what they wait on stays as it was (the game
// clock's minute, the pointer's hover, the selected item). The member with the earliest turn in
// the frame loop keeps the watch: it stays awake, looks each frame and wakes the others that have
// work, whose turns come after its own, so they still act in the frame the change shows, as when
// each looked for itself. The watch passes on when its keeper leaves the loop or the loop is
// reordered.
#include <climits>
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

namespace tw {

template <class T>
class RegistryWatch {
 public:
  // members may hold nulls.
  bool Keeps(const std::vector<T*>& members, const T& member) {
    const uint64_t version = engine::Runtime::Current().FrameOrderVersion();
    T* w = watcher_.Get();
    if (!w || w->FrameTurn() < 0 || version != version_) {
      version_ = version;
      w = nullptr;
      for (T* t : members)
        if (t && t->FrameTurn() >= 0 && (!w || t->FrameTurn() < w->FrameTurn())) w = t;
      watcher_ = w;
      if (w) w->WakeFrames();
      // The new keeper's turn may have passed this frame: the caller looks for it once.
      return true;
    }
    return w == &member;
  }

  // A member leaves (the registry or the loop): if it kept the watch, the next one does, woken.
  // Not while the scene goes down: the members all go, and looking for the next keeper each
  // time made a big farm's teardown quadratic. The next scene's members, awake at their first
  // turn, find one.
  void Leave(const std::vector<T*>& members, const T& member) {
    if (watcher_.Get() != &member) return;
    watcher_ = nullptr;
    if (member.runtime().IsUnloadingScene()) return;
    T* next = nullptr;
    for (T* t : members)
      if (t && t != &member && t->FrameTurn() >= 0 && (!next || t->FrameTurn() < next->FrameTurn())) next = t;
    watcher_ = next;
    if (next) next->WakeFrames();
  }

  // For the keeper: whether the clock's minute turned since it last looked.
  bool MinuteTurned(int minute) {
    if (minute == minute_) return false;
    minute_ = minute;
    return true;
  }

  template <class Pred>
  static void WakeAll(const std::vector<T*>& members, Pred&& has_work) {
    for (T* t : members)
      if (t && has_work(*t)) t->WakeFrames();
  }
  static void WakeAll(const std::vector<T*>& members) {
    WakeAll(members, [](const T&) { return true; });
  }

 private:
  engine::Ref<T> watcher_;
  uint64_t version_ = 0;
  int minute_ = INT_MIN;
};

}  // namespace tw
