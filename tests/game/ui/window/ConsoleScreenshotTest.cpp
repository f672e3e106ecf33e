// The console in a real window at 1280x720 and 1920x1080, driven by SDL events as a keyboard
// sends them: the backquote key opens it, the commands arrive as text input and Enter runs
// them. `give bread 3` puts three breads in the bar, `where` answers in the strip, and keys
// typed meanwhile do not walk the player; Escape closes it without opening the pause menu. The
// screenshot is kept in TW_TEST_OUTPUT_DIR when it is set.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include <glm/geometric.hpp>

#include "engine/platform/App.h"
#include "engine/ui/UIText.h"
#include "game/console/TheConsole.h"
#include "game/content/ItemData.h"
#include "game/core/PlayerData.h"
#include "game/core/TheGame.h"
#include "game/player/PlayerCharacter.h"
#include "game/ui/InventoryPanel.h"
#include "game/ui/ItemSlot.h"
#include "tests/game/core/MemorySaveFiles.h"
#include "tests/game/ui/window/Screenshots.h"

namespace tw {
namespace {

using test::Count;

// Drives the console through SDL's event queue: the helpers only queue events, and nothing happens
// until app.Step() takes them up, so each check comes after a step. The App must exist before the
// helpers are called, since it brings up the window and its events. One parameterised test runs
// once for each window size, comparing the bread count and the player's position before and after
// typing, then reading pixels of the last frame.
void PushKey(SDL_Scancode key, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.scancode = key;
  e.key.keysym.sym = SDL_GetKeyFromScancode(key);
  // SDL_PushEvent returns 1 when queued, 0 when filtered out and a negative number on error. A
  // failed ASSERT here leaves only this helper, and the test itself goes on.
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

void Tap(SDL_Scancode key) {
  PushKey(key, true);
  PushKey(key, false);
}

void PushText(const char* text) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  // The event starts zeroed and the copy stops one byte short, so the text stays terminated;
  // longer text is cut.
  std::strncpy(e.text.text, text, sizeof e.text.text - 1);
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

// Gives -1 when there is no bar, so the caller can tell that from a bar with no bread.
int BreadInBar() {
  const InventoryPanel* bar = InventoryPanel::Get(0);
  if (!bar) return -1;
  int n = 0;
  // Adds up every stack of bread, so a gift split over two cells still counts in full.
  for (const auto& slot : bar->slots)
    if (auto* cell = dynamic_cast<ItemSlot*>(slot.Get()); cell && cell->GetItem() && cell->GetItem()->id == "bread")
      n += cell->GetQuantity();
  return n;
}

class ConsoleScreenshot : public ::testing::TestWithParam<glm::ivec2> {};

TEST_P(ConsoleScreenshot, TypedCommandsRunAndAnswerInTheStrip) {
  const glm::ivec2 size = GetParam();
  // Glyph areas grow with the square of the scale: at 1080 high s is 1.5, so a threshold of 400
  // pixels becomes 900.
  const float s = static_cast<float>(size.y) / 720.0f;
  // A failed ASSERT returns before the Unload at the end, so each run also begins with one.
  PlayerData::Unload();
  test::MemorySaveFiles saves;
  engine::App app(test::WindowOptions(size, "tillwork console test"));
  std::string error;
  ASSERT_TRUE(test::StartFarm(app, 60, error)) << error;
  TheConsole* console = TheConsole::Get();
  ASSERT_NE(console, nullptr) << "every scene of the bundled data has a console";
  PlayerCharacter* player = PlayerCharacter::GetFirst();
  ASSERT_NE(player, nullptr);
  const int bread_before = BreadInBar();
  ASSERT_GE(bread_before, 0);

  Tap(SDL_SCANCODE_GRAVE);
  app.Step();
  ASSERT_TRUE(TheConsole::IsOpen());
  const glm::vec3 start = player->GetPosition();
  PushKey(SDL_SCANCODE_W, true);  // held while typing: it must type, not walk
  PushText("give bread 3");
  // Queued after the text, because Enter runs what the line holds by then.
  Tap(SDL_SCANCODE_RETURN);
  app.Step();
  PushText("where");
  Tap(SDL_SCANCODE_RETURN);
  // No Enter follows, so the text stays in the line for the exact comparison and the pixel count
  // below; the held W must add no letter of its own.
  PushText("wwww");
  for (int i = 0; i < 30; ++i) app.Step();
  EXPECT_LT(glm::distance(player->GetPosition(), start), 0.05f) << "W went to the console, not to the player";
  EXPECT_EQ(console->input_line->text, "wwww");
  EXPECT_EQ(BreadInBar(), bread_before + 3);
  const std::string& answers = console->answers_text->text;
  EXPECT_NE(answers.find("give bread 3 -> ok: gave 3 bread"), std::string::npos) << answers;
  // Only the fixed parts of the answer are matched, leaving the coordinates free.
  EXPECT_NE(answers.find("where -> ok: x "), std::string::npos) << answers;
  EXPECT_NE(answers.find(" in Farm, day 1, "), std::string::npos) << answers;

  auto frame = app.renderer().ReadLastFrame();
  ASSERT_TRUE(frame.has_value());
  const engine::Image& img = *frame;
  const engine::Rect2 strip = console->strip->GetComponent<engine::UIRect>()->GetScreenRect();
  EXPECT_NEAR(strip.min.y, 0.0f, 1.0f) << "at the top of the screen";
  EXPECT_NEAR(strip.Size().x, static_cast<float>(size.x), 1.0f) << "across the whole width";
  const auto area = [](const engine::Rect2& r) { return static_cast<int>(r.Size().x * r.Size().y); };
  const int dark = Count(img, strip, [](glm::u8vec4 c) { return c.r < 90 && c.g < 90 && c.b < 90; });
  // The remaining fifth leaves room for the light letters.
  EXPECT_GT(dark, area(strip) * 8 / 10) << "the strip darkens what is behind it";
  const engine::Rect2 lines = console->answers_text->GetComponent<engine::UIRect>()->GetScreenRect();
  const int glyphs = Count(img, lines, [](glm::u8vec4 c) { return c.r > 200 && c.g > 200 && c.b > 200; });
  EXPECT_GT(glyphs, static_cast<int>(400 * s * s)) << "the two answers in light letters";
  const engine::Rect2 typed = console->input_line->GetComponent<engine::UIRect>()->GetScreenRect();
  EXPECT_GT(Count(img, typed, [](glm::u8vec4 c) { return c.r > 200 && c.g > 200 && c.b > 200; }), static_cast<int>(40 * s * s))
      << "the line being typed";
  const auto path = test::OutputPath("console_" + std::to_string(size.x) + "x" + std::to_string(size.y) + ".png");
  EXPECT_TRUE(app.renderer().Screenshot(path));
  test::DropUnlessKept(path);

  Tap(SDL_SCANCODE_ESCAPE);
  for (int i = 0; i < 3; ++i) app.Step();
  EXPECT_FALSE(TheConsole::IsOpen());
  ASSERT_NE(TheGame::Get(), nullptr);
  EXPECT_FALSE(TheGame::Get()->IsPaused()) << "the Escape that closed the console did not also pause";
  PushKey(SDL_SCANCODE_W, false);
  app.Step();
  PlayerData::Unload();
}

// Test names may hold only letters, digits and underscores, hence names such as 1280x720.
INSTANTIATE_TEST_SUITE_P(TwoScreens, ConsoleScreenshot, ::testing::Values(glm::ivec2(1280, 720), glm::ivec2(1920, 1080)),
                         [](const auto& param_info) { return std::to_string(param_info.param.x) + "x" + std::to_string(param_info.param.y); });

}  // namespace
}  // namespace tw
