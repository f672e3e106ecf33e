// The bundled farm in a real window at 1280x720 and 1920x1080 with its HUD: the attribute bars
// with their icons and values, the gold and the clock; then the pause menu over the dimmed
// farm, readable, with its entries. The screenshots are kept in TW_TEST_OUTPUT_DIR when it is
// set.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/App.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIText.h"
#include "engine/input/Input.h"
#include "game/content/ConstructionData.h"
#include "game/core/PlayerCharacterData.h"
#include "game/core/PlayerData.h"
#include "game/core/TheGame.h"
#include "game/ui/CraftPanel.h"
#include "game/ui/PausePanel.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerCharacterCraft.h"
#include "game/ui/PlayerUI.h"
#include "game/ui/ProgressBar.h"
#include "tests/game/core/MemorySaveFiles.h"
#include "tests/game/ui/window/Screenshots.h"

namespace tw {
namespace {

using test::Count;

engine::Rect2 RectOf(const engine::Object& o) { return o.GetComponent<engine::UIRect>()->GetScreenRect(); }

class HudScreenshot : public ::testing::TestWithParam<glm::ivec2> {};

TEST_P(HudScreenshot, BarsGoldClockAndThePauseMenuRead) {
  const glm::ivec2 size = GetParam();
  const std::string suffix = std::to_string(size.x) + "x" + std::to_string(size.y) + ".png";
  const float s = static_cast<float>(size.y) / 720.0f;
  PlayerData::Unload();
  test::MemorySaveFiles saves;
  engine::App app(test::WindowOptions(size, "tillwork hud test"));
  std::string error;
  ASSERT_TRUE(test::StartFarm(app, 10, error)) << error;
  PlayerData* pdata = PlayerData::Get();
  ASSERT_NE(pdata, nullptr);
  pdata->GetPlayerCharacter(0)->gold = 1250;
  pdata->day = 4;
  pdata->day_time = 9.5f;
  for (int i = 0; i < 60; ++i) app.Step();  // the fade from black is over

  PlayerUI* hud = PlayerUI::Get(0);
  ASSERT_NE(hud, nullptr);
  engine::Object& status = *hud->object().FindInChildren("Status");
  engine::Object& clock = *hud->object().FindInChildren("Clock");
  EXPECT_EQ(hud->gold_value->text, "1250");
  EXPECT_EQ(clock.FindInChildren("Time")->GetComponent<engine::UIText>()->text, "9:30");

  auto frame = app.renderer().ReadLastFrame();
  ASSERT_TRUE(frame.has_value());
  const engine::Image& hud_img = *frame;
  ASSERT_EQ(hud_img.width, size.x);
  // Each bar: its tinted icon and its fill stand out of the parchment; its value is dark text.
  for (const char* name : {"Health", "Hunger", "Thirst", "Energy", "Happiness"}) {
    SCOPED_TRACE(name);
    engine::Object& bar = *status.FindInChildren(name);
    const auto vivid = [](glm::u8vec4 c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 70; };
    EXPECT_GT(Count(hud_img, RectOf(*bar.FindInChildren("Icon")), vivid), static_cast<int>(100 * s * s)) << "the icon";
    const ProgressBar& progress = *bar.GetComponent<ProgressBar>();
    EXPECT_GT(progress.current_value, 0) << "the player starts with some of every attribute";
    const engine::Rect2 track = RectOf(*bar.FindInChildren("Bar"));
    engine::Rect2 filled = track;
    filled.max.x = track.min.x + track.Size().x * progress.GetFill();
    EXPECT_GT(Count(hud_img, filled, vivid), static_cast<int>(0.6f * filled.Size().x * filled.Size().y)) << "the fill";
    const int glyphs = Count(hud_img, RectOf(*bar.FindInChildren("Value")), [](glm::u8vec4 c) { return c.r < 140 && c.g < 110; });
    EXPECT_GT(glyphs, static_cast<int>(20 * s * s)) << "the value";
  }
  const int gold = Count(hud_img, RectOf(*hud->gold_value->object().parent()), [](glm::u8vec4 c) { return c.r > c.b + 60 && c.g > c.b + 20; });
  EXPECT_GT(gold, static_cast<int>(250 * s * s)) << "the coin and its golden count";
  const int clock_glyphs = Count(hud_img, RectOf(*clock.FindInChildren("Time")), [](glm::u8vec4 c) { return c.r < 130 && c.r > c.b + 15; });
  EXPECT_GT(clock_glyphs, static_cast<int>(60 * s * s)) << "\"9:30\"";
  const auto hud_path = test::OutputPath("hud_" + suffix);
  EXPECT_TRUE(app.renderer().Screenshot(hud_path));
  test::DropUnlessKept(hud_path);

  TheGame::Get()->Pause();
  for (int i = 0; i < 30; ++i) app.Step();
  PausePanel* pause = PausePanel::Get();
  ASSERT_NE(pause, nullptr);
  ASSERT_TRUE(pause->IsFullyVisible());
  frame = app.renderer().ReadLastFrame();
  ASSERT_TRUE(frame.has_value());
  const engine::Image& menu = *frame;
  for (const auto& slot : pause->slots) {
    SCOPED_TRACE(slot->object().name);
    const engine::Rect2 r = RectOf(slot->object());
    EXPECT_GT(r.min.y, 0.0f);
    EXPECT_LT(r.max.y, static_cast<float>(size.y));
    const int white = Count(menu, RectOf(*slot->object().FindInChildren("Label")), [](glm::u8vec4 c) { return c.r > 235 && c.g > 235 && c.b > 235; });
    EXPECT_GT(white, static_cast<int>(60 * s * s)) << "the label";
  }
  const auto menu_path = test::OutputPath("pause_menu_" + suffix);
  EXPECT_TRUE(app.renderer().Screenshot(menu_path));
  test::DropUnlessKept(menu_path);
  PlayerData::Unload();
}

INSTANTIATE_TEST_SUITE_P(TwoScreens, HudScreenshot, ::testing::Values(glm::ivec2(1280, 720), glm::ivec2(1920, 1080)),
                         [](const auto& param_info) { return std::to_string(param_info.param.x) + "x" + std::to_string(param_info.param.y); });

// A phone's shapes, held either way, at the largest interface scale: the HUD is scaled down to what
// the screen holds, every panel on it and the craft button clear of the bar. Upright, the HUD is
// laid out for a phone's width instead of 1280 units: its cells stay large enough for a thumb, the
// bar, the equipment and the craft button sit in the lower part of the screen within its reach,
// the widgets always shown cover neither each other nor the middle of the view, and the
// build-mode hint and its Cancel button stand clear of the bars and the clock.
class HudOnAPhone : public ::testing::TestWithParam<glm::ivec2> {};

TEST_P(HudOnAPhone, EveryPanelIsOnTheScreen) {
  const glm::ivec2 size = GetParam();
  const bool portrait = size.y > size.x;
  const glm::vec2 screen(size);
  PlayerData::Unload();
  test::MemorySaveFiles saves;
  engine::App app(test::WindowOptions(size, "tillwork hud phone test"));
  std::string error;
  ASSERT_TRUE(test::StartFarm(app, 10, error)) << error;
  engine::UICanvas::SetInterfaceScale(1.5f);
  for (int i = 0; i < 60; ++i) app.Step();
  PlayerUI* hud = PlayerUI::Get(0);
  ASSERT_TRUE(hud && hud->craft_button);
  engine::Object& canvas = *hud->object().parent();
  for (const char* name : {"InventoryBar", "EquipPanel", "Status", "Clock", "CraftButton"}) {
    const engine::Rect2 r = RectOf(*hud->object().FindInChildren(name));
    EXPECT_TRUE(r.min.x >= 0.0f && r.min.y >= 0.0f && r.max.x <= screen.x + 0.5f && r.max.y <= screen.y + 0.5f) << name;
  }
  EXPECT_LE(RectOf(hud->craft_button->object()).max.x, RectOf(*hud->object().FindInChildren("Slot0")).min.x);
  if (portrait) {
    const engine::Rect2 cell = RectOf(*hud->object().FindInChildren("Slot0"));
    EXPECT_GE(cell.Size().x, screen.x * 64.0f / 720.0f - 0.5f) << "a cell is laid out on a phone's width";
    const engine::Rect2 middle{screen * glm::vec2(0.2f, 0.3f), screen * glm::vec2(0.8f, 0.7f)};
    const char* shown[] = {"Status", "Clock", "PauseButton", "InventoryBar", "EquipPanel", "CraftButton", "BuildModeHint",
                           "BuildCancel"};
    const auto overlap = [](const engine::Rect2& a, const engine::Rect2& b) {
      return a.min.x < b.max.x - 0.5f && b.min.x < a.max.x - 0.5f && a.min.y < b.max.y - 0.5f && b.min.y < a.max.y - 0.5f;
    };
    for (size_t i = 0; i < std::size(shown); ++i) {
      const engine::Rect2 r = RectOf(*canvas.FindInChildren(shown[i]));
      EXPECT_FALSE(overlap(r, middle)) << shown[i] << " covers the middle of the view";
      for (size_t j = i + 1; j < std::size(shown); ++j)
        EXPECT_FALSE(overlap(r, RectOf(*canvas.FindInChildren(shown[j])))) << shown[i] << " and " << shown[j];
    }
    for (const char* name : {"InventoryBar", "EquipPanel", "CraftButton"})
      EXPECT_GE(RectOf(*hud->object().FindInChildren(name)).min.y, screen.y * 0.7f) << name << " is out of a thumb's reach";
  }
  const std::string suffix = std::to_string(size.x) + "x" + std::to_string(size.y) + ".png";
  const auto path = test::OutputPath("hud_phone_" + suffix);
  EXPECT_TRUE(app.renderer().Screenshot(path));
  test::DropUnlessKept(path);
  if (portrait) {
    // Upright, a finger placing a workbench with the crafting panel open: the hint and Cancel
    // under the bars, the categories above the craft button.
    PlayerCharacter* player = PlayerCharacter::Get(0);
    ASSERT_TRUE(player && player->Crafting());
    player->Crafting()->CraftConstructionBuildMode(ConstructionData::Get("workbench"), false);
    engine::Input& input = *engine::Input::Find();
    input.SetTouch(0, engine::TouchPhase::Began, screen * glm::vec2(0.5f, 0.6f));
    app.Step();
    input.SetTouch(0, engine::TouchPhase::Ended, screen * glm::vec2(0.5f, 0.6f));
    for (int i = 0; i < 3; ++i) app.Step();
    ASSERT_TRUE(hud->IsBuildMode());
    CraftPanel::Get(0)->Show(true);
    for (int i = 0; i < 10; ++i) app.Step();
    engine::Object& cancel = *canvas.FindInChildren("BuildCancel");
    EXPECT_TRUE(cancel.IsActiveInHierarchy());
    const engine::Rect2 r = RectOf(cancel);
    EXPECT_TRUE(r.min.y >= RectOf(*canvas.FindInChildren("Status")).max.y && r.max.y < screen.y * 0.3f);
    const auto build_path = test::OutputPath("hud_phone_build_" + suffix);
    EXPECT_TRUE(app.renderer().Screenshot(build_path));
    test::DropUnlessKept(build_path);
  }
  engine::UICanvas::SetInterfaceScale(1.0f);
  PlayerData::Unload();
}

INSTANTIATE_TEST_SUITE_P(BothWays, HudOnAPhone,
                         ::testing::Values(glm::ivec2(1600, 720), glm::ivec2(486, 1080), glm::ivec2(720, 1280),
                                           glm::ivec2(1080, 2340)),
                         [](const auto& param_info) {
                           const glm::ivec2 s = param_info.param;
                           if (s == glm::ivec2(1600, 720)) return std::string("Landscape");
                           if (s == glm::ivec2(486, 1080)) return std::string("Portrait");
                           return "Portrait" + std::to_string(s.x) + "x" + std::to_string(s.y);
                         });

}  // namespace
}  // namespace tw
