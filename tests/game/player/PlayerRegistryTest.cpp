/*
 * Checks what reaches beyond a single body: the shared list of players, the saved character data,
 * the pause and the new-day event. The PlayerRegistry tests run without a game manager, which
 * shows that lookup and walking do not need one. PlayerInGame starts a new save and then makes the
 * game manager in its constructor, so both are there before a test makes its players. Players are
 * destroyed through rt, and a frame is run before the result is checked.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "game/content/AttributeData.h"
#include "game/core/PlayerCharacterData.h"
#include "game/core/PlayerData.h"
#include "game/core/TheGame.h"
#include "game/player/PlayerCharacterAttribute.h"
#include "tests/game/player/PlayerFixture.h"

namespace tw {
namespace {

using engine::KeyCode;
using test::PlayerFixture;

using PlayerRegistry = PlayerFixture;

TEST_F(PlayerRegistry, PlayersAreFoundByIdByNearnessAndTheLowestIdFirst) {
  Floor();
  PlayerCharacter& two = Player({0, 0, 0}, 2);
  PlayerCharacter& zero = Player({3, 0, 0}, 0);
  PlayerCharacter& one = Player({6, 0, 0}, 1);
  // GetAll keeps the order of creation, not of ids, which is why player 2 comes first here while
  // GetFirst picks id 0.
  EXPECT_EQ(PlayerCharacter::GetAll(), (std::vector<PlayerCharacter*>{&two, &zero, &one}));
  EXPECT_EQ(PlayerCharacter::GetFirst(), &zero);
  EXPECT_EQ(PlayerCharacter::Get(1), &one);
  EXPECT_EQ(PlayerCharacter::Get(5), nullptr);

  struct Case {
    glm::vec3 pos;
    float range;
    PlayerCharacter* expected;
  };
  // The players stand at x = 0, 3 and 6. From 2.5 they are 2.5, 0.5 and 3.5 away; from 4.5 the
  // last two are both 1.5 away; from 9 the nearest is exactly 3 away.
  const Case cases[] = {
      {{2.5f, 0, 0}, 10.0f, &zero},
      {{4.5f, 0, 0}, 10.0f, &zero},  // a tie goes to the earlier entry
      {{9, 0, 0}, 3.0f, nullptr},    // exactly at the range is out
      {{9, 0, 0}, 3.01f, &one},
  };
  for (const Case& c : cases) EXPECT_EQ(PlayerCharacter::GetNearest(c.pos, c.range), c.expected) << c.pos.x;

  rt.Destroy(zero.object());
  Frames(1);
  EXPECT_EQ(PlayerCharacter::GetAll(), (std::vector<PlayerCharacter*>{&two, &one}));
  // Players 1 and 2 are still alive, but GetFirst does not fall back to them. The next player made
  // becomes the answer even though its id, 3, is higher than theirs.
  EXPECT_EQ(PlayerCharacter::GetFirst(), nullptr) << "the first player reads as absent once gone";
  PlayerCharacter& again = Player({0, 0, 5}, 3);
  EXPECT_EQ(PlayerCharacter::GetFirst(), &again) << "until another player is made";
}

TEST_F(PlayerRegistry, ANegativeIdIsReportedAndStillWorks) {
  // The capture starts before the player exists, so a report made at creation is counted. The
  // count of 1 after 60 frames also shows that it is not repeated each frame.
  engine::LogCapture log;
  Floor();
  PlayerCharacter& p = Player({0, 0, 0}, -1);
  p.MoveTo({0, 0, 2});
  Frames(60);
  EXPECT_EQ(log.Count("Player ID should be 0 or more: -1 is reserved to indicate neutral (no player)"), 1u);
  EXPECT_GT(p.transform().GetPosition().z, 1.5f);
}

// With a game manager and save data: the saved position, the pause and the new-day restore.
struct PlayerInGame : PlayerFixture {
  PlayerInGame() {
    PlayerData::NewGame("player_test");
    engine::Runtime::CreationBatch batch(rt);
    game = &rt.CreateObject("Game").AddComponent<TheGame>();
  }
  TheGame* game = nullptr;
};

TEST_F(PlayerInGame, TheSavedPositionIsAlwaysCurrent) {
  Floor();
  PlayerCharacter& p = Player({1, 0, 2});
  input.PressKey(KeyCode::W);
  Frames(30);
  const glm::vec3 saved = PlayerData::Get()->GetPlayerCharacter(0)->position;
  // Compared exactly, because the position must be stored after the last move of the frame. A
  // value one frame old would be about 0.08 behind at 4 units a second.
  EXPECT_EQ(saved, p.transform().GetPosition());
  EXPECT_GT(saved.z, 3.0f);
}

TEST_F(PlayerInGame, APausedGameHoldsTheBodyStill) {
  Floor();
  PlayerCharacter& p = Player({0, 0, 0});
  input.PressKey(KeyCode::W);
  Frames(20);
  ASSERT_TRUE(p.IsMoving());
  game->Pause();
  // The pause gets two frames to take hold before the position is sampled. W stays pressed
  // throughout, so the body would move on if the pause did not hold it, and it walks again after
  // Unpause without a new key press.
  Frames(2);
  const glm::vec3 held = p.transform().GetPosition();
  Frames(20);
  EXPECT_LT(glm::distance(p.transform().GetPosition(), held), 1e-4f);
  EXPECT_EQ(p.rigid->GetVelocity(), glm::vec3(0.0f));
  game->Unpause();
  Frames(5);
  EXPECT_GT(p.transform().GetPosition().z, held.z + 0.1f);
}

TEST_F(PlayerInGame, ANewDayRestoresHealthAndEnergyOfLivePlayersOnly) {
  AttributeData health, energy, hunger;
  health.type = AttributeType::Health;
  energy.type = AttributeType::Energy;
  hunger.type = AttributeType::Hunger;
  for (AttributeData* a : {&health, &energy, &hunger}) {
    a->start_value = 80.0f;
    // With no change per hour, a difference in the values comes from the test or the new day, not
    // from passing time.
    a->value_per_hour = 0.0f;
  }
  auto with_attributes = [&](PlayerCharacter& p) -> PlayerCharacterAttribute& {
    auto& attr = p.object().AddComponent<PlayerCharacterAttribute>();
    attr.attributes = {&health, &energy, &hunger};
    return attr;
  };
  Floor();
  PlayerCharacterAttribute* zero = nullptr;
  PlayerCharacterAttribute* one = nullptr;
  {
    // This batch stays open around the one inside Player, so the attribute lists are filled in
    // before the components are created.
    engine::Runtime::CreationBatch batch(rt);
    zero = &with_attributes(Player({0, 0, 0}));
    one = &with_attributes(Player({3, 0, 0}, 1));
  }
  Frames(1);
  for (PlayerCharacterAttribute* attr : {zero, one}) {
    // Health begins above the start value of 80 and energy below it, so the restore has to set the
    // value: raising or capping alone would fail one of the two.
    attr->SetAttribute(AttributeType::Health, 100.0f);
    attr->SetAttribute(AttributeType::Energy, 10.0f);
    attr->SetAttribute(AttributeType::Hunger, 10.0f);
  }
  game->onNewDay.Invoke();
  for (PlayerCharacterAttribute* attr : {zero, one}) {
    EXPECT_FLOAT_EQ(attr->GetAttributeValue(AttributeType::Health), 80.0f) << "even from above its start";
    EXPECT_FLOAT_EQ(attr->GetAttributeValue(AttributeType::Energy), 80.0f);
    EXPECT_FLOAT_EQ(attr->GetAttributeValue(AttributeType::Hunger), 10.0f) << "only health and energy";
  }

  for (PlayerCharacterAttribute* attr : {zero, one}) attr->SetAttribute(AttributeType::Energy, 10.0f);
  rt.Destroy(zero->object());
  Frames(1);
  game->onNewDay.Invoke();
  // The component went with its object, so the value is read from the saved data by player id. It
  // is still the 10 set before the player was destroyed.
  EXPECT_FLOAT_EQ(PlayerCharacterData::Get(0)->GetAttributeValue(AttributeType::Energy), 10.0f)
      << "a player gone from the scene is left as saved";
  EXPECT_FLOAT_EQ(one->GetAttributeValue(AttributeType::Energy), 80.0f);
}

}  // namespace
}  // namespace tw
