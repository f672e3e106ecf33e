#include "engine/input/ReplayPlayer.h"

#include "engine/input/Input.h"

namespace tw::engine {

void ReplayPlayer::Feed(Input& input, int64_t frame) {
  // Events of frames already gone (a player attached late) play now rather than never.
  while (next_ < script_.events.size() && script_.events[next_].frame <= frame)
    input.Apply(script_.events[next_++].event);
}

}  // namespace tw::engine
