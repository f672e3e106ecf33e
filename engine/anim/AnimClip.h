#pragma once
// A clip of a figure: the tracks it plays on named parts and the parameter that plays it.
// A looping clip plays while its condition holds and fades in and out over `blend`; a trigger
// clip plays once, `duration` long, each time its trigger is fired.
#include <string>
#include <vector>

#include "engine/anim/AnimTrack.h"
#include "engine/assets/Enum.h"

namespace tw::engine {

enum class AnimPlay {
  WhileBool = 0,    // loops while the bool parameter is true
  WhileAbove = 1,   // loops while the float parameter is above threshold
  WhileEquals = 2,  // loops while the int parameter equals threshold
  OnTrigger = 3,    // plays once per firing of the trigger parameter
};
TW_ENUM(AnimPlay, WhileBool, WhileAbove, WhileEquals, OnTrigger)

struct AnimClip {
  std::string name;
  std::string parameter;
  AnimPlay play = AnimPlay::WhileBool;
  float threshold = 0.0f;
  float speed = 1.0f;      // cycles per second of a looping clip
  float duration = 0.5f;   // seconds of one play of a trigger clip: one cycle
  float blend = 0.15f;     // seconds a looping clip takes to fade fully in or out
  std::vector<AnimTrack> tracks;

  bool IsTrigger() const { return play == AnimPlay::OnTrigger; }

  template <class F>
  static void Describe(F& f) {
    f.Field("name", &AnimClip::name)
        .Field("parameter", &AnimClip::parameter)
        .Field("play", &AnimClip::play)
        .Field("threshold", &AnimClip::threshold)
        .Field("speed", &AnimClip::speed, {0, 100})
        .Field("duration", &AnimClip::duration, {0, 3600})
        .Field("blend", &AnimClip::blend, {0, 60})
        .Field("tracks", &AnimClip::tracks);
  }
};

}  // namespace tw::engine
