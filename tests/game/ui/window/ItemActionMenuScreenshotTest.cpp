// The item action menu of the bundled farm in a real window at 1280x720 and 1920x1080: opened
// at the bread of the starting items, its round buttons stand above the cell with their titles
// readable, and "Eat" eats one. The screenshots are kept in TW_TEST_OUTPUT_DIR when it is set.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/platform/App.h"
#include "game/content/ItemData.h"
#include "game/core/PlayerData.h"
#include "game/inventory/InventoryData.h"
#include "game/ui/ActionSelectorButton.h"
#include "game/ui/ActionSelectorUI.h"
#include "game/ui/InventoryPanel.h"
#include "tests/game/core/MemorySaveFiles.h"
#include "tests/game/ui/window/Screenshots.h"

namespace tw {
namespace {

using test::Count;
using test::OutputPath;

// Runs the bundled farm, calls the inventory bar's right-click handler on the cell holding bread
// and checks the action menu that opens. One frame is read once the menu is fully visible, and
// pixels are counted inside the rectangles of its active buttons. Choosing "Eat" must then lower
// the bread count by one and close the menu, so the count is taken before the menu opens and the
// screenshot before the click.
class ItemActionMenuScreenshot : public ::testing::TestWithParam<glm::ivec2> {};

TEST_P(ItemActionMenuScreenshot, TheBreadMenuReadsAndEats) {
  const glm::ivec2 size = GetParam();
  const float s = static_cast<float>(size.y) / 720.0f;
  // Needed at the start as well as the end, since a failed ASSERT leaves the test before the last
  // line.
  PlayerData::Unload();
  test::MemorySaveFiles saves;
  engine::App app(test::WindowOptions(size, "tillwork item menu test"));
  std::string error;
  ASSERT_TRUE(test::StartFarm(app, 30, error)) << error;

  InventoryPanel* bar = InventoryPanel::Get(0);
  ASSERT_NE(bar, nullptr);
  ItemSlot* bread = nullptr;
  // Cells that are empty or of another type are passed over; if several hold bread, the last one
  // is used.
  for (const auto& s_ : bar->slots)
    if (auto* cell = dynamic_cast<ItemSlot*>(s_.Get()); cell && cell->GetItem() && cell->GetItem()->id == "bread") bread = cell;
  ASSERT_NE(bread, nullptr) << "the player starts with bread";
  const int before = bar->GetInventory()->CountItem("bread");
  bar->OnClickRight(bread);
  // Gives the menu time to open, as the check below wants it fully visible.
  for (int i = 0; i < 20; ++i) app.Step();

  ActionSelectorUI* menu = ActionSelectorUI::Get(0);
  ASSERT_TRUE(menu && menu->IsFullyVisible());
  auto frame = app.renderer().ReadLastFrame();
  ASSERT_TRUE(frame.has_value());
  const engine::Image& img = *frame;
  ActionSelectorButton* eat = nullptr;
  int shown = 0;
  for (const auto& slot : menu->slots) {
    auto* button = dynamic_cast<ActionSelectorButton*>(slot.Get());
    // Inactive buttons are not on screen, so they must not be counted or measured.
    if (!button || !button->object().IsActiveSelf()) continue;
    ++shown;
    SCOPED_TRACE(button->title->text);
    if (button->title->text == "Eat") eat = button;
    const engine::Rect2 r = button->GetRect()->GetScreenRect();
    // With y growing downwards, the button's lower edge must be a smaller y than the cell's upper
    // edge.
    EXPECT_LT(r.max.y, bread->GetRect()->GetScreenRect().min.y) << "above the cell";
    // A green like (90, 150, 60) passes both margins, while the white title does not, its channels
    // being nearly equal.
    const int green = Count(img, r, [](glm::u8vec4 c) { return c.g > c.r + 30 && c.g > c.b + 50; });
    // The bound is 2000 pixels at 720 lines and 4500 at 1080.
    EXPECT_GT(green, static_cast<int>(2000 * s * s)) << "the round button";
    const int white = Count(img, button->title->GetComponent<engine::UIRect>()->GetScreenRect(),
                            [](glm::u8vec4 c) { return c.r > 235 && c.g > 235 && c.b > 235; });
    EXPECT_GT(white, static_cast<int>(25 * s * s)) << "its title";
  }
  EXPECT_GE(shown, 2) << "eat and drop at least";
  // Fatal, because the button is handed to OnClick below.
  ASSERT_NE(eat, nullptr);

  const auto path = OutputPath("item_menu_" + std::to_string(size.x) + "x" + std::to_string(size.y) + ".png");
  EXPECT_TRUE(app.renderer().Screenshot(path));
  test::DropUnlessKept(path);

  menu->OnClick(eat);
  for (int i = 0; i < 10; ++i) app.Step();
  EXPECT_EQ(bar->GetInventory()->CountItem("bread"), before - 1);
  EXPECT_FALSE(menu->IsVisible());
  PlayerData::Unload();
}

INSTANTIATE_TEST_SUITE_P(TwoScreens, ItemActionMenuScreenshot, ::testing::Values(glm::ivec2(1280, 720), glm::ivec2(1920, 1080)),
                         [](const auto& param_info) { return std::to_string(param_info.param.x) + "x" + std::to_string(param_info.param.y); });

}  // namespace
}  // namespace tw
