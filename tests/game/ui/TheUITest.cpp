// The UI root: pause mirroring and the pause key (keyboard and gamepad), the pause button and
// its sound, game over, the blocking tests, canvas points, start-up messages and the answers it
// gives the controls and the player.
#include "game/ui/TheUI.h"

#include <gtest/gtest.h>

#include "UIWorld.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "game/controls/PlayerControlsMouse.h"
#include "game/core/TheAudio.h"
#include "game/core/TheGame.h"
#include "game/player/PlayerCharacter.h"
#include "game/ui/KeyControlsUI.h"
#include "game/ui/PlayerUI.h"
#include "game/ui/ReadPanel.h"
#include "game/ui/StoragePanel.h"

namespace tw {
namespace {

using engine::KeyCode;

// Builds a TheUI root on a headless canvas and drives it with simulated keys, pointer moves and
// direct calls, checking panels, pause state, sound and log. Build puts the game, when wanted,
// into the world first, then creates the root and its two panels in one batch, so the panel fields
// are set before the root's creation runs. A key changes the game's pause state, and the root
// shows or hides its pause panel from that state one frame later, which is why checks come in
// pairs around a Frame call. Tests that make the root by hand leave pause and over null.
class TheUITest : public test::UIWorld {
 protected:
  // The root as a layout would build it: TheUI on the canvas, its two panels below.
  void Build(bool with_game = true) {
    if (with_game) game = &rt.CreateObject("Game").AddComponent<TheGame>();
    engine::Runtime::CreationBatch batch(rt);
    pause = &Panel("Pause", 2);
    over = &Panel("GameOver", 2, 100.0f);
    // At 4 opacity units per second a full fade takes 0.25 s, longer than the single frames
    // stepped here. The checks can ignore that because IsVisible flips when Show or Hide is
    // called, not when the fade ends.
    pause->display_speed = 4.0f;
    ui = &canvas->object().AddComponent<TheUI>();
    ui->pause_panel = pause;
    ui->game_over_panel = over;
  }

  TheGame* game = nullptr;
  TheUI* ui = nullptr;
  UISlotPanel* pause = nullptr;
  UISlotPanel* over = nullptr;
};

TEST_F(TheUITest, PausePanelFollowsThePauseAndThePauseKeyToggles) {
  Build();
  Controls(false);
  EXPECT_EQ(TheUI::Get(), ui);
  EXPECT_EQ(ui->canvas.Get(), canvas);
  Frame();
  EXPECT_FALSE(pause->IsVisible());

  // Tap runs one frame with the key down and releases it without running another, so the next
  // checks see the state of the very frame that handled the key.
  Tap(KeyCode::Escape);
  EXPECT_TRUE(game->IsPausedByPlayer());
  EXPECT_FALSE(pause->IsVisible()) << "the panel follows on the next frame";
  Frame();
  EXPECT_TRUE(pause->IsVisible());
  EXPECT_TRUE(ui->IsMenuOpened());
  EXPECT_TRUE(ui->IsFullPanelOpened());
  EXPECT_TRUE(ui->IsBlockingPanelOpened());
  EXPECT_FALSE(pause->focused) << "no gamepad: nothing takes focus";

  Tap(KeyCode::Escape);
  EXPECT_FALSE(game->IsPaused());
  Frame();
  EXPECT_FALSE(pause->IsVisible());
  EXPECT_FALSE(ui->IsBlockingPanelOpened());

  // A pause by the game itself is no pause menu.
  game->PauseScripts();
  Frame();
  EXPECT_FALSE(pause->IsVisible());
  // A second press while the game itself holds the pause does not resume it: it adds the player's
  // pause. The on-screen button behaves differently and ends either kind.
  Tap(KeyCode::Escape);
  EXPECT_TRUE(game->IsPausedByPlayer()) << "the key pauses for the player";
}

TEST_F(TheUITest, PauseOnAGamepadFocusesThePanelAndUnpausingLeavesIt) {
  Build();
  Controls(true);
  Frame();
  Tap(KeyCode::Escape);
  EXPECT_TRUE(game->IsPausedByPlayer());
  // Focus moves in the frame that handles the key, one frame before the panel becomes visible, so
  // a focused panel may still be hidden here.
  EXPECT_TRUE(pause->focused) << "a gamepad player lands on the pause menu";
  Frame();
  EXPECT_TRUE(pause->IsVisible());

  // Pressed again while the panel is shown: unpaused, focus gone that frame, fading next frame.
  Tap(KeyCode::Escape);
  EXPECT_FALSE(game->IsPaused());
  EXPECT_FALSE(pause->focused);
  EXPECT_TRUE(pause->IsVisible());
  Frame();
  EXPECT_FALSE(pause->IsVisible());
}

TEST_F(TheUITest, PauseButtonTogglesAndPlaysItsSound) {
  Build();
  auto& audio = rt.CreateObject("Audio").AddComponent<TheAudio>();
  auto clip = std::make_shared<engine::AudioClip>();
  clip->name = "click";
  clip->sample_rate = 1000;
  // The samples are silence; the test compares which clip reached the channel, not what it sounds
  // like.
  clip->samples.assign(1000, 0);
  ui->ui_sound.ptr = clip;
  Frame();
  ui->OnClickPause();
  // No frame runs between the click and this check: the button changes the pause at once, unlike
  // the panel that follows it.
  EXPECT_TRUE(game->IsPaused());
  engine::AudioSource* channel = audio.GetChannel("UI");
  ASSERT_NE(channel, nullptr);
  EXPECT_EQ(channel->Clip().get(), clip.get());
  EXPECT_FLOAT_EQ(audio.channels_volume["UI"], 0.8f);
  ui->OnClickPause();
  EXPECT_FALSE(game->IsPaused());
  game->PauseScripts();
  ui->OnClickPause();
  EXPECT_FALSE(game->IsPaused()) << "the button ends any pause";
}

TEST_F(TheUITest, OnScreenPauseButtonIsWired) {
  engine::Object& b = rt.CreateObject("PauseButton", &canvas->object());
  b.AddComponent<engine::UIRect>();
  auto& button = b.AddComponent<engine::UIButton>();
  game = &rt.CreateObject("Game").AddComponent<TheGame>();
  {
    // The button is assigned inside the batch so that the root finds it when its creation runs at
    // the end of the scope. Click follows without a frame, so the wiring must be done by then.
    engine::Runtime::CreationBatch batch(rt);
    ui = &canvas->object().AddComponent<TheUI>();
    ui->pause_button = &button;
  }
  button.Click();
  EXPECT_TRUE(game->IsPausedByPlayer());
}

TEST_F(TheUITest, GameOverAndBlockingPanels) {
  Build();
  PlayerCharacter& player = rt.CreateObject("Player").AddComponent<PlayerCharacter>();
  int cancelled = 0;
  // The listener holds a reference to the local counter. It proves that ShowGameOver cancels a
  // pending selection through the player's own interface.
  rt.CreateObject("HUD", &canvas->object()).AddComponent<PlayerUI>().onCancelSelection.Add([&] { ++cancelled; });
  auto& storage = Panel<StoragePanel>("Storage", 1, 200.0f);
  auto& sign = rt.CreateObject("Sign", &canvas->object()).AddComponent<ReadPanel>();
  Frame();
  EXPECT_FALSE(ui->IsBlockingPanelOpened());
  ui->ShowGameOver();
  EXPECT_EQ(cancelled, 1);
  EXPECT_TRUE(over->IsVisible());
  EXPECT_TRUE(ui->IsMenuOpened());
  EXPECT_TRUE(ui->IsFullPanelOpened());
  // Game over counts as a menu and a full panel, so leaving it open would break the IsMenuOpened
  // and IsFullPanelOpened checks in the loop below.
  over->Hide(true);

  // Each row opens one panel and states whether it blocks and whether it is full. A blocking panel
  // that is not full leaves the player's controls enabled, as both rows expect.
  struct Case {
    const char* what;
    std::function<void(bool open)> open;
    bool blocking, full;
  };
  // The shop (ShopPanel) is not built yet.
  const Case cases[] = {{"storage", [&](bool open) { open ? storage.Show(true) : storage.Hide(true); }, true, false},
                        {"reading", [&](bool open) { open ? sign.Show(true) : sign.Hide(true); }, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.open(true);
    EXPECT_EQ(ui->IsBlockingPanelOpened(), c.blocking);
    EXPECT_EQ(ui->IsFullPanelOpened(), c.full);
    EXPECT_FALSE(ui->IsMenuOpened());
    EXPECT_EQ(player.IsControlsEnabled(), !c.full) << "a full panel takes the player's controls";
    // Closing instantly keeps the rows independent: a panel left open would still count as
    // blocking in the next row and in the check after the loop.
    c.open(false);
  }
  EXPECT_FALSE(ui->IsBlockingPanelOpened());
}

TEST_F(TheUITest, ScreenPointsBecomeCanvasPointsFromTheCentre) {
  Build(false);
  for (const glm::ivec2 screen : {glm::ivec2(1280, 720), glm::ivec2(1920, 1080)}) {
    Screen(screen);
    // The canvas matches its height, so the scale is 1 at 720 and 1.5 at 1080, while the canvas
    // stays 1280x720 units in both cases.
    const float s = static_cast<float>(screen.y) / 720.0f;
    EXPECT_EQ(ui->ScreenPointToCanvasPos(glm::vec2(screen) * 0.5f), glm::vec2(0, 0));
    EXPECT_EQ(ui->ScreenPointToCanvasPos({0, 0}), glm::vec2(-640, -360));
    // At 1920x1080 the point is (960, 540) + (150, -75) = (1110, 465). Divided by 1.5 that is
    // (740, 310), and less the half size (640, 360) it gives (100, -50).
    EXPECT_EQ(ui->ScreenPointToCanvasPos(glm::vec2(screen) * 0.5f + glm::vec2(100, -50) * s), glm::vec2(100, -50));
  }
}

TEST_F(TheUITest, StartUpReportsAMissingPlayerUIAndAnAdvertNotReady) {
  // The capture must exist before the root is built, or messages logged during creation would be
  // missed.
  engine::LogCapture log;
  Build(false);
  Frame();
  EXPECT_EQ(log.Count(TheUI::kMissingPlayerUI), 1u);
  EXPECT_EQ(log.Count(TheUI::kAdNotReady), 1u);
  EXPECT_FALSE(TheGame::Get()) << "no game manager: the root only waits";
}

// A runtime without an advert service: every start of a root reports the advert not ready.
TEST_F(TheUITest, EveryStartWithAPlayerUIReportsOnlyTheAdvertNotReady) {
  engine::LogCapture log;
  Build(false);
  rt.CreateObject("Gameplay", &canvas->object()).AddComponent<PlayerUI>();
  ui->gameId = "farm-build";
  Frame();
  EXPECT_EQ(log.Count(TheUI::kAdNotReady), 1u);
  EXPECT_EQ(log.Count(TheUI::kMissingPlayerUI), 0u);
  // A second root on the same canvas reports once for itself. The capture keeps counting, so the
  // total of 2 also shows that the first root did not repeat its message.
  canvas->object().AddComponent<TheUI>();
  Frame();
  EXPECT_EQ(log.Count(TheUI::kAdNotReady), 2u);
}

TEST_F(TheUITest, InterfaceMaterialsGoToEveryWidget) {
  engine::Object& icon = rt.CreateObject("Icon", &canvas->object());
  auto& img = icon.AddComponent<engine::UIImage>();
  auto tint = std::make_shared<engine::Material>();
  {
    engine::Runtime::CreationBatch batch(rt);
    ui = &canvas->object().AddComponent<TheUI>();
    ui->ui_material.ptr = tint;
  }
  // Comparing pointers shows that the widget shares the root's material object instead of holding
  // a copy.
  EXPECT_EQ(img.material.get(), tint.get());
}

TEST_F(TheUITest, AnswersTheControlsAndThePlayer) {
  Build(false);
  engine::Object& w = rt.CreateObject("Widget", &canvas->object());
  auto& r = w.AddComponent<engine::UIRect>();
  // Anchors and pivot at zero pin the widget to the canvas's top-left corner, so it covers 0 to
  // 100 on both axes. The pointer at (50, 50) is inside and (500, 500) is clear of it.
  r.anchor_min = r.anchor_max = r.pivot = {0, 0};
  r.size_delta = {100, 100};
  w.AddComponent<engine::UIImage>();
  // The pointer controls see the widget through the interface's own raycast.
  auto& mouse = rt.CreateObject("Pointer").AddComponent<PlayerControlsMouse>();
  input.MovePointer({50, 50});
  Frame();
  EXPECT_TRUE(mouse.IsMouseOverUI());
  input.MovePointer({500, 500});
  Frame();
  EXPECT_FALSE(mouse.IsMouseOverUI());

  // A gamepad player asks its navigator whether a panel has the focus.
  auto& nav = rt.CreateObject("Navigator").AddComponent<KeyControlsUI>();
  // The id is set after the component was created, so the lookup by player has to use the current
  // value.
  nav.player_id = 1;
  ASSERT_EQ(KeyControlsUI::Get(1), &nav);
  EXPECT_FALSE(nav.IsPanelFocus());
  // The pause panel is still hidden here; focus is tracked apart from visibility, and the
  // navigator reports it all the same.
  pause->Focus();
  EXPECT_TRUE(nav.IsPanelFocus());
  EXPECT_EQ(KeyControlsUI::Get(0), nullptr) << "no navigator for player 0";
}

}  // namespace
}  // namespace tw
