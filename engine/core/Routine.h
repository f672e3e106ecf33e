#pragma once
// Wait-and-resume routines on C++20 coroutines. A routine is started by a component (or the
// runtime), runs at once up to its first wait, and is resumed by the runtime after the frame's
// OnFrame calls. It is stopped with its owner: on destroy and when the owner's object is
// deactivated.
//
//   Routine Blink(float s) { co_await WaitSeconds(s); Hide(); co_await Fade(); }
//   auto handle = StartRoutine(Blink(0.5f));
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

namespace tw::engine {

class Component;
struct RoutineState;

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    std::coroutine_handle<> continuation;
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(Handle h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = o.h_;
      o.h_ = {};
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }

  // Awaiting a routine runs it to completion inside the awaiting one.
  bool await_ready() const noexcept { return !h_ || h_.done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept;
  void await_resume() const noexcept {}

  Handle Release() {
    Handle h = h_;
    h_ = {};
    return h;
  }

 private:
  Handle h_;
};

// Resumes once at least `seconds` of scaled frame time have passed (never in the same frame).
struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<>) const noexcept;
  void await_resume() const noexcept {}
};

// Resumes in the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<>) const noexcept;
  void await_resume() const noexcept {}
};

// Resumes in the first later frame where the condition holds.
struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<>) const noexcept;
  void await_resume() const noexcept {}
};

// Stops or inspects a started routine; harmless once the routine is over.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
  void Stop();
  bool IsRunning() const;
  explicit operator bool() const { return IsRunning(); }

 private:
  std::weak_ptr<RoutineState> state_;
};

// Scheduler bookkeeping of one started routine (used by the runtime).
struct RoutineState {
  enum class Wait { kNone, kFrame, kSeconds, kUntil };
  Component* owner = nullptr;
  std::coroutine_handle<> root;
  std::coroutine_handle<> leaf;
  Wait wait = Wait::kNone;
  uint64_t wake_frame = 0;
  double wake_time = 0.0;
  std::function<bool()> until;
  uint64_t last_frame = ~0ull;
  bool done = false;
  bool stop_requested = false;
  bool running = false;

  ~RoutineState();
  void Resume(uint64_t frame);
  bool Ready(uint64_t frame, double time) const;
  static RoutineState* Current();
};

}  // namespace tw::engine
