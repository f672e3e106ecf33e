/*
 * Poses an object's named parts each frame from the clips that are playing. Bind resolves track
 * part names to indexes and records rest poses; Advance then updates each clip's state, sums
 * weighted offsets per part and writes the transforms. The clip states and track indexes run
 * parallel to the clips, so a changed number of clips makes Advance bind again, while edits inside
 * a clip's tracks need Rebind.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace tw::engine {

TW_REGISTER_COMPONENT(Animator, 0)

namespace {

// About a tenth of a second: long enough to hide frames that ran no physics step.
constexpr float kSpeedSmoothing = 10.0f;

// Uses find, so reading a parameter that was never set adds no entry.
template <class M, class V>
V Lookup(const M& map, const std::string& name, V none) {
  auto it = map.find(name);
  return it == map.end() ? none : it->second;
}

}  // namespace

bool Animator::GetBool(const std::string& name) const { return Lookup(bools_, name, false); }
float Animator::GetFloat(const std::string& name) const { return Lookup(floats_, name, 0.0f); }
int Animator::GetInteger(const std::string& name) const { return Lookup(ints_, name, 0); }

float Animator::GetClipWeight(const std::string& clip) const {
  // Also bounded by the states, since clips can be added before the next Bind. With duplicate
  // names the first clip answers.
  for (size_t i = 0; i < clips.size() && i < states_.size(); ++i)
    if (clips[i].name == clip) return states_[i].weight;
  return 0.0f;
}

void Animator::OnCreate() { Bind(); }

void Animator::OnDestroy() { parts_.clear(); }

void Animator::OnFrame() { Advance(DeltaTime()); }

// Restore has to run before Bind, which takes the current pose as rest; otherwise a swing in
// progress would become the new rest pose.
void Animator::Rebind() {
  Restore();
  bools_.clear();
  floats_.clear();
  ints_.clear();
  triggers_.clear();
  Bind();
}

int Animator::PartIndex(const std::string& name) const {
  for (size_t i = 0; i < part_names_.size(); ++i)
    if (part_names_[i] == name) return static_cast<int>(i);
  return -1;
}

void Animator::Bind() {
  parts_.clear();
  part_names_.clear();
  track_parts_.assign(clips.size(), {});
  states_.assign(clips.size(), {});
  has_last_position_ = false;
  speed_ = 0.0f;
  at_rest_ = false;
  for (size_t c = 0; c < clips.size(); ++c) {
    for (const AnimTrack& track : clips[c].tracks) {
      // Tracks naming the same part share one entry, so their offsets add up instead of
      // overwriting each other.
      int index = PartIndex(track.part);
      if (index < 0) {
        Object* o = track.part.empty() ? &object() : object().FindInChildren(track.part);
        if (!o) {
          spdlog::warn("Animator on \"{}\": clip \"{}\" names no part \"{}\"", object().name, clips[c].name,
                       track.part);
        } else {
          Part p;
          p.object = Ref<Object>(o);
          p.rest_position = o->transform.GetLocalPosition();
          p.rest_rotation = o->transform.GetLocalRotation();
          parts_.push_back(p);
          part_names_.push_back(track.part);
          index = static_cast<int>(parts_.size()) - 1;
        }
      }
      // A missing part is stored as -1, which keeps this list in step with the clip's tracks;
      // Advance skips it.
      track_parts_[c].push_back(index);
    }
  }
}

void Animator::Restore() {
  for (Part& p : parts_) {
    if (Object* o = p.object.Get()) {
      o->transform.SetLocalPosition(p.rest_position);
      o->transform.SetLocalRotation(p.rest_rotation);
    }
  }
}

bool Animator::Wants(const AnimClip& clip) const {
  switch (clip.play) {
    case AnimPlay::WhileBool:
      return GetBool(clip.parameter);
    case AnimPlay::WhileAbove:
      return GetFloat(clip.parameter) > clip.threshold;
    case AnimPlay::WhileEquals:
      // An exact comparison: a threshold of 2.5 matches no integer.
      return static_cast<float>(GetInteger(clip.parameter)) == clip.threshold;
    case AnimPlay::OnTrigger:
      return IsTriggerSet(clip.parameter);
  }
  return false;
}

void Animator::MeasureSpeed(float dt) {
  const glm::vec3 pos = transform().GetPosition();
  // The first call after Bind only records the position, and a zero dt would divide by zero.
  if (has_last_position_ && dt > 0.0f) {
    const glm::vec3 d = pos - last_position_;
    // Height is dropped, so falling or jumping does not count as travel.
    const float measured = glm::length(glm::vec3(d.x, 0.0f, d.z)) / dt;
    // With dt 0.02 the speed closes a fifth of the gap: from 0 towards 5 it reaches 1. The cap at
    // 1 prevents overshoot on frames longer than 0.1 s.
    speed_ += (measured - speed_) * std::min(1.0f, dt * kSpeedSmoothing);
  }
  last_position_ = pos;
  has_last_position_ = true;
  SetFloat(speed_parameter, speed_);
}

void Animator::Advance(float dt) {
  if (states_.size() != clips.size()) Bind();
  // Measured before the clips are evaluated, so they react to this frame's speed.
  if (!speed_parameter.empty()) MeasureSpeed(dt);

  for (Part& p : parts_) {
    p.rotate = glm::vec3(0.0f);
    p.move = glm::vec3(0.0f);
  }
  std::vector<std::string> consumed;
  bool posed = false;  // some clip plays
  for (size_t c = 0; c < clips.size(); ++c) {
    const AnimClip& clip = clips[c];
    ClipState& s = states_[c];
    float u = 0.0f;  // where in its cycle the clip is
    if (clip.IsTrigger()) {
      if (IsTriggerSet(clip.parameter)) {
        // Every clip of the trigger plays; one fired while its clip plays starts it over.
        consumed.push_back(clip.parameter);
        s.playing = true;
        s.time = 0.0f;
      } else if (s.playing) {
        s.time += dt;
      }
      // The floor keeps the division below valid for a zero duration.
      const float duration = std::max(clip.duration, 0.0001f);
      if (s.playing && s.time >= duration) s.playing = false;
      s.weight = s.playing ? 1.0f : 0.0f;
      u = s.time / duration;
    } else {
      const float target = Wants(clip) ? 1.0f : 0.0f;
      // With blend 0.15 and dt 0.03 the step is 0.2, so a full fade takes five frames; a zero
      // blend switches at once.
      const float step = clip.blend > 0.0f ? dt / clip.blend : 1.0f;
      s.weight += std::clamp(target - s.weight, -step, step);
      // A loop that fully stopped starts again from the top of its cycle.
      s.time = s.weight > 0.0f ? s.time + dt : 0.0f;
      u = s.time * clip.speed;
    }
    if (s.weight <= 0.0f) continue;
    posed = true;
    for (size_t t = 0; t < clip.tracks.size(); ++t) {
      const int index = track_parts_[c][t];
      if (index < 0) continue;
      const AnimTrack& track = clip.tracks[t];
      // For a sine at u 0.25 the factor is 1, and a phase of 0.5 turns it into -1.
      const float k = s.weight * AnimTrack::Shape(track.wave, u + track.phase);
      parts_[static_cast<size_t>(index)].rotate += track.rotate * k;
      parts_[static_cast<size_t>(index)].move += track.move * k;
    }
  }
  // Cleared only after the loop, so that several clips sharing a trigger all see it fired.
  for (const std::string& name : consumed) ResetTrigger(name);
  // Parts put back at rest stay there untouched until a clip plays again.
  if (!posed && at_rest_) return;
  // The first frame without a playing clip still gets past the return above, to write the rest
  // pose once.
  at_rest_ = !posed;
  for (const Part& p : parts_) {
    Object* o = p.object.Get();
    if (!o) continue;
    Transform& t = o->transform;
    const glm::vec3 position = p.rest_position + p.move;
    // Multiplying on the right turns the part about its own rest axes.
    const glm::quat rotation = p.rest_rotation * Transform::Euler(p.rotate);
    // A part that keeps its pose (a figure at rest) is left alone, so nothing under it counts
    // as moved.
    if (t.GetLocalPosition() != position || t.GetLocalRotation() != glm::normalize(rotation))
      t.SetLocalPositionAndRotation(position, rotation);
  }
}

}  // namespace tw::engine
