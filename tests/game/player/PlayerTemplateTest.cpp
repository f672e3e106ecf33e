/*
 * Builds the bundled player from its template for each test and checks its parts and settings, its
 * animation and its jump. The constructor connects asset lookup, finds the template and
 * instantiates it at the origin, keeping data problems and log output for the first test to
 * examine. If loading fails the pointers stay null, so the tests assert the ones they need before
 * using them. Poses are read as the angle of a named part, and times as frames multiplied by kDt.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/Log.h"
#include "game/content/ContentLibrary.h"
#include "game/content/ContentLibrary.h"
#include "tests/game/player/PlayerFixture.h"

namespace tw {
namespace {

using engine::KeyCode;
using test::PlayerFixture;

// The bundled body, data/templates/player/Player.json, with the bundled content, on a flat floor.
struct PlayerTemplate : PlayerFixture {
  PlayerTemplate() {
    Floor();
    // The body names its starting items, so the bundled content answers for them as in the game.
    rt.AddService<engine::TemplateLibrary>().find_asset = [](const std::string& name) {
      return ContentLibrary::Get().Find(name);
    };
    const engine::ObjectTemplate* tmpl = engine::TemplateLibrary::Current()->Find("player/Player");
    // An ASSERT returns from its function and cannot be used in a constructor, so a missing
    // template is recorded here and the null checks below carry on.
    EXPECT_NE(tmpl, nullptr);
    if (tmpl) body = engine::Instantiate(*tmpl, glm::vec3(0), glm::quat(1, 0, 0, 0), &problems);
    player = body ? body->GetComponent<PlayerCharacter>() : nullptr;
    animator = body ? body->GetComponent<engine::Animator>() : nullptr;
  }
  // The angle in degrees between the part's local rotation and no rotation, without a direction. A
  // missing part gives -1, which would pass a check for rest, so the tests that check a part at
  // rest also require a wide swing of the same part. The body must not be null.
  float Swing(const char* part) const {
    engine::Object* o = body->FindInChildren(part);
    return o ? engine::Transform::Angle(o->transform.GetLocalRotation(), glm::quat(1, 0, 0, 0)) : -1.0f;
  }

  // A member, so it is already capturing when the constructor body instantiates the template.
  engine::LogCapture log;
  std::vector<engine::DataError> problems;
  engine::Object* body = nullptr;
  PlayerCharacter* player = nullptr;
  engine::Animator* animator = nullptr;
};

TEST_F(PlayerTemplate, TheBodyIsCompleteAndStandsOnItsOwnLayerOutsideItsGround) {
  ASSERT_TRUE(body);
  for (const auto& p : problems) ADD_FAILURE() << p.ToString();
  EXPECT_FALSE(log.Contains("names no part")) << "every clip finds its parts";
  ASSERT_TRUE(player);
  ASSERT_TRUE(animator);
  EXPECT_EQ(body->GetLayer(), kPlayerLayer);
  EXPECT_FALSE(player->ground_layer.Contains(kPlayerLayer));
  EXPECT_TRUE(player->ground_layer.Contains(9));
  EXPECT_TRUE(player->use_navmesh);
  EXPECT_TRUE(player->can_jump);
  ASSERT_TRUE(body->GetComponent<engine::Rigidbody>());
  EXPECT_FALSE(body->GetComponent<engine::Rigidbody>()->use_gravity);
  EXPECT_TRUE(body->GetComponent<PlayerControls>());
  Frames(2);
  EXPECT_TRUE(player->collide) << "the capsule is found at creation";
  EXPECT_TRUE(player->IsGrounded());
}

TEST_F(PlayerTemplate, TheFigureWalksWhenTheBodyMovesAndReachesOutToTake) {
  ASSERT_TRUE(animator);
  Frames(10);
  EXPECT_FALSE(animator->IsPlaying("walk"));
  EXPECT_LT(Swing("LegL"), 0.01f);

  input.PressKey(KeyCode::W);
  float widest = 0.0f;
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    // The legs swing through their rest pose, so a single sample could catch them near zero; the
    // widest angle over 60 frames does not depend on the moment.
    widest = std::max(widest, Swing("LegL"));
  }
  EXPECT_TRUE(animator->IsPlaying("walk"));
  EXPECT_GT(widest, 30.0f) << "the legs swing";
  input.ReleaseKey(KeyCode::W);
  Frames(60);
  EXPECT_FALSE(animator->IsPlaying("walk"));
  EXPECT_LT(Swing("LegL"), 0.01f) << "and come to rest";

  animator->SetTrigger("Take");
  // 13 frames are 0.26 s, when the arm is out. After 20 more, at 0.66 s, it is back without a
  // further call, so one trigger plays the reach once.
  Frames(13);
  EXPECT_GT(Swing("ArmR"), 80.0f) << "the arm reaches out";
  Frames(20);
  EXPECT_LT(Swing("ArmR"), 0.01f);
}

TEST_F(PlayerTemplate, TheFallenFigureStaysDownWhileDead) {
  ASSERT_TRUE(player);
  Frames(2);
  player->Kill();
  Frames(150);  // three seconds: longer than the old one-shot fall
  EXPECT_GT(Swing("Model"), 70.0f) << "still lying down under the game-over panel";
}

// The bundled jump: a crisp hop of about a third of the body's height (1.8), back on the ground
// in about half a second (docs/player.md has the numbers).
TEST_F(PlayerTemplate, TheJumpIsAShortCrispHop) {
  ASSERT_TRUE(player);
  Frames(10);
  ASSERT_TRUE(player->IsGrounded());
  // Heights are measured from where the body settled, so a small resting offset does not count
  // towards the peak.
  const float ground = player->transform().GetPosition().y;
  player->Jump();
  ASSERT_TRUE(player->IsJumping());
  float peak = 0.0f, peak_time = 0.0f, landed = -1.0f;
  for (int i = 1; i <= 100 && landed < 0.0f; ++i) {
    Frames(1);
    const float h = player->transform().GetPosition().y - ground;
    if (h > peak) {
      peak = h;
      peak_time = i * kDt;
    }
    // The first three frames are left out because the body may still be close to the ground as it
    // takes off, which would read as a landing. Touching down in frame 25 gives 25 * 0.02 = 0.5 s;
    // with no landing in 100 frames the value stays -1 and fails the lower bound.
    if (i > 3 && h < 0.02f && player->IsGrounded()) landed = i * kDt;
  }
  EXPECT_GT(peak, 0.5f) << "measured at the end of each frame";
  EXPECT_LT(peak, 0.75f);
  EXPECT_GT(peak_time, 0.18f);
  EXPECT_LT(peak_time, 0.32f);
  EXPECT_GT(landed, 0.4f);
  EXPECT_LT(landed, 0.62f);
}

}  // namespace
}  // namespace tw
