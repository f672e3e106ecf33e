// The farm's animals in a real window at 1280x720: by the feed trough the cow, the hens and the
// chick stand out against the grass in their own colours. The
// screenshot is kept in TW_TEST_OUTPUT_DIR when it is set.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/App.h"
#include "engine/render/Camera.h"
#include "game/controls/TheCamera.h"
#include "game/core/PlayerData.h"
#include "game/creatures/Character.h"
#include "game/player/PlayerCharacter.h"
#include "tests/game/core/MemorySaveFiles.h"
#include "tests/game/ui/window/Screenshots.h"

namespace tw {
namespace {

using test::Count;
using test::OutputPath;

constexpr glm::ivec2 kSize{1280, 720};

bool White(glm::u8vec4 c) { return c.r > 200 && c.g > 195 && c.b > 185; }  // the cow's and the hens' coats
bool Yellow(glm::u8vec4 c) { return c.r > 200 && c.g > 170 && c.b < 120; }  // the chick


TEST(AnimalsScreenshot, TheFarmAnimalsStandOutByTheTroughAndTheHouse) {
  PlayerData::Unload();
  test::MemorySaveFiles saves;
  engine::App app(test::WindowOptions(kSize, "tillwork animals test"));
  std::string error;
  ASSERT_TRUE(test::StartFarm(app, 5, error)) << error;
  PlayerCharacter* player = PlayerCharacter::GetFirst();
  const glm::vec3 by(10.0f, 0.0f, 6.0f);  // in the field, looking north over the fence
  player->transform().SetPosition(by);
  TheCamera::Get()->MoveToTarget(by);
  for (int i = 0; i < 20; ++i) app.Step();

  auto frame = app.renderer().ReadLastFrame();
  ASSERT_TRUE(frame.has_value());
  const engine::Camera* camera = engine::Camera::Main();
  ASSERT_NE(camera, nullptr);
  struct Look {
    const char* uid;
    float height;  // of the body above the feet
    bool (*colour)(glm::u8vec4);
    int at_least;
  };
  for (const Look& look : {Look{"FarmCow00000001", 0.85f, White, 150}, Look{"FarmHen00000001", 0.3f, White, 12},
                           Look{"FarmChick000001", 0.14f, Yellow, 4}}) {
    SCOPED_TRACE(look.uid);
    const Character* c = Character::GetByUID(look.uid);
    ASSERT_NE(c, nullptr);
    const glm::vec3 s = camera->WorldToScreenPoint(c->GetPosition() + glm::vec3(0.0f, look.height, 0.0f));
    ASSERT_GT(s.z, 0.0f) << "in front of the camera";
    const engine::Rect2 around{{s.x - 40.0f, s.y - 40.0f}, {s.x + 40.0f, s.y + 40.0f}};
    EXPECT_GE(Count(*frame, around, look.colour), look.at_least);
  }

  const auto path = OutputPath("farm_animals_1280x720.png");
  EXPECT_TRUE(app.renderer().Screenshot(path));
  test::DropUnlessKept(path);
  PlayerData::Unload();
}

}  // namespace
}  // namespace tw
