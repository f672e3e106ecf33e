// The options in a real 1280x720 window at the smallest, a middle and the largest interface
// scale: the HUD fits the screen (above 100 % it keeps its 100 % size, all the screen holds);
// Escape pauses, the pause menu's Options opens the options, whose Interface row shows the
// scale; the menus are drawn at that scale at once, and every menu, the controls too, fits the
// screen. At 150 % the controls move "use" to F by pressing it, and F then uses. The screenshots
// are kept in TW_TEST_OUTPUT_DIR when it is set: look at them for blurred letters.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/platform/App.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIText.h"
#include "game/controls/Bindings.h"
#include "game/controls/PlayerControls.h"
#include "game/core/GameOptions.h"
#include "game/core/PlayerData.h"
#include "game/core/TheGame.h"
#include "game/ui/ControlsPanel.h"
#include "game/ui/InventoryPanel.h"
#include "game/ui/OptionsPanel.h"
#include "game/ui/PausePanel.h"
#include "game/ui/PlayerUI.h"
#include "tests/game/core/MemorySaveFiles.h"
#include "tests/game/ui/window/Screenshots.h"

namespace tw {
namespace {

void Tap(SDL_Scancode key) {
  for (bool down : {true, false}) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = key;
    e.key.keysym.sym = SDL_GetKeyFromScancode(key);
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
}

engine::Rect2 ScreenRect(const engine::Object& object) { return object.GetComponent<engine::UIRect>()->GetScreenRect(); }

// Inside the 1280x720 screen.
void ExpectOnScreen(const engine::Rect2& r, const std::string& what) {
  EXPECT_GE(r.min.x, 0.0f) << what;
  EXPECT_GE(r.min.y, 0.0f) << what;
  EXPECT_LE(r.max.x, 1280.0f) << what;
  EXPECT_LE(r.max.y, 720.0f) << what;
}

void Save(engine::App& app, const std::string& name) {
  const auto path = test::OutputPath(name);
  EXPECT_TRUE(app.renderer().Screenshot(path));
  test::DropUnlessKept(path);
}

class OptionsScreenshot : public ::testing::TestWithParam<int> {};

TEST_P(OptionsScreenshot, TheInterfaceScaleAppliesAtOnceAndEveryMenuFits) {
  const int percent = GetParam();
  const float scale = static_cast<float>(percent) / 100.0f;
  PlayerData::Unload();
  Bindings::Get().ResetToDefaults();
  test::MemorySaveFiles saves;
  engine::App app(test::WindowOptions({1280, 720}, "tillwork options test"));
  std::string error;
  ASSERT_TRUE(test::StartFarm(app, 30, error)) << error;
  GameOptions::SetInterfaceScale(scale);
  EXPECT_FLOAT_EQ(engine::UICanvas::InterfaceScale(), scale);
  for (int i = 0; i < 5; ++i) app.Step();

  // At 720 lines a canvas unit is a pixel at 100 %: the HUD takes the scale at once, as far as
  // its 1280x720 layout fits the screen, so above 100 % it stays as it is at 100 %.
  const InventoryPanel* bar = InventoryPanel::Get(0);
  ASSERT_NE(bar, nullptr);
  const auto* bar_rect = bar->object().GetComponent<engine::UIRect>();
  EXPECT_NEAR(bar_rect->GetScreenRect().Size().x, bar_rect->size_delta.x * std::min(scale, 1.0f), 1.0f);
  EXPECT_NEAR(bar_rect->size_delta.y, 92.0f, 1.0f) << "the layout itself is unchanged";
  const PlayerUI* hud = PlayerUI::Get(0);
  ASSERT_TRUE(hud && hud->craft_button);
  for (const char* name : {"InventoryBar", "EquipPanel", "Status", "Clock", "CraftButton"})
    ExpectOnScreen(ScreenRect(*hud->object().FindInChildren(name)), name);
  bar->slots[0]->object().SetActive(true);
  EXPECT_LE(ScreenRect(hud->craft_button->object()).max.x, ScreenRect(bar->slots[0]->object()).min.x)
      << "the craft button stands left of the bar's first cell";
  Save(app, "hud_" + std::to_string(percent) + ".png");

  Tap(SDL_SCANCODE_ESCAPE);
  for (int i = 0; i < 3; ++i) app.Step();
  ASSERT_TRUE(TheGame::Get() && TheGame::Get()->IsPaused());
  PausePanel* pause = PausePanel::Get();
  ASSERT_NE(pause, nullptr);
  ASSERT_NE(pause->options_btn.Get(), nullptr) << "both layouts offer the options";
  pause->options_btn->Click();
  for (int i = 0; i < 30; ++i) app.Step();
  OptionsPanel* options = OptionsPanel::Get();
  ASSERT_NE(options, nullptr);
  ASSERT_TRUE(options->IsFullyVisible());
  const engine::Object* window = options->object().FindInChildren("Window");
  ASSERT_NE(window, nullptr);
  const engine::Rect2 shown = ScreenRect(*window);
  EXPECT_NEAR(shown.Size().y, 470.0f * scale, 1.0f);
  ExpectOnScreen(shown, "the options");
  ExpectOnScreen(ScreenRect(*pause->object().FindInChildren("Window")), "the pause menu");
  EXPECT_EQ(options->scale_btn->label->text, "Interface  " + std::to_string(percent) + " %");
  EXPECT_EQ(options->graphics_btn->label->text, "Graphics  High");
  EXPECT_EQ(options->master_btn->label->text, "Master volume  100 %");
  Save(app, "options_" + std::to_string(percent) + ".png");

  options->controls_btn->Click();
  for (int i = 0; i < 30; ++i) app.Step();
  ControlsPanel* controls = ControlsPanel::Get();
  ASSERT_NE(controls, nullptr);
  ASSERT_TRUE(controls->IsFullyVisible());
  ExpectOnScreen(ScreenRect(*controls->object().FindInChildren("Window")), "the controls");
  if (percent == 150) {
    // "Use" is the first entry of the second page.
    controls->page_btn->Click();
    app.Step();
    auto* use = dynamic_cast<MenuButton*>(controls->slots[0].Get());
    ASSERT_NE(use, nullptr);
    EXPECT_EQ(use->label->text, "Use  Space \u00b7 pad a");
    use->Click();
    app.Step();
    EXPECT_TRUE(Bindings::Get().capturing);
    Tap(SDL_SCANCODE_F);
    for (int i = 0; i < 3; ++i) app.Step();
    EXPECT_FALSE(Bindings::Get().capturing);
    EXPECT_EQ(Bindings::Get().Key("use"), engine::KeyCode::F);
    EXPECT_EQ(use->label->text, "Use  F \u00b7 pad a");
    EXPECT_EQ(controls->status_text->text, "Use is now F");
    EXPECT_TRUE(TheGame::Get()->IsPaused()) << "the F went to the binding only";
    ASSERT_NE(PlayerControls::GetFirst(), nullptr);
    EXPECT_EQ(PlayerControls::GetFirst()->action_key, engine::KeyCode::F) << "the player's controls took it";
  }
  Save(app, "controls_" + std::to_string(percent) + ".png");

  Tap(SDL_SCANCODE_ESCAPE);
  for (int i = 0; i < 20; ++i) app.Step();
  EXPECT_FALSE(TheGame::Get()->IsPaused());
  EXPECT_FALSE(options->IsVisible()) << "unpausing closes the options with the pause menu";
  EXPECT_FALSE(controls->IsVisible());
  GameOptions::Reset();
  Bindings::Get().ResetToDefaults();
  PlayerData::Unload();
}

INSTANTIATE_TEST_SUITE_P(Scales, OptionsScreenshot, ::testing::Values(75, 125, 150),
                         [](const auto& param_info) { return std::to_string(param_info.param); });

}  // namespace
}  // namespace tw
