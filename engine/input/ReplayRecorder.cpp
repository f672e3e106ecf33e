/*
 * Writes events as replay lines to a stream it owns, and flushes when a frame is published. The
 * first stream failure sets failed_, after which both callbacks return at once while the run
 * itself goes on.
 */
#include "engine/input/ReplayRecorder.h"

#include <fstream>

#include "engine/core/Log.h"
#include "engine/input/ReplayFormat.h"

namespace tw::engine {

ReplayRecorder::ReplayRecorder(std::unique_ptr<std::ostream> out, std::string name)
    : out_(std::move(out)), name_(std::move(name)) {}

std::shared_ptr<ReplayRecorder> ReplayRecorder::Open(const std::string& path, std::string* error) {
  // Binary mode keeps the line break a single '\n' on Windows too.
  auto file = std::make_unique<std::ofstream>(path, std::ios::binary | std::ios::trunc);
  if (!*file) {
    if (error) *error = path + ": cannot create the replay file";
    return nullptr;
  }
  return std::make_shared<ReplayRecorder>(std::move(file), path);
}

void ReplayRecorder::OnInputEvent(const InputEvent& event, int64_t frame) {
  if (failed_) return;
  *out_ << WriteReplayLine(frame, event) << '\n';
  ++written_;
  CheckStream();
}

void ReplayRecorder::OnFramePublished(int64_t) {
  if (failed_) return;
  out_->flush();
  // Buffered writes may fail only when flushed, so the stream is tested again here.
  CheckStream();
}

void ReplayRecorder::CheckStream() {
  if (*out_) return;
  // Said once: a full disk must not fill the log as well.
  failed_ = true;
  spdlog::error("{}: cannot write the replay; recording stopped after {} events", name_, written_);
}

}  // namespace tw::engine
