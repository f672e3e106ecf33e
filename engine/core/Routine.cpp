/*
 * Switches between nested coroutines and records what a started routine waits for. Resume
 * publishes its state in a thread-local pointer, the awaiters write the wait and the innermost
 * coroutine into it, and Ready reads them before the next resume. With no current state, an
 * awaiter records nothing.
 */
#include "engine/core/Routine.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace tw::engine {

namespace {
thread_local RoutineState* g_current = nullptr;
}

RoutineState* RoutineState::Current() { return g_current; }

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
  auto next = h.promise().continuation;
  if (next) {
    // The leaf moves back to the awaiting routine, or the next resume would hit a finished
    // coroutine.
    if (g_current) g_current->leaf = next;
    return next;
  }
  if (g_current) g_current->done = true;
  return std::noop_coroutine();
}

// The exception ends here, so an awaiting routine continues as if this one had returned.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    spdlog::error("routine stopped by an exception: {}", e.what());
  } catch (...) {
    spdlog::error("routine stopped by an unknown exception");
  }
}

std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<> parent) noexcept {
  h_.promise().continuation = parent;
  if (g_current) g_current->leaf = h_;
  return h_;
}

void WaitSeconds::await_suspend(std::coroutine_handle<>) const noexcept {
  if (!g_current) return;
  g_current->wait = RoutineState::Wait::kSeconds;
  auto* rt = Runtime::CurrentOrNull();
  g_current->wake_time = (rt ? rt->time.time : 0.0) + seconds;
}

void NextFrame::await_suspend(std::coroutine_handle<>) const noexcept {
  if (g_current) g_current->wait = RoutineState::Wait::kFrame;
}

void WaitUntil::await_suspend(std::coroutine_handle<>) const noexcept {
  if (!g_current) return;
  g_current->wait = RoutineState::Wait::kUntil;
  g_current->until = condition;
}

RoutineState::~RoutineState() {
  if (root) root.destroy();
}

bool RoutineState::Ready(uint64_t frame, double time) const {
  // The frame test allows one resume per frame, so even a wait of zero seconds lasts until the
  // next frame.
  if (done || stop_requested || running || last_frame == frame) return false;
  switch (wait) {
    case Wait::kNone:
    case Wait::kFrame:
      return true;
    case Wait::kSeconds:
      // A hair of slack so 50 frames of 0.02 s make one second despite float steps.
      return time + 1e-5 >= wake_time;
    case Wait::kUntil:
      return !until || until();
  }
  return true;
}

void RoutineState::Resume(uint64_t frame) {
  // A routine may start another while it runs, which nests a second Resume inside this one.
  RoutineState* previous = g_current;
  g_current = this;
  running = true;
  last_frame = frame;
  // Cleared before resuming, because the awaiters set the next wait during the resume.
  wait = Wait::kNone;
  leaf.resume();
  running = false;
  g_current = previous;
  if (root.done()) done = true;
}

void RoutineHandle::Stop() {
  if (auto s = state_.lock()) {
    if (auto* rt = Runtime::CurrentOrNull()) rt->StopRoutine(*s);
  }
}

bool RoutineHandle::IsRunning() const {
  auto s = state_.lock();
  return s && !s->done && !s->stop_requested;
}

}  // namespace tw::engine
