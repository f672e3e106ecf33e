#pragma once
// A headless world for the camera: input, a player body found through the game loop's hook,
// the first player's controls, the pointer controls and a rig following the player from
// (0, 5, -5) and looking down at it. The hooks are restored after each test.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/controls/ControlsHooks.h"
#include "game/controls/PlayerControls.h"
#include "game/controls/PlayerControlsMouse.h"
#include "game/controls/TheCamera.h"
#include "game/core/GameHooks.h"

namespace tw::test {

class CameraFixture : public ::testing::Test {
 protected:
  static constexpr float kDt = 0.02f;
  static constexpr glm::vec3 kOffset{0.0f, 5.0f, -5.0f};

  CameraFixture()
      : input(rt.AddService<engine::Input>()), saved_game_(GameHooks::Get()), saved_controls_(ControlsHooks::Get()) {
    ControlsHooks::Get() = ControlsHooks{};
    // Where the tests press the buttons, so a press there adds no pointer motion.
    input.MovePointer({400, 300});
    player = &rt.CreateObject("Player");
    GameHooks::Get().first_player = [this]() -> engine::Object* { return has_player ? player : nullptr; };
    keys = &player->AddComponent<PlayerControls>();
    pointer = &rt.CreateObject("Pointer").AddComponent<PlayerControlsMouse>();
    {
      engine::Runtime::CreationBatch batch(rt);
      rig = &rt.CreateObject("Rig");
      rig->transform.SetPositionAndRotation(kOffset, engine::Transform::Euler({45, 0, 0}));
      camera = &rig->AddComponent<TheCamera>();
      camera->follow_offset = kOffset;
      rt.CreateObject("Eye", rig).AddComponent<engine::Camera>();
    }
  }
  ~CameraFixture() override {
    GameHooks::Get() = saved_game_;
    ControlsHooks::Get() = saved_controls_;
  }

  void Frame() { rt.Frame(kDt); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Lets the rig find the player and ease all the way onto its pose.
  void Settle(int frames = 200) {
    has_player = true;
    Frames(frames);
  }

  glm::vec3 RigPos() const { return rig->transform.GetPosition(); }
  glm::vec3 TargetPos() const { return camera->target_transform->transform.GetPosition(); }

  engine::Runtime rt;
  engine::Input& input;
  engine::Object* player = nullptr;
  bool has_player = false;
  PlayerControls* keys = nullptr;
  PlayerControlsMouse* pointer = nullptr;
  engine::Object* rig = nullptr;
  TheCamera* camera = nullptr;

 private:
  GameHooks saved_game_;
  ControlsHooks saved_controls_;
};

inline void ExpectVec(glm::vec3 got, glm::vec3 want, float tol = 1e-3f) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
  EXPECT_NEAR(got.z, want.z, tol);
}

}  // namespace tw::test
