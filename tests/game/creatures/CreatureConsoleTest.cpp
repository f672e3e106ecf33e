// The console's creature commands on the bundled farm: spawn makes a creature kept in the save,
// creatures lists them with state and position.
#include <gtest/gtest.h>

#include <string>

#include "game/console/Console.h"
#include "game/console/ConsoleAnswer.h"
#include "game/creatures/Character.h"
#include "tests/game/creatures/CreatureFarm.h"

namespace tw {
namespace {

using test::CreatureFarm;
using Kind = ConsoleAnswer::Kind;

TEST_F(CreatureFarm, SpawnMakesASavedCreatureAndCreaturesListsIt) {
  const size_t before = Character::GetAll().size();
  const ConsoleAnswer made = Console::Run("spawn wolf -6 -4");
  ASSERT_EQ(made.kind, Kind::Ok) << made.text;
  EXPECT_NE(made.text.find("made wolf at x -6.0"), std::string::npos) << made.text;
  ASSERT_EQ(Character::GetAll().size(), before + 1);
  const Character* wolf = Character::GetAll().back();
  EXPECT_NE(wolf->SaveData(), nullptr);
  EXPECT_NE(made.text.find(wolf->GetUID()), std::string::npos);

  const ConsoleAnswer list = Console::Run("creatures");
  ASSERT_EQ(list.kind, Kind::Ok);
  EXPECT_NE(list.text.find(std::to_string(before + 1) + " creatures:"), std::string::npos) << list.text;
  EXPECT_NE(list.text.find("wolf (" + wolf->GetUID() + ") "), std::string::npos) << list.text;
  EXPECT_NE(list.text.find("chicken (FarmHen00000001) Wander at x "), std::string::npos) << list.text;
  EXPECT_EQ(Console::Run("creatures now").kind, Kind::Error);
}

}  // namespace
}  // namespace tw
