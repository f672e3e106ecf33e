#pragma once
// A headless world for the camera: input, the first player's controls on an object that becomes
// the player's body when a test says so, the pointer controls and a rig following the player
// from (0, 5, -5) and looking down at it.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/controls/PlayerControls.h"
#include "game/controls/PlayerControlsMouse.h"
#include "game/controls/TheCamera.h"
#include "game/player/PlayerCharacter.h"
#include "game/ui/ReadPanel.h"
#include "game/ui/TheUI.h"

namespace tw::test {

class CameraFixture : public ::testing::Test {
 protected:
  static constexpr float kDt = 0.02f;
  static constexpr glm::vec3 kOffset{0.0f, 5.0f, -5.0f};

  CameraFixture() : input(rt.AddService<engine::Input>()) {
    // Where the tests press the buttons, so a press there adds no pointer motion.
    input.MovePointer({400, 300});
    player = &rt.CreateObject("Player");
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
  void Frame() { rt.Frame(kDt); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // The object becomes the first player's body. Switched off, the body neither falls nor walks:
  // it stands where the test puts it.
  void MakePlayer() {
    if (player->GetComponent<PlayerCharacter>()) return;
    player->AddComponent<PlayerCharacter>().SetEnabled(false);
  }
  // Lets the rig find the player and ease all the way onto its pose.
  void Settle(int frames = 200) {
    MakePlayer();
    Frames(frames);
  }
  // A panel that blocks play, open or closed: a reading panel under the interface's root.
  void BlockingPanel(bool open) {
    if (!TheUI::Get()) rt.CreateObject("UI").AddComponent<TheUI>();
    if (!sign) sign = &rt.CreateObject("Sign").AddComponent<ReadPanel>();
    if (open) sign->Show(true);
    else sign->Hide(true);
  }

  glm::vec3 RigPos() const { return rig->transform.GetPosition(); }
  glm::vec3 TargetPos() const { return camera->target_transform->transform.GetPosition(); }

  engine::Runtime rt;
  engine::Input& input;
  engine::Object* player = nullptr;
  PlayerControls* keys = nullptr;
  PlayerControlsMouse* pointer = nullptr;
  engine::Object* rig = nullptr;
  TheCamera* camera = nullptr;
  ReadPanel* sign = nullptr;
};

inline void ExpectVec(glm::vec3 got, glm::vec3 want, float tol = 1e-3f) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
  EXPECT_NEAR(got.z, want.z, tol);
}

}  // namespace tw::test
