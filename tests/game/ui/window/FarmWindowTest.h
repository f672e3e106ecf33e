#pragma once
// A window test on the bundled farm at 1280x720: the window opened and the farm started as the
// game starts it, the player put where the picture wants it, the last frame read back and kept
// as a screenshot when the run asks for them (TW_TEST_OUTPUT_DIR).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/platform/App.h"
#include "game/controls/TheCamera.h"
#include "game/core/PlayerData.h"
#include "game/player/PlayerCharacter.h"
#include "tests/game/core/MemorySaveFiles.h"
#include "tests/game/ui/window/Screenshots.h"

namespace tw::test {

class FarmWindowTest : public ::testing::Test {
 protected:
  static constexpr glm::ivec2 kScreen{1280, 720};

  explicit FarmWindowTest(const std::string& title) : app{WindowOptions(kScreen, title)} {}

  void SetUp() override {
    PlayerData::Unload();
    std::string error;
    ASSERT_TRUE(StartFarm(app, 10, error)) << error;
    player = PlayerCharacter::GetFirst();
    ASSERT_NE(player, nullptr);
  }
  void TearDown() override { PlayerData::Unload(); }

  void Steps(int n) {
    for (int i = 0; i < n; ++i) app.Step();
  }
  // The player there, the camera with it at once.
  void StandAt(glm::vec3 pos) {
    player->StopMove();
    player->transform().SetPosition(pos);
    if (TheCamera* camera = TheCamera::Get()) camera->MoveToTarget(pos);
    Steps(5);
  }
  engine::Image Frame() {
    auto frame = app.renderer().ReadLastFrame();
    EXPECT_TRUE(frame.has_value());
    return frame ? *frame : engine::Image{};
  }
  void Keep(const std::string& name) {
    const auto path = OutputPath(name + "_1280x720.png");
    EXPECT_TRUE(app.renderer().Screenshot(path));
    DropUnlessKept(path);
  }
  // Colourful pixels of a widget: an item's picture is there.
  static int Vivid(const engine::Image& img, const engine::UIRect* rect) {
    const auto vivid = [](glm::u8vec4 c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 60; };
    return rect ? Count(img, rect->GetScreenRect(), vivid) : 0;
  }

  MemorySaveFiles saves;
  engine::App app;
  PlayerCharacter* player = nullptr;
};

}  // namespace tw::test
