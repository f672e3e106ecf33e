// The advert stand-in in a real window at 1280x720: with an advert ready when the farm's
// interface starts, its card covers the screen for a moment while the game runs on, then goes.
// The screenshot is kept in TW_TEST_OUTPUT_DIR when it is set.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Runtime.h"
#include "engine/platform/AdvertStandIn.h"
#include "engine/platform/App.h"
#include "game/core/PlayerData.h"
#include "tests/game/core/MemorySaveFiles.h"
#include "tests/game/ui/window/Screenshots.h"

namespace tw {
namespace {

constexpr glm::ivec2 kScreen{1280, 720};

engine::AppOptions ReadyAdverts() {
  engine::AppOptions options = test::WindowOptions(kScreen, "tillwork advert test");
  options.advert_load_seconds = 0.0;
  return options;
}

bool IsCard(glm::u8vec4 c) { return c.r > 220 && c.g > 210 && c.b > 180 && c.b < 215; }

TEST(AdvertScreenshot, TheCardCoversTheFarmForAMomentWhileTheGameRunsOn) {
  PlayerData::Unload();
  test::MemorySaveFiles saves;
  engine::App app(ReadyAdverts());
  std::string error;
  ASSERT_TRUE(test::StartFarm(app, 5, error)) << error;
  auto* adverts = app.runtime().GetService<engine::AdvertStandIn>();
  ASSERT_NE(adverts, nullptr);
  EXPECT_EQ(adverts->ShownCount(), 1) << "the interface showed the ready advert as it started";
  EXPECT_TRUE(adverts->IsShowing());

  auto frame = app.renderer().ReadLastFrame();
  ASSERT_TRUE(frame.has_value());
  const auto path = test::OutputPath("advert_1280x720.png");
  EXPECT_TRUE(app.renderer().Screenshot(path));
  test::DropUnlessKept(path);
  EXPECT_TRUE(IsCard(frame->At(kScreen.x / 2, kScreen.y / 2 + 60))) << "the card in the middle";
  const glm::u8vec4 corner = frame->At(8, kScreen.y - 8);
  EXPECT_LT(corner.r + corner.g + corner.b, 3 * 60) << "the rest of the screen dimmed";

  const double before = PlayerData::Get()->play_time;
  for (int i = 0; i < 90; ++i) app.Step();
  EXPECT_GT(PlayerData::Get()->play_time, before + 1.5) << "the game ran on under the card";
  EXPECT_FALSE(adverts->IsShowing());
  frame = app.renderer().ReadLastFrame();
  ASSERT_TRUE(frame.has_value());
  EXPECT_FALSE(IsCard(frame->At(kScreen.x / 2, kScreen.y / 2 + 60)));
  PlayerData::Unload();
}

}  // namespace
}  // namespace tw
