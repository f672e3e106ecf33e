#pragma once
#include <cstdint>

namespace tw::engine {

struct InputEvent;

// Something that watches every device event the input takes (a recorder).
class InputSink {
 public:
  virtual ~InputSink() = default;
  // `frame` is the frame the event shows in: the next frame for events between frames.
  virtual void OnInputEvent(const InputEvent& event, int64_t frame) = 0;
  // After the state of `frame` is published.
  virtual void OnFramePublished(int64_t /*frame*/) {}
};

}  // namespace tw::engine
