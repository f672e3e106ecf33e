#pragma once
// The animation controller of a figure made of parts: named bool, float, int and trigger
// parameters that game code sets, and clips (declared in the template) that swing and shift
// named child parts while their parameter says so. Every frame each part is put back at its rest
// pose and every playing clip adds its weighted offset, so clips mix freely; once no clip plays
// and the parts are back at rest, they are left alone until one plays again.
//
//   {"component": "Animator", "speed_parameter": "Speed", "clips": [
//     {"name": "walk", "parameter": "Move", "play": "WhileBool", "speed": 1.6, "tracks": [
//       {"part": "LegL", "rotate": [35, 0, 0]}, {"part": "LegR", "rotate": [35, 0, 0], "phase": 0.5}]},
//     {"name": "take", "parameter": "Take", "play": "OnTrigger", "duration": 0.5, "tracks": [
//       {"part": "ArmR", "rotate": [-80, 0, 0], "wave": "Pulse"}]}]}
//
// A disabled animator holds its pose. Rebind puts the parts back at rest, finds them again,
// takes their current poses as rest and clears every parameter.
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/anim/AnimClip.h"
#include "engine/assets/Field.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace tw::engine {

class Animator : public Component {
 public:
  std::vector<AnimClip> clips;
  // When set, this float parameter is written every frame with how fast the animator's object
  // travels over the ground (units per second, smoothed over about a tenth of a second), so a
  // figure can walk by its own motion.
  std::string speed_parameter;

  template <class F>
  static void Describe(F& f) {
    f.Field("clips", &Animator::clips).Field("speed_parameter", &Animator::speed_parameter);
  }

  // ---- parameters; reading one never set gives false, 0 or not fired
  void SetBool(const std::string& name, bool value) { bools_[name] = value; }
  bool GetBool(const std::string& name) const;
  void SetFloat(const std::string& name, float value) { floats_[name] = value; }
  float GetFloat(const std::string& name) const;
  void SetInteger(const std::string& name, int value) { ints_[name] = value; }
  int GetInteger(const std::string& name) const;
  // A trigger stays fired until a clip consumes it or it is reset.
  void SetTrigger(const std::string& name) { triggers_.insert(name); }
  void ResetTrigger(const std::string& name) { triggers_.erase(name); }
  bool IsTriggerSet(const std::string& name) const { return triggers_.contains(name); }

  void Rebind();

  // ---- what plays now
  float GetClipWeight(const std::string& clip) const;  // 0 when not playing or unknown
  bool IsPlaying(const std::string& clip) const { return GetClipWeight(clip) > 0.0f; }

  // Advances every clip by dt seconds and poses the parts; OnFrame runs it with the frame time.
  void Advance(float dt);

  void OnCreate() override;
  void OnFrame() override;
  void OnDestroy() override;

 private:
  struct Part {
    Ref<Object> object;
    glm::vec3 rest_position{0.0f};
    glm::quat rest_rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 rotate{0.0f};  // this frame's sums
    glm::vec3 move{0.0f};
  };
  struct ClipState {
    float weight = 0.0f;
    float time = 0.0f;  // seconds since the clip started playing
    bool playing = false;
  };

  bool Wants(const AnimClip& clip) const;
  void Bind();
  void Restore();
  void MeasureSpeed(float dt);
  int PartIndex(const std::string& name) const;

  std::unordered_map<std::string, bool> bools_;
  std::unordered_map<std::string, float> floats_;
  std::unordered_map<std::string, int> ints_;
  std::unordered_set<std::string> triggers_;

  std::vector<Part> parts_;
  std::vector<std::string> part_names_;
  std::vector<std::vector<int>> track_parts_;  // per clip, per track: index into parts_, -1 when missing
  std::vector<ClipState> states_;
  glm::vec3 last_position_{0.0f};
  bool has_last_position_ = false;
  float speed_ = 0.0f;
  bool at_rest_ = false;  // no clip played at the last pose: every part stands at rest
};

}  // namespace tw::engine
