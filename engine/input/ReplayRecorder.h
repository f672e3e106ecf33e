#pragma once
// Writes every device event the input takes as a replay file, one line each, so a run (a bug,
// a play session) can be played again with the same input on the same frames.
#include <memory>
#include <ostream>
#include <string>

#include "engine/input/InputSink.h"

namespace tw::engine {

class ReplayRecorder : public InputSink {
 public:
  explicit ReplayRecorder(std::unique_ptr<std::ostream> out, std::string name = "replay");
  // Creates (or truncates) the file; none with *error when it cannot be written.
  static std::shared_ptr<ReplayRecorder> Open(const std::string& path, std::string* error);

  void OnInputEvent(const InputEvent& event, int64_t frame) override;
  void OnFramePublished(int64_t frame) override;  // flushes, so a crash keeps what came before
  size_t Written() const { return written_; }
  bool Failed() const { return failed_; }

 private:
  void CheckStream();

  std::unique_ptr<std::ostream> out_;
  std::string name_;
  size_t written_ = 0;
  bool failed_ = false;
};

}  // namespace tw::engine
