#pragma once
// Buttons of one device, split into what the devices did since the last frame and what the
// current frame shows. A press and release between two frames still shows as down (and up) for
// one frame, so a quick tap is never lost.
#include <bitset>
#include <cstddef>

namespace tw::engine {

template <size_t N>
class ButtonBank {
 public:
  // Returns false when nothing changed (a press of a held button, an index out of range).
  bool Set(size_t i, bool down) {
    if (i >= N || live_[i] == down) return false;
    live_[i] = down;
    (down ? pending_down_ : pending_up_).set(i);
    return true;
  }
  bool Live(size_t i) const { return i < N && live_[i]; }
  const std::bitset<N>& LiveAll() const { return live_; }

  void Publish() {
    held_ = live_;
    down_ = pending_down_;
    up_ = pending_up_;
    pending_down_.reset();
    pending_up_.reset();
  }

  bool Held(size_t i) const { return i < N && held_[i]; }
  bool Down(size_t i) const { return i < N && down_[i]; }
  bool Up(size_t i) const { return i < N && up_[i]; }
  bool AnyHeld() const { return held_.any(); }
  bool AnyDown() const { return down_.any(); }

 private:
  std::bitset<N> live_, pending_down_, pending_up_;
  std::bitset<N> held_, down_, up_;
};

}  // namespace tw::engine
