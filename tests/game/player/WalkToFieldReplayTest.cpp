#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "game/controls/TheCamera.h"
#include "tests/game/player/FarmWalkFixture.h"

namespace tw {
namespace {

using test::FarmWalkFixture;

float Flat(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

// tests/replays/walk_to_field.jsonl on the bundled farm: from the house door the keys walk the
// player east along the path and through the field's gate, up to the first crop row, which it
// cannot walk through; a click then sends it up the field along the fence, and a second click
// to a point north of the fence, which it reaches round the fence by the gate again.
TEST_F(FarmWalkFixture, TheWalkToFieldReplayEndsWhereItWasSent) {
  ASSERT_TRUE(OpenFarm());
  const glm::vec3 door(-6.2f, 0.0f, 2.3f);
  EXPECT_LT(Flat(Pos(), door), 0.01f) << "the farm puts the player at the house door";
  auto replay = Play("walk_to_field.jsonl");

  Frames(225);
  const glm::vec3 after_keys = Pos();
  EXPECT_GT(after_keys.x, 2.5f) << "through the gate";
  EXPECT_LT(after_keys.x, 3.1f) << "stopped by the first crop row (from 3.3), not walked through it";
  EXPECT_GT(after_keys.z, -1.5f);
  EXPECT_LT(after_keys.z, 9.5f);
  EXPECT_FALSE(player->IsAutoMove()) << "keys walk by hand";

  Frames(170);  // the first click, into the field
  EXPECT_LT(Flat(Pos(), {2.7f, 0, 6}), 0.35f);

  float west_most = Pos().x;
  for (int i = 0; i < 400; ++i) {
    Frames(1);
    west_most = std::min(west_most, Pos().x);
  }
  EXPECT_TRUE(replay->Finished());
  EXPECT_LT(Flat(Pos(), {8, 0, 12.5f}), 0.5f) << "north of the fence";
  EXPECT_LT(west_most, 2.0f) << "out by the gate, not through the fence";
  EXPECT_FALSE(player->IsAutoMove());
  ASSERT_TRUE(TheCamera::Get());
  EXPECT_LT(Flat(TheCamera::Get()->GetTargetPos(), Pos()), 0.5f) << "the camera followed";
}

}  // namespace
}  // namespace tw
