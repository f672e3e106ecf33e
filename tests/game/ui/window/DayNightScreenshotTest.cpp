// The farm through the day in a real window at 1280x720: at noon, at dusk and at night, and at
// night again with a torch in the hand. Each screenshot is kept in TW_TEST_OUTPUT_DIR when it is
// set. The checks are on brightness: the day darkens towards night, the night stays light enough
// to play, and the torch lights the ground around the player.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Runtime.h"
#include "engine/platform/App.h"
#include "engine/ui/UIRect.h"
#include "game/content/ItemData.h"
#include "game/controls/TheCamera.h"
#include "game/core/PlayerData.h"
#include "game/inventory/InventoryData.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerCharacterInventory.h"
#include "tests/game/core/MemorySaveFiles.h"
#include "tests/game/ui/window/Screenshots.h"

namespace tw {
namespace {

using test::OutputPath;

constexpr glm::ivec2 kScreen{1280, 720};
// Where the player stands: on the path south of the house, away from the door's torch.
constexpr glm::vec3 kSpot{-6.2f, 0.0f, -7.0f};
// The world between the HUD's panels, and the ground around the player's feet.
const engine::Rect2 kWorld{{280, 100}, {1160, 600}};
const engine::Rect2 kFeet{{500, 300}, {780, 480}};

class DayNightScreenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    PlayerData::Unload();
    std::string error;
    ASSERT_TRUE(test::StartFarm(app, 10, error)) << error;
  }
  void TearDown() override { PlayerData::Unload(); }

  void Steps(int n) {
    for (int i = 0; i < n; ++i) app.Step();
  }
  // The farm again at that hour, so the light starts as the hour has it, and the player there.
  void At(float hour) {
    PlayerData::Get()->day_time = hour;
    app.runtime().LoadScene("Farm");
    Steps(3);
    PlayerCharacter* player = PlayerCharacter::GetFirst();
    ASSERT_NE(player, nullptr);
    player->StopMove();
    player->transform().SetPosition(kSpot);
    if (TheCamera* camera = TheCamera::Get()) camera->MoveToTarget(kSpot);
    Steps(20);
  }
  void HoldTorch() {
    PlayerCharacterInventory* inv = PlayerCharacter::GetFirst()->Inventory();
    ASSERT_NE(inv, nullptr);
    inv->GainItem(ItemData::Get("torch"), 1);
    const int slot = inv->GetInventoryData()->GetFirstItemSlot("torch", 99);
    ASSERT_GE(slot, 0);
    inv->EquipItem(slot);
    Steps(10);
  }
  // Mean brightness (0 to 255) of a region of the last frame, and the frame kept under the name.
  float Shot(const std::string& name, const engine::Rect2& r) {
    auto frame = app.renderer().ReadLastFrame();
    EXPECT_TRUE(frame.has_value());
    if (!frame) return 0.0f;
    const auto path = OutputPath(name + "_1280x720.png");
    EXPECT_TRUE(app.renderer().Screenshot(path));
    test::DropUnlessKept(path);
    double sum = 0.0;
    int n = 0;
    for (int y = static_cast<int>(r.min.y); y < static_cast<int>(r.max.y); ++y)
      for (int x = static_cast<int>(r.min.x); x < static_cast<int>(r.max.x); ++x) {
        const glm::u8vec4 c = frame->At(x, y);
        sum += 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
        ++n;
      }
    return n ? static_cast<float>(sum / n) : 0.0f;
  }

  test::MemorySaveFiles saves;
  engine::App app{test::WindowOptions(kScreen, "tillwork day and night test")};
};

TEST_F(DayNightScreenshot, NoonDuskAndNightDarkenInTurnAndATorchLightsTheNight) {
  At(12.0f);
  const float noon = Shot("farm_noon", kWorld);
  At(17.5f);
  const float dusk = Shot("farm_dusk", kWorld);
  At(23.0f);
  const float night = Shot("farm_night", kWorld);
  const float night_feet = Shot("farm_night", kFeet);
  HoldTorch();
  const float torch = Shot("farm_night_torch", kWorld);
  const float torch_feet = Shot("farm_night_torch", kFeet);

  EXPECT_GT(noon, dusk + 5.0f);
  EXPECT_GT(dusk, night + 15.0f);
  EXPECT_GT(night, 20.0f) << "dark, but the farm can still be made out";
  EXPECT_LT(night, noon * 0.6f);
  EXPECT_GT(torch_feet, night_feet * 1.25f) << "the torch lights the ground around the player";
  EXPECT_GT(torch, night);
}

}  // namespace
}  // namespace tw
