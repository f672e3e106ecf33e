// The crafting panels and build mode on the bundled farm in a real window at 1280x720: the
// workbench's sheet with a cost line the player cannot pay in red and one it can, the craft
// button greyed until everything is there, then the see-through preview of the workbench under
// a held finger with the build-mode hint. The screenshots are kept in TW_TEST_OUTPUT_DIR when it
// is set.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/App.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIText.h"
#include "game/content/ConstructionData.h"
#include "game/content/ItemData.h"
#include "game/controls/TheCamera.h"
#include "game/core/PlayerData.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerCharacterCraft.h"
#include "game/player/PlayerCharacterInventory.h"
#include "game/ui/CraftInfoPanel.h"
#include "game/ui/CraftPanel.h"
#include "game/ui/CraftSubPanel.h"
#include "game/ui/ItemSlot.h"
#include "game/ui/PlayerUI.h"
#include "game/world/Buildable.h"
#include "tests/game/core/MemorySaveFiles.h"
#include "tests/game/ui/window/Screenshots.h"

namespace tw {
namespace {

using test::Count;
using test::OutputPath;

bool Red(glm::u8vec4 c) { return c.r > c.g + 60 && c.r > c.b + 60; }
bool Green(glm::u8vec4 c) { return c.g > c.r + 30 && c.g > c.b + 50; }
bool Dark(glm::u8vec4 c) { return c.r < 120 && c.g < 90 && c.b < 70; }
bool White(glm::u8vec4 c) { return c.r > 235 && c.g > 235 && c.b > 235; }
engine::Rect2 ScreenRect(const engine::Component& c) { return c.GetComponent<engine::UIRect>()->GetScreenRect(); }

TEST(CraftScreenshot, ThePanelsReadAndThePreviewShowsUnderTheFinger) {
  PlayerData::Unload();
  test::MemorySaveFiles saves;
  engine::App app(test::WindowOptions({1280, 720}, "tillwork crafting test"));
  std::string error;
  ASSERT_TRUE(test::StartFarm(app, 30, error)) << error;
  auto steps = [&app](int n) {
    for (int i = 0; i < n; ++i) app.Step();
  };
  engine::Input& input = *app.runtime().GetService<engine::Input>();
  PlayerCharacter* player = PlayerCharacter::GetFirst();
  ASSERT_NE(player, nullptr);
  PlayerCharacterInventory& inventory = *player->Inventory();
  inventory.GainItem(ItemData::Get("plank"), 2);
  inventory.GainItem(ItemData::Get("stone"), 2);

  input.PressKey(engine::KeyCode::C);
  steps(1);
  input.ReleaseKey(engine::KeyCode::C);
  steps(5);
  CraftPanel* categories = CraftPanel::Get(0);
  CraftSubPanel* recipes = CraftSubPanel::Get(0);
  CraftInfoPanel* sheet = CraftInfoPanel::Get(0);
  ASSERT_TRUE(categories && recipes && sheet && categories->IsVisible());
  categories->OnClick(categories->slots[0].Get());  // Building
  steps(2);
  ItemSlot* workbench = nullptr;
  for (const auto& slot : recipes->slots)
    if (auto* cell = dynamic_cast<ItemSlot*>(slot.Get()); cell && cell->GetCraftable() && cell->GetCraftable()->id == "workbench")
      workbench = cell;
  ASSERT_NE(workbench, nullptr);
  recipes->OnClick(workbench);
  steps(20);
  ASSERT_TRUE(sheet->IsFullyVisible());

  auto frame = app.renderer().ReadLastFrame();
  ASSERT_TRUE(frame.has_value());
  const engine::Image& panels = *frame;
  EXPECT_GT(Count(panels, ScreenRect(*sheet->title), Dark), 150) << "the recipe's title";
  ItemSlot* planks = sheet->craft_slots[0].Get();
  ItemSlot* stones = sheet->craft_slots[1].Get();
  ASSERT_EQ(planks->title->text, "Plank");
  ASSERT_EQ(stones->title->text, "Stone");
  EXPECT_GT(Count(panels, ScreenRect(*planks), Red), 3000) << "two planks of four: the line is red";
  EXPECT_EQ(Count(panels, ScreenRect(*stones), Red), 0) << "the stones are there";
  EXPECT_GT(Count(panels, ScreenRect(*planks->title), Dark), 60) << "the line's name reads on the red";
  EXPECT_LT(Count(panels, ScreenRect(*sheet->craft_btn), Green), 500) << "the craft button is greyed";
  for (const auto& slot : recipes->slots)
    if (auto* cell = dynamic_cast<ItemSlot*>(slot.Get()); cell && cell->object().IsActiveSelf()) {
      SCOPED_TRACE(cell->GetCraftable()->id);
      // Against the cell's own parchment, just inside its top edge.
      const engine::Rect2 r = ScreenRect(*cell);
      const glm::ivec4 bg(panels.At(static_cast<int>(r.Center().x), static_cast<int>(r.min.y) + 5));
      const int drawn = Count(panels, ScreenRect(*cell->icon), [bg](glm::u8vec4 c) {
        const glm::ivec4 d = glm::abs(glm::ivec4(c) - bg);
        return d.r + d.g + d.b > 90;
      });
      EXPECT_GT(drawn, 500) << "each recipe shows its icon";
    }
  const auto panels_path = OutputPath("craft_panels_1280x720.png");
  EXPECT_TRUE(app.renderer().Screenshot(panels_path));
  test::DropUnlessKept(panels_path);

  inventory.GainItem(ItemData::Get("plank"), 2);
  steps(30);
  frame = app.renderer().ReadLastFrame();
  ASSERT_TRUE(frame.has_value());
  EXPECT_EQ(Count(*frame, ScreenRect(*planks), Red), 0);
  EXPECT_GT(Count(*frame, ScreenRect(*sheet->craft_btn), Green), 4000) << "everything is there: the button is green";

  // Into build mode, and a finger held on the yard in front of the body.
  sheet->OnClickCraft();
  PlayerCharacterCraft* craft = player->Crafting();
  ASSERT_TRUE(craft->IsBuildMode());
  steps(10);  // the sheet fades out; until it has, it takes the finger
  const glm::vec2 finger(600, 470);
  input.Apply(engine::InputEvent::Mouse(0, true, finger));
  steps(15);
  Buildable* preview = craft->GetCurrentBuildable();
  ASSERT_NE(preview, nullptr);
  EXPECT_TRUE(preview->visible_set) << "shown while the finger is down";
  EXPECT_TRUE(preview->CheckIfCanBuild());
  const engine::Camera* camera = TheCamera::GetCamera();
  ASSERT_NE(camera, nullptr);
  const glm::vec2 at(camera->WorldToScreenPoint(preview->transform().GetPosition()));
  EXPECT_LT(glm::distance(at, finger), 40.0f) << "the preview stands under the finger";
  frame = app.renderer().ReadLastFrame();
  ASSERT_TRUE(frame.has_value());
  const PlayerUI* hud = PlayerUI::Get(0);
  ASSERT_TRUE(hud->build_mode_text && hud->build_mode_text->object().IsActiveSelf());
  EXPECT_GT(Count(*frame, ScreenRect(*hud->build_mode_text), White), 300) << "the hint reads";
  // The workbench's top, seen through: brown over the yard's sand, but paler than the real wood.
  const engine::Rect2 top{at + glm::vec2(-40, -40), at + glm::vec2(40, 10)};
  EXPECT_GT(Count(*frame, top, [](glm::u8vec4 c) { return c.r > c.b + 50 && c.g < c.r - 15; }), 300)
      << "the see-through bench";
  const auto preview_path = OutputPath("build_preview_1280x720.png");
  EXPECT_TRUE(app.renderer().Screenshot(preview_path));
  test::DropUnlessKept(preview_path);
  input.Apply(engine::InputEvent::Mouse(0, false, finger));
  steps(2);
  EXPECT_TRUE(craft->ClickedBuild()) << "the release chose the spot";
  PlayerData::Unload();
}

}  // namespace
}  // namespace tw
