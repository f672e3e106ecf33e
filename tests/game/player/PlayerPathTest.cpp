#include <gtest/gtest.h>

#include <vector>

#include "tests/game/player/PlayerFixture.h"

namespace tw {
namespace {

using test::PlayerFixture;

// A 20 x 20 yard with a wall across the middle: the way from west to east goes round it.
struct PlayerPath : PlayerFixture {
  PlayerPath() {
    Floor(10.0f);
    Box("Wall", {0, 1, 0}, {1, 2, 12});
  }
};

TEST_F(PlayerPath, AWalkOnTheMeshTakesEachCornerWithinAFifthOfAUnit) {
  PlayerCharacter& p = Player({-5, 0, 0});
  p.use_navmesh = true;
  Frames(2);
  const glm::vec3 destination(5, 0, 0);
  p.MoveTo(destination);
  ASSERT_TRUE(p.path_found);
  ASSERT_GE(p.nav_paths.size(), 3u) << "round the wall";
  EXPECT_LT(Flat(p.nav_paths.back() - destination), 0.05f) << "the last corner is the destination";
  const std::vector<glm::vec3> corners = p.nav_paths;

  std::vector<float> reached_at;  // flat distance to each corner when it was passed
  int index = p.path_index;
  for (int i = 0; i < 600 && p.IsAutoMove(); ++i) {
    Frames(1);
    if (p.path_index != index) {
      ASSERT_EQ(p.path_index, index + 1) << "one corner a step";
      // The step tested the corner from where it began, which it keeps as prev_pos.
      reached_at.push_back(Flat(corners[static_cast<size_t>(index)] - p.prev_pos));
      index = p.path_index;
    }
  }
  EXPECT_FALSE(p.IsAutoMove());
  // The destination is the last corner; the walk ends 0.35 from it, before it can be passed.
  ASSERT_EQ(reached_at.size(), corners.size() - 1) << "every corner on the way";
  for (size_t i = 0; i < reached_at.size(); ++i) EXPECT_LT(reached_at[i], 0.2f) << "corner " << i;
  EXPECT_LT(Flat(p.transform().GetPosition() - destination), 0.35f);
}

TEST_F(PlayerPath, WithoutAPathTheWalkSteersStraightAtItsTarget) {
  PlayerCharacter& p = Player({-5, 0, 0});
  p.use_navmesh = true;
  Frames(2);
  p.MoveTo({25, 0, 0});  // off the mesh
  EXPECT_FALSE(p.path_found);
  Frames(5);
  EXPECT_EQ(p.auto_move_target_next, glm::vec3(25, 0, 0));
  EXPECT_GT(p.GetMove().x, 0.5f);
  EXPECT_NEAR(p.GetMove().z, 0.0f, 1e-3f);
}

// An Interact object is walked to at its centre and followed when it moves more than a unit; a
// surface object is walked to where it was clicked.
TEST_F(PlayerPath, AMovingObjectIsFollowedAndItsPathRecomputed) {
  struct Case {
    SelectableType type;
    bool followed;
  };
  for (Case c : {Case{SelectableType::Interact, true}, Case{SelectableType::InteractSurface, false}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    int uses = 0;
    Selectable& target = Usable({5, 0, 4}, uses, c.type);
    target.use_range = 0.5f;
    PlayerCharacter& p = Player({-5, 0, 0});
    p.use_navmesh = true;
    Frames(2);
    const glm::vec3 clicked(4, 0, 3);
    p.InteractWith(&target, clicked);
    EXPECT_EQ(p.GetAutoMoveTarget(), c.followed ? target.GetPosition() : clicked);
    ASSERT_TRUE(p.path_found);

    target.transform().SetPosition({5, 0, 4.8f});  // less than a unit: nothing changes
    Frames(1);
    EXPECT_EQ(p.GetAutoMoveTarget(), c.followed ? glm::vec3(5, 0, 4) : clicked);

    const glm::vec3 moved(4, 0, -3);
    target.transform().SetPosition(moved);
    Frames(1);
    if (c.followed) {
      EXPECT_EQ(p.GetAutoMoveTarget(), moved);
      ASSERT_FALSE(p.nav_paths.empty());
      EXPECT_LT(Flat(p.nav_paths.back() - moved), 0.05f) << "a new path to where it went";
    } else {
      EXPECT_EQ(p.GetAutoMoveTarget(), clicked);
    }
    Frames(400);
    EXPECT_EQ(uses, 1);
    EXPECT_LT(Flat(p.transform().GetPosition() - (c.followed ? moved : clicked)), 0.6f);
    rt.Destroy(p.object());
    rt.Destroy(target.object());
    Frames(1);
  }
}

}  // namespace
}  // namespace tw
