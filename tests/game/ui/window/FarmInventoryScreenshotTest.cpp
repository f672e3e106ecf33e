// The bundled farm in a real window at 1280x720 and 1920x1080, as the game starts: the HUD
// binds the inventory bar to the player, which shows the starting items with their icons and
// the count of the seed stack. The screenshots are kept in TW_TEST_OUTPUT_DIR when it is set.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/platform/App.h"
#include "game/content/ItemData.h"
#include "game/core/PlayerData.h"
#include "game/ui/InventoryPanel.h"
#include "tests/game/core/MemorySaveFiles.h"
#include "tests/game/ui/window/Screenshots.h"

namespace tw {
namespace {

using test::Count;
using test::OutputPath;

class FarmInventoryScreenshot : public ::testing::TestWithParam<glm::ivec2> {};

TEST_P(FarmInventoryScreenshot, TheBarShowsTheStartingItems) {
  const glm::ivec2 size = GetParam();
  const float s = static_cast<float>(size.y) / 720.0f;
  PlayerData::Unload();
  test::MemorySaveFiles saves;
  engine::App app(test::WindowOptions(size, "tillwork farm inventory test"));
  std::string error;
  ASSERT_TRUE(test::StartFarm(app, 30, error)) << error;

  InventoryPanel* bar = InventoryPanel::Get(0);
  ASSERT_NE(bar, nullptr) << "the bar is bound to the player";
  ASSERT_TRUE(bar->IsFullyVisible());
  auto* seeds = dynamic_cast<ItemSlot*>(bar->slots[3].Get());
  ASSERT_NE(seeds, nullptr);
  ASSERT_NE(seeds->GetItem(), nullptr);
  EXPECT_EQ(seeds->GetItem()->id, "carrot_seed") << "hoe, watering can, axe, then the three seeds";
  EXPECT_EQ(seeds->value->text, "3");

  auto frame = app.renderer().ReadLastFrame();
  ASSERT_TRUE(frame.has_value());
  const engine::Image& img = *frame;
  ASSERT_EQ(img.width, size.x);
  const auto vivid = [](glm::u8vec4 c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 90; };
  for (size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    const auto* cell = dynamic_cast<ItemSlot*>(bar->slots[i].Get());
    ASSERT_TRUE(cell && cell->icon && cell->icon->object().IsActiveSelf()) << "a starting item's icon";
    EXPECT_GT(Count(img, cell->icon->GetComponent<engine::UIRect>()->GetScreenRect(), vivid), static_cast<int>(30 * s * s));
  }
  const int white = Count(img, seeds->value->GetComponent<engine::UIRect>()->GetScreenRect(),
                          [](glm::u8vec4 c) { return c.r > 240 && c.g > 240 && c.b > 240; });
  EXPECT_GT(white, static_cast<int>(8 * s * s)) << "the glyph of the count";

  const auto path = OutputPath("farm_inventory_" + std::to_string(size.x) + "x" + std::to_string(size.y) + ".png");
  EXPECT_TRUE(app.renderer().Screenshot(path));
  test::DropUnlessKept(path);
  PlayerData::Unload();
}

INSTANTIATE_TEST_SUITE_P(TwoScreens, FarmInventoryScreenshot, ::testing::Values(glm::ivec2(1280, 720), glm::ivec2(1920, 1080)),
                         [](const auto& param_info) { return std::to_string(param_info.param.x) + "x" + std::to_string(param_info.param.y); });

}  // namespace
}  // namespace tw
