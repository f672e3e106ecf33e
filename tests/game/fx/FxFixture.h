#pragma once
// A headless world for the effects: the render service (null renderer), a game manager with a
// save in memory, and the camera rig at (0, 5, -5) looking down at the origin along +Z.
#include <gtest/gtest.h>

#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderService.h"
#include "game/controls/TheCamera.h"
#include "game/core/PlayerData.h"
#include "game/core/TheGame.h"

namespace tw::test {

class FxFixture : public ::testing::Test {
 protected:
  static constexpr float kDt = 0.02f;
  static constexpr glm::vec3 kRigOffset{0.0f, 5.0f, -5.0f};

  engine::Runtime rt;
  engine::RenderService& render =
      rt.AddService<engine::RenderService>(rt, std::make_unique<engine::NullRenderer>());
  PlayerData* save = PlayerData::NewGame("fx");
  TheCamera* camera = nullptr;

  FxFixture() {
    save->play_time = 10.0f;
    rt.CreateObject("Game").AddComponent<TheGame>();
    engine::Runtime::CreationBatch batch(rt);
    engine::Object& rig = rt.CreateObject("Rig");
    rig.transform.SetPositionAndRotation(kRigOffset, engine::Transform::Euler({45, 0, 0}));
    camera = &rig.AddComponent<TheCamera>();
    camera->follow_offset = kRigOffset;
    rt.CreateObject("Eye", &rig).AddComponent<engine::Camera>();
  }
  void Frames(int n, float dt = kDt) {
    for (int i = 0; i < n; ++i) rt.Frame(dt);
  }
  void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }
};

}  // namespace tw::test
