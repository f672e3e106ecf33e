// The market stall's shop and the hover tooltip in a real window at 1280x720: the shop opened
// with carrots to sell, one sold, and the tooltip of a watered carrot the mouse rests on. Each
// screenshot is checked where its icons and texts must be, and kept in TW_TEST_OUTPUT_DIR when
// it is set.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/input/Input.h"
#include "engine/platform/App.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIRect.h"
#include "game/content/ItemData.h"
#include "game/content/PlantData.h"
#include "game/controls/TheCamera.h"
#include "game/core/PlayerCharacterData.h"
#include "game/core/PlayerData.h"
#include "game/inventory/InventoryData.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerCharacterInventory.h"
#include "game/ui/ShopPanel.h"
#include "game/ui/TooltipUI.h"
#include "game/world/Plant.h"
#include "game/world/Selectable.h"
#include "game/world/ShopNPC.h"
#include "tests/game/ui/window/FarmWindowTest.h"

namespace tw {
namespace {

using test::Count;

class ShopScreenshot : public test::FarmWindowTest {
 protected:
  ShopScreenshot() : FarmWindowTest("tillwork shop test") {}

  // A missing cell, or one without an icon, counts as 0, so a lookup that finds nothing fails the
  // pixel check instead of dereferencing null.
  static int IconPixels(const engine::Image& img, const ShopSlot* cell) {
    return cell && cell->icon ? Vivid(img, cell->icon->GetComponent<engine::UIRect>()) : 0;
  }
  // Dark pixels of a text: its letters are drawn.
  static int Ink(const engine::Image& img, const engine::UIText* text) {
    // Blue is left out of the test: (100, 90, 200) counts as ink, while (130, 90, 0) is already
    // too red.
    const auto dark = [](glm::u8vec4 c) { return c.r < 120 && c.g < 100; };
    return text ? Count(img, text->GetComponent<engine::UIRect>()->GetScreenRect(), dark) : 0;
  }
};

TEST_F(ShopScreenshot, TheStallBuysCarrotsAndSellsSeeds) {
  ASSERT_EQ(ShopNPC::GetAll().size(), 1u);
  ShopNPC* stall = ShopNPC::GetAll().front();
  StandAt(stall->GetSelectable()->GetPosition() + glm::vec3(-1.6f, 0.0f, 0.0f));
  player->Inventory()->GainItem(ItemData::Get("carrot"), 4);
  player->Inventory()->GainItem(ItemData::Get("egg"), 2);
  stall->OpenShop(player);
  ShopPanel* panel = ShopPanel::Get();
  ASSERT_NE(panel, nullptr);
  ShopSlot* carrots = panel->FindSlot(ItemData::Get("carrot"), true);
  ASSERT_NE(carrots, nullptr);
  // The slot must be clicked first, as that picks what the button acts on. The slot comes from the
  // sell column, so OnClickBuy sells here: one carrot goes and four become three.
  panel->OnClickSlot(carrots);
  panel->OnClickBuy();
  EXPECT_EQ(player->Data()->gold, 6);
  // At 0.02 s a frame this is 0.8 s, which brings the panel to full visibility before the picture
  // is taken; a half-faded panel would upset the pixel counts.
  Steps(40);
  ASSERT_TRUE(panel->IsFullyVisible());

  const engine::Image img = Frame();
  ASSERT_EQ(img.width, kScreen.x);
  // With false FindSlot searches the buy column; the carrots above were found with true, in the
  // sell column.
  for (const char* id : {"carrot_seed", "hoe", "chick_item"}) {
    SCOPED_TRACE(id);
    EXPECT_GT(IconPixels(img, panel->FindSlot(ItemData::Get(id), false)), 40) << "for sale in the buy column";
  }
  EXPECT_GT(IconPixels(img, carrots), 40) << "the three carrots left in the sell column";
  EXPECT_EQ(carrots->quantity->text, "3");
  EXPECT_GT(Ink(img, panel->desc.Get()), 20) << "the carrot's description";
  EXPECT_EQ(panel->button_text->text, "SELL");
  Keep("shop");
}

TEST_F(ShopScreenshot, RestingTheMouseOnAWateredCarrotTellsWhenItGrows) {
  Plant* carrot = Plant::Create(PlantData::Get("carrot_plant"), {11.0f, 0.0f, 3.0f}, 0);
  ASSERT_NE(carrot, nullptr);
  carrot->Water();
  StandAt({9.0f, 0.0f, 2.0f});
  Steps(10);
  const engine::Camera* camera = TheCamera::GetCamera();
  ASSERT_NE(camera, nullptr);
  // Aims 0.1 above the plant's base. The casts to vec2 below drop the depth and keep the pixel
  // position.
  const glm::vec3 screen = camera->WorldToScreenPoint(carrot->transform().GetPosition() + glm::vec3(0.0f, 0.1f, 0.0f));
  auto* input = engine::Input::Find();
  ASSERT_NE(input, nullptr);
  // The pointer starts a few pixels off and reaches the plant one frame later, so there is a move
  // first and a rest after it, wherever the pointer was before.
  input->MovePointer(glm::vec2(screen) + glm::vec2(-3.0f, -2.0f));
  Steps(1);
  input->MovePointer(glm::vec2(screen));
  Steps(45);  // still for 0.25 s, then the fade in

  TooltipUI* tooltip = TooltipUI::Get();
  ASSERT_NE(tooltip, nullptr);
  ASSERT_TRUE(tooltip->IsFullyVisible());
  EXPECT_EQ(tooltip->GetTarget(), carrot->GetSelectable());
  EXPECT_EQ(tooltip->title->text, "Carrot");
  // Only this part of the description has to match, so other lines in it may change; the whole
  // text is printed on failure.
  EXPECT_NE(tooltip->desc->text.find("Next stage in 1 day"), std::string::npos) << tooltip->desc->text;
  const engine::Image img = Frame();
  EXPECT_GT(Vivid(img, tooltip->icon->GetComponent<engine::UIRect>()), 40) << "the carrot's icon";
  EXPECT_GT(Ink(img, tooltip->desc.Get()), 40);
  Keep("plant_tooltip");

  // Goes 200 pixels to the side, well off the plant, and leaves 0.8 s for the tooltip to go. The
  // tooltip is hidden rather than destroyed, so the same pointer is asked again.
  input->MovePointer(glm::vec2(screen) + glm::vec2(200.0f, 0.0f));
  Steps(40);
  EXPECT_FALSE(tooltip->IsVisible()) << "a move of the mouse hides it";
}

}  // namespace
}  // namespace tw
