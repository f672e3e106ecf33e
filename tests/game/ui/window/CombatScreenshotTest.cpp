// The bundled farm in a real window at 1280x720: an oak hurt by half shows its health bar over
// it, half red and half dark, and gone at full health; and when the farmer dies the game-over
// panel comes up two seconds later, whose "Load game" button, clicked with the mouse, brings
// back the last save. The screenshots are kept in TW_TEST_OUTPUT_DIR when it is set.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/input/Input.h"
#include "engine/platform/App.h"
#include "engine/ui/UIRect.h"
#include "game/content/AttributeType.h"
#include "game/controls/TheCamera.h"
#include "game/core/PlayerData.h"
#include "game/core/TheGame.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerCharacterAttribute.h"
#include "game/ui/GameOverPanel.h"
#include "game/ui/HPBar.h"
#include "game/world/Destructible.h"
#include "game/world/Selectable.h"
#include "tests/game/core/MemorySaveFiles.h"
#include "tests/game/ui/window/Screenshots.h"

namespace tw {
namespace {

using test::Count;
using test::OutputPath;

constexpr glm::ivec2 kSize{1280, 720};

bool Red(glm::u8vec4 c) { return c.r > 170 && c.g < 110 && c.b < 100; }
bool Dark(glm::u8vec4 c) { return c.r < 110 && c.g < 70 && c.b < 60; }

TEST(CombatScreenshot, AHurtOakShowsItsHealthBarOverIt) {
  PlayerData::Unload();
  test::MemorySaveFiles saves;
  engine::App app(test::WindowOptions(kSize, "tillwork health bar test"));
  std::string error;
  ASSERT_TRUE(test::StartFarm(app, 5, error)) << error;
  Destructible* oak = Selectable::GetByUID("FarmOak0003")->GetDestructible();
  ASSERT_NE(oak, nullptr);
  // The farmer steps up to the oak, the camera with it.
  PlayerCharacter* player = PlayerCharacter::GetFirst();
  const glm::vec3 by = oak->GetPosition() + glm::vec3(2.5f, 0.0f, -2.0f);
  player->transform().SetPosition(by);
  TheCamera::Get()->MoveToTarget(by);
  for (int i = 0; i < 5; ++i) app.Step();
  EXPECT_EQ(oak->hbar.Get(), nullptr) << "no bar at full health";

  oak->TakeDamage(15);
  for (int i = 0; i < 15; ++i) app.Step();
  HPBar* bar = oak->hbar.Get();
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(bar->anchor && bar->anchor->object().IsActiveSelf()) << "the oak is in view";
  EXPECT_FLOAT_EQ(bar->fill->fill_amount, 0.5f);

  auto frame = app.renderer().ReadLastFrame();
  ASSERT_TRUE(frame.has_value());
  const engine::Rect2 r = bar->anchor->GetScreenRect();
  EXPECT_GT(r.min.x, 0.0f);
  EXPECT_LT(r.max.x, static_cast<float>(kSize.x));
  const engine::Rect2 left{r.min, {(r.min.x + r.max.x) * 0.5f - 2.0f, r.max.y}};
  const engine::Rect2 right{{(r.min.x + r.max.x) * 0.5f + 2.0f, r.min.y}, r.max};
  const int area = static_cast<int>((r.max.x - r.min.x) * (r.max.y - r.min.y));
  EXPECT_GT(Count(*frame, left, Red), area / 4) << "the left half is the hit points left";
  EXPECT_LT(Count(*frame, right, Red), area / 20);
  EXPECT_GT(Count(*frame, right, Dark), area / 4) << "the right half is the track";

  const auto path = OutputPath("combat_hp_bar_1280x720.png");
  EXPECT_TRUE(app.renderer().Screenshot(path));
  test::DropUnlessKept(path);
  PlayerData::Unload();
}

TEST(CombatScreenshot, TheGameOverPanelComesUpAndItsLoadButtonBringsBackTheSave) {
  PlayerData::Unload();
  test::MemorySaveFiles saves;
  engine::App app(test::WindowOptions(kSize, "tillwork game over test"));
  std::string error;
  ASSERT_TRUE(test::StartFarm(app, 5, error)) << error;
  ASSERT_TRUE(TheGame::Get()->Save("before"));
  PlayerCharacter::GetFirst()->Attributes()->SetAttribute(AttributeType::Health, 0.0f);
  app.Step();
  ASSERT_TRUE(PlayerCharacter::GetFirst()->IsDead());
  GameOverPanel* panel = GameOverPanel::Get();
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->IsVisible()) << "two seconds first";
  // The two seconds themselves are the headless tests'; here the clock is near its end.
  TheGame::Get()->death_timer = 1.95f;
  for (int i = 0; i < 25; ++i) app.Step();
  ASSERT_TRUE(panel->IsFullyVisible());

  auto frame = app.renderer().ReadLastFrame();
  ASSERT_TRUE(frame.has_value());
  const auto* heading = panel->object().FindInChildren("Heading")->GetComponent<engine::UIRect>();
  const int red_text = Count(*frame, heading->GetScreenRect(), [](glm::u8vec4 c) {
    return c.r > 110 && c.r < 170 && c.g < 70 && c.b < 60;
  });
  EXPECT_GT(red_text, 150) << "\"Game Over\" in dark red";
  const auto* load = panel->load_btn->GetComponent<engine::UIRect>();
  const int green = Count(*frame, load->GetScreenRect(), [](glm::u8vec4 c) { return c.g > c.r + 30 && c.g > c.b + 30; });
  EXPECT_GT(green, 2000) << "the green Load game button";
  const auto path = OutputPath("combat_game_over_1280x720.png");
  EXPECT_TRUE(app.renderer().Screenshot(path));
  test::DropUnlessKept(path);

  // A mouse click on Load game: the fade, a second, then the farm of the save.
  engine::Input& input = *app.runtime().GetService<engine::Input>();
  input.MovePointer(load->GetScreenRect().Center());
  input.SetMouseButton(0, true);
  app.Step();
  input.SetMouseButton(0, false);
  for (int i = 0; i < 60; ++i) app.Step();
  ASSERT_NE(PlayerCharacter::GetFirst(), nullptr);
  EXPECT_FALSE(PlayerCharacter::GetFirst()->IsDead());
  ASSERT_NE(GameOverPanel::Get(), nullptr);
  EXPECT_FALSE(GameOverPanel::Get()->IsVisible());
  PlayerData::Unload();
}

}  // namespace
}  // namespace tw
