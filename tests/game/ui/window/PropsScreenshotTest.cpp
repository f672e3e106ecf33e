// The farm's props in a real window at 1280x720: the gate sign read in the text panel, and a
// rabbit trap sprung on a rabbit, its meat lying by it. Each screenshot is checked where its
// texts and models must be, and kept in TW_TEST_OUTPUT_DIR when it is set.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/render/Camera.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"
#include "game/actions/ActionRead.h"
#include "game/content/CharacterData.h"
#include "game/content/ConstructionData.h"
#include "game/content/ContentLibrary.h"
#include "game/content/ItemData.h"
#include "game/controls/TheCamera.h"
#include "game/creatures/Character.h"
#include "game/ui/ReadPanel.h"
#include "game/world/Construction.h"
#include "game/world/Item.h"
#include "game/world/Selectable.h"
#include "game/world/Trap.h"
#include "tests/game/ui/window/FarmWindowTest.h"

namespace tw {
namespace {

using test::Count;

class PropsScreenshot : public test::FarmWindowTest {
 protected:
  PropsScreenshot() : FarmWindowTest("tillwork props test") {}
};

TEST_F(PropsScreenshot, TheGateSignReadsInTheTextPanel) {
  engine::Object* sign = app.runtime().scene().FindObject("GateSign");
  ASSERT_NE(sign, nullptr);
  StandAt(sign->transform.GetPosition() + glm::vec3(-1.2f, 0.0f, -0.8f));
  const auto* read = dynamic_cast<const ActionRead*>(ContentLibrary::Get().Find("action_read"));
  ASSERT_NE(read, nullptr);
  read->DoAction(player, sign->GetComponent<Selectable>());
  Steps(40);
  ReadPanel* panel = ReadPanel::Get(ReadPanel::kTextPanel);
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->IsFullyVisible());
  EXPECT_EQ(panel->title->text, "Hollybrook Farm");

  const engine::Image img = Frame();
  const auto dark = [](glm::u8vec4 c) { return c.r < 120 && c.g < 100; };
  EXPECT_GT(Count(img, panel->desc->GetComponent<engine::UIRect>()->GetScreenRect(), dark), 400)
      << "the sign's words, several lines of them";
  Keep("props_sign");
}

TEST_F(PropsScreenshot, ARabbitTrapSprungOnARabbitWithItsMeatBy) {
  // Open meadow east of the market stall.
  StandAt({21.0f, 0.0f, 2.0f});
  const glm::vec3 at{22.6f, 0.0f, 3.6f};
  Construction* made = Construction::Create(ConstructionData::Get("animal_trap"), at);
  ASSERT_NE(made, nullptr);
  Trap* trap = made->GetComponent<Trap>();
  Steps(110);  // armed for over 2 s
  ASSERT_TRUE(trap->IsActive());
  Character* rabbit = Character::Create(CharacterData::Get("rabbit"), at + glm::vec3(0.0f, 0.0f, -0.3f));
  ASSERT_NE(rabbit, nullptr);
  Steps(80);  // sprung, the rabbit's fall, its meat
  EXPECT_FALSE(trap->IsActive());
  ASSERT_EQ(Item::GetAllOf(ItemData::Get("raw_meat")).size(), 1u) << "the rabbit's meat by the trap";

  const engine::Camera* camera = engine::Camera::Main();
  ASSERT_NE(camera, nullptr);
  const glm::vec3 point = camera->WorldToScreenPoint(at + glm::vec3(0.0f, 0.2f, 0.0f));
  ASSERT_GT(point.z, 0.0f) << "in front of the camera";
  const engine::Rect2 around{{point.x - 40.0f, point.y - 40.0f}, {point.x + 40.0f, point.y + 40.0f}};
  const engine::Image img = Frame();
  // The steel of the base and the shut jaws, grey in the warm light, over the yellow-green grass.
  const int steel = Count(img, around, [](glm::u8vec4 c) {
    return c.r > 90 && std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) < 40;
  });
  EXPECT_GT(steel, 300);
  Keep("props_trap");
}

}  // namespace
}  // namespace tw
