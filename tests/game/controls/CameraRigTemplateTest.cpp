#include <gtest/gtest.h>

#include <vector>

#include "engine/assets/Instantiate.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "game/controls/JoystickMobile.h"
#include "game/controls/PlayerControlsMouse.h"
#include "game/controls/TheCamera.h"

using namespace tw;

namespace {

// The bundled rig builds without a problem: the camera the rig drives carries the ear, the
// pointer controls cast from it, and its offset matches the way it looks.
TEST(CameraRigTemplate, BuildsTheRigWithCameraEarPointerAndJoystick) {
  engine::Runtime rt;
  auto& library = rt.AddService<engine::TemplateLibrary>();
  const engine::ObjectTemplate* tmpl = library.Find("camera/CameraRig");
  ASSERT_NE(tmpl, nullptr);
  std::vector<engine::DataError> errors;
  engine::Object* rig = engine::Instantiate(*tmpl, nullptr, &errors);
  ASSERT_NE(rig, nullptr);
  for (const auto& e : errors) ADD_FAILURE() << e.ToString();

  TheCamera* camera = rig->GetComponent<TheCamera>();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(TheCamera::Get(), camera);
  ASSERT_NE(camera->GetCam(), nullptr);
  EXPECT_NE(camera->GetCam()->GetComponent<engine::AudioListener>(), nullptr);
  EXPECT_NE(PlayerControlsMouse::Get(), nullptr);
  EXPECT_NE(rig->GetComponentInChildren<JoystickMobile>(), nullptr);

  ASSERT_GT(glm::length(camera->follow_offset), 1.0f);
  const glm::vec3 to_player = -glm::normalize(camera->follow_offset);
  EXPECT_GT(glm::dot(camera->GetCam()->transform().Forward(), to_player), 0.999f);
}

}  // namespace
