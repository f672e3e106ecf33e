#pragma once
// A cell's icon swelling for a moment when the cell gains an item: the cell's animator plays
// "Gain" where it has one, else the icon's scale rises and falls once over kTime.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/ui/UIImage.h"

namespace tw {

class GainPop {
 public:
  static constexpr const char* kTrigger = "Gain";
  static constexpr float kTime = 0.25f;
  static constexpr float kScale = 0.2f;

  void Start(engine::Animator* animator) {
    if (animator) animator->SetTrigger(kTrigger);
    else timer_ = 0.0f;
  }

  void Update(engine::UIImage* icon, float dt) {
    if (timer_ < 0.0f || !icon) return;
    timer_ += dt;
    const float t = std::min(timer_ / kTime, 1.0f);
    const float s = 1.0f + kScale * std::sin(std::numbers::pi_v<float> * t);
    icon->object().transform.SetLocalScale({s, s, 1.0f});
    if (t >= 1.0f) timer_ = -1.0f;
  }

 private:
  float timer_ = -1.0f;  // below 0: no pop running
};

}  // namespace tw
