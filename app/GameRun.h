#pragma once
// One run of the game: the runtime and its services, the first scene, then frames until the
// window closes, the frame count is reached or the game quits.
#include "app/RunOptions.h"

namespace tw::app {

class GameRun {
 public:
  explicit GameRun(RunOptions options) : options_(std::move(options)) {}
  int Run();  // the exit status

 private:
  RunOptions options_;
};

}  // namespace tw::app
