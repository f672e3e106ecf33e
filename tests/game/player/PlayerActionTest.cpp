/*
 * Drives a player through whole frames and checks what it does when actions, clicks, keys,
 * building and sleep compete for its body. A test triggers something on the player, runs frames so
 * that input and timers are read, then looks at the action state, the walk and the position. Plain
 * actions lock the body until they end, while progress actions give way to walking and clicks.
 * Many expectations sit just before and just after a time limit, so the frame counts matter. The
 * fixtures publish their settings through the global TheData instance and take it back when they
 * are destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/assets/TemplateLibrary.h"
#include "game/content/AssetData.h"
#include "game/content/ConstructionData.h"
#include "game/content/TheData.h"
#include "game/core/PlayerData.h"
#include "game/core/TheGame.h"
#include "game/player/PlayerCharacterCraft.h"
#include "game/ui/ActionProgress.h"
#include "game/ui/KeyControlsUI.h"
#include "game/ui/UISlotPanel.h"
#include "game/world/Construction.h"
#include "tests/game/player/PlayerFixture.h"

namespace tw {
namespace {

using engine::KeyCode;
using test::PlayerFixture;

// The two frames run before the test body lets the components start, so each test begins with a
// player already standing on the floor at the origin.
struct PlayerAction : PlayerFixture {
  PlayerAction() {
    Floor();
    player = &Player({0, 0, 0});
    Frames(2);
  }
  // The instance may point at the loader member below, which dies with this fixture. Left in
  // place, the next test would read a dangling pointer.
  ~PlayerAction() override { TheData::_instance = nullptr; }

  // Holds the stick for long enough that the body reads it.
  void Push(KeyCode key, int frames = 3) {
    // The key is released after the last frame, so the release itself is first seen in the next
    // frame the caller runs.
    input.PressKey(key);
    Frames(frames);
    input.ReleaseKey(key);
  }
  // Settings whose progress indicator is a bare ring, so its lifetime can be watched.
  void WithIndicator() {
    // Has to run before the progress action is triggered, since the player makes its indicator at
    // that moment. The assets and the loader are members because loader.assets and
    // TheData::_instance keep their addresses for the rest of the test.
    auto& library = rt.AddService<engine::TemplateLibrary>();
    const engine::ObjectTemplate& ring =
        library.Add("Ring", engine::Json::parse(R"({"name": "Ring", "components": [{"component": "ActionProgress"}]})"));
    assets.action_progress = engine::TemplateRef{"Ring", &ring};
    loader.assets = &assets;
    TheData::_instance = &loader;
  }

  PlayerCharacter* player = nullptr;
  AssetData assets;
  TheData loader;
};

TEST_F(PlayerAction, ATimedActionLocksTheBodyThenCallsBack) {
  int done = 0, second = 0;
  // The 20 and 26 frames used below lie on either side of this half second. The second action
  // would be over long before that, so its untouched counter shows it was dropped and not queued.
  player->TriggerAction(0.5f, [&] { ++done; });
  EXPECT_TRUE(player->IsDoingAction());
  player->TriggerAction(0.1f, [&] { ++second; });  // ignored while one runs

  // W stays down through the action and beyond it, so the same held key shows both the lock and
  // its release.
  input.PressKey(KeyCode::W);
  Frames(20);
  EXPECT_TRUE(player->IsDoingAction()) << "walking does not cancel a plain action";
  EXPECT_LT(player->transform().GetPosition().z, 0.01f) << "and the body stays still meanwhile";
  EXPECT_EQ(done, 0);
  Frames(6);
  EXPECT_FALSE(player->IsDoingAction());
  EXPECT_EQ(done, 1);
  Frames(20);
  EXPECT_GT(player->transform().GetPosition().z, 0.3f) << "free to walk again";
  input.ReleaseKey(KeyCode::W);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(done, 1);
}

TEST_F(PlayerAction, SwitchingTheBodyOffCancelsItsAction) {
  int done = 0;
  player->TriggerAction(0.3f, [&] { ++done; });
  player->object().SetActive(false);
  // Longer than the 0.3 s the action had to run, so a timer that kept going while the object was
  // off would have called back by now.
  Frames(30);
  player->object().SetActive(true);
  EXPECT_FALSE(player->IsDoingAction());
  // The lock has to go along with the action: a body that stayed locked after being switched on
  // again would not walk.
  input.PressKey(KeyCode::W);
  Frames(20);
  EXPECT_GT(player->transform().GetPosition().z, 0.3f);
  EXPECT_EQ(done, 0);
}

TEST_F(PlayerAction, AProgressActionStopsTheWalkAndWalkingCancelsIt) {
  player->MoveTo({0, 0, 6});
  Frames(10);
  int done = 0;
  player->TriggerProgressAction(1.0f, [&] { ++done; });
  // The walk is dropped within the trigger call itself: no frame has run yet, and both the
  // automatic move and the current movement are already gone.
  EXPECT_FALSE(player->IsAutoMove());
  EXPECT_EQ(player->GetMove(), glm::vec3(0.0f));
  Frames(10);
  EXPECT_TRUE(player->IsDoingAction());
  Push(KeyCode::D);
  EXPECT_FALSE(player->IsDoingAction());
  // Enough frames to outlast the full second, so a callback that was merely late would be caught.
  Frames(60);
  EXPECT_EQ(done, 0) << "a cancelled action never calls back";
}

// The indicator shows only for durations strictly above 0.1 s; either way walking cancels.
TEST_F(PlayerAction, TheIndicatorComesWithLongerActionsAndGoesWithTheirCancel) {
  WithIndicator();
  // The two durations are the limit itself and one above it. At exactly 0.1 no indicator is made,
  // yet the action runs and is cancelled in the same way.
  for (float duration : {0.1f, 0.5f}) {
    SCOPED_TRACE(duration);
    int done = 0;
    player->TriggerProgressAction(duration, [&] { ++done; });
    engine::Object* ring = player->action_progress.Get();
    if (duration > 0.1f) {
      ASSERT_NE(ring, nullptr);
      EXPECT_EQ(ring->name, "Ring");
      EXPECT_EQ(ring->parent(), &player->object());
      ASSERT_NE(ring->GetComponent<ActionProgress>(), nullptr);
      EXPECT_EQ(ring->GetComponent<ActionProgress>()->duration, duration) << "the ring fills over the action";
    } else {
      EXPECT_EQ(ring, nullptr);
    }
    input.PressKey(KeyCode::A);
    Frames(2);
    input.ReleaseKey(KeyCode::A);
    EXPECT_FALSE(player->IsDoingAction()) << "cancelled by walking";
    // The action ends at once, but the indicator gets one more frame to disappear, after which the
    // player's reference must read as empty.
    Frames(1);
    EXPECT_FALSE(player->action_progress) << "the indicator goes with it";
    Frames(40);
    EXPECT_EQ(done, 0);
  }
}

TEST_F(PlayerAction, AFloorClickCancelsAProgressActionButNotAPlainOne) {
  int done = 0;
  player->TriggerProgressAction(1.0f, [&] { ++done; });
  Frames(5);
  player->OnClickFloor({0, 0, 4});
  // Cancelled inside the click, before a frame runs, and the same click has already set the new
  // walk.
  EXPECT_FALSE(player->IsDoingAction());
  EXPECT_TRUE(player->IsAutoMove());
  Frames(100);
  EXPECT_EQ(done, 0);
  EXPECT_NEAR(player->transform().GetPosition().z, 4.0f, 0.4f) << "walked to the click";

  // During a plain action the click sets the walk, the body waits, and the stuck test ends
  // the walk after a second without progress.
  const glm::vec3 here = player->transform().GetPosition();
  // The duration has to outlast the stuck test. The click comes five frames in and the walk gives
  // up about a second later, while the body is still locked. With a shorter action the body would
  // come free with the walk still set and go to the click.
  player->TriggerAction(1.5f, [&] { ++done; });
  Frames(5);
  player->OnClickFloor(here + glm::vec3(4, 0, 0));
  EXPECT_TRUE(player->IsDoingAction());
  EXPECT_TRUE(player->IsAutoMove());
  Frames(70);
  // The count is 1 from this action alone, because the progress action above was cancelled and
  // added nothing.
  EXPECT_EQ(done, 1);
  Frames(60);
  EXPECT_LT(glm::distance(player->transform().GetPosition(), here), 0.05f) << "the click had no effect";
}

TEST_F(PlayerAction, AClickedObjectIsWalkedToAndUsedOnArrival) {
  int uses = 0, selects = 0;
  Selectable& target = Usable({3, 0, 3}, uses);
  target.onSelect.Add([&] { ++selects; });
  Frames(1);
  // Selecting happens at the click, using on arrival. For a usable object the walk aims at the
  // object's own position, not at the clicked point, which is why a different point is passed.
  player->OnClickObject(&target, {2.5f, 0, 2.5f});
  EXPECT_EQ(selects, 1);
  EXPECT_EQ(player->GetAutoSelectTarget(), &target);
  EXPECT_EQ(player->GetAutoMoveTarget(), target.GetPosition());
  Frames(100);
  EXPECT_EQ(uses, 1);

  // An object that cannot be used is only walked to.
  target.type = SelectableType::CantInteract;
  player->OnClickObject(&target, {-2, 0, -2});
  EXPECT_EQ(player->GetAutoSelectTarget(), nullptr);
  EXPECT_EQ(player->GetAutoMoveTarget(), glm::vec3(-2, 0, -2));
  Frames(100);
  EXPECT_EQ(uses, 1);

  // With controls off clicks do nothing.
  player->DisableControls();
  player->OnClickFloor({5, 0, 5});
  player->OnClickObject(&target, {5, 0, 5});
  EXPECT_FALSE(player->IsAutoMove());
  EXPECT_EQ(selects, 2);
}

// Placing: a post that stands on this floor and takes no time to build.
struct PlayerActionBuilding : PlayerAction {
  PlayerActionBuilding() {
    auto& library = rt.AddService<engine::TemplateLibrary>();
    const engine::ObjectTemplate& t = library.Add("Post", engine::Json::parse(R"({"name": "Post", "components": [
        {"component": "UniqueID"}, {"component": "Construction"},
        {"component": "Buildable", "floor_layer": 1, "obstacle_layer": 0},
        {"component": "BoxCollider", "size": [0.4, 1, 0.4], "center": [0, 0.5, 0]}]})"));
    // The data is a member because build mode is started with its address, and it must last as
    // long as the preview does.
    post.id = "post";
    post.construction_prefab = engine::TemplateRef{"Post", &t};
    // The craft component arrives after the player has already run its first frames, so the
    // player's reference to it is set by hand.
    craft = &player->object().AddComponent<PlayerCharacterCraft>();
    player->character_craft = engine::Ref<PlayerCharacterCraft>(craft);
  }
  ConstructionData post;
  PlayerCharacterCraft* craft = nullptr;
};

TEST_F(PlayerActionBuilding, TheActionButtonBuildsWhenAPreviewCanBeBuiltElseUsesTheNearest) {
  craft->CraftConstructionBuildMode(&post, false);
  ASSERT_TRUE(craft->IsBuildMode());
  Frames(20);
  input.PressKey(KeyCode::Space);
  // One frame with the key down is one press. It falls 21 frames into build mode, short of the
  // half second that has to pass before a press may build.
  Frames(1);
  input.ReleaseKey(KeyCode::Space);
  EXPECT_TRUE(craft->IsBuildMode()) << "too soon: half a second of build mode first";
  // Either result is fine here: the preview may already be listed as a construction, but it must
  // not be built.
  EXPECT_TRUE(Construction::GetAll().empty() || !Construction::GetAll()[0]->IsBuilt());
  // These frames take build mode past its half second, so the next press is accepted.
  Frames(10);
  input.PressKey(KeyCode::Space);
  Frames(1);
  input.ReleaseKey(KeyCode::Space);
  EXPECT_FALSE(craft->IsBuildMode());
  ASSERT_EQ(Construction::GetAll().size(), 1u);
  EXPECT_TRUE(Construction::GetAll()[0]->IsBuilt()) << "built where the preview stood, without walking";
  EXPECT_FALSE(player->IsAutoMove());
  EXPECT_TRUE(player->IsDoingAction()) << "the body rests a second after a build";

  int uses = 0, far_uses = 0;
  Selectable& near = Usable({-3, 0, 0}, uses);  // beside the new post, not behind it
  Usable({4.5f, 0, 0}, far_uses);  // out of the button's reach
  // The rest after a build lasts a second, and a press during it would find the body busy. This
  // waits just beyond it.
  Frames(51);
  input.PressKey(KeyCode::Space);
  Frames(1);
  input.ReleaseKey(KeyCode::Space);
  EXPECT_EQ(player->GetAutoSelectTarget(), &near) << "nothing to build: the nearest object is used";
  Frames(60);
  EXPECT_EQ(uses, 1);
  EXPECT_EQ(far_uses, 0);
}

// On a gamepad the buttons belong to the interface while its navigator has a panel in focus.
TEST_F(PlayerAction, AGamepadPlayerLeavesTheButtonsToAFocusedPanel) {
  // The object is within the button's reach, so a missing target can be blamed on the panel and
  // not on the distance.
  int uses = 0;
  Selectable& near = Usable({0, 0, 3}, uses);
  player->GetComponent<PlayerControls>()->gamepad_controls = true;
  rt.CreateObject("Navigator").AddComponent<KeyControlsUI>();
  UISlotPanel& panel = rt.CreateObject("Panel").AddComponent<UISlotPanel>();
  panel.Show(true);
  panel.Focus();
  Frames(1);

  Push(KeyCode::Space, 1);
  // A frame with the key up separates the two presses, so the second one is seen as new.
  Frames(1);
  EXPECT_EQ(player->GetAutoSelectTarget(), nullptr) << "the panel has the focus";
  UISlotPanel::UnfocusAll();
  Push(KeyCode::Space, 1);
  EXPECT_EQ(player->GetAutoSelectTarget(), &near);
}

TEST_F(PlayerAction, FacingAndAnimationTriggersTurnTheBody) {
  std::vector<std::pair<std::string, float>> anims;
  player->onTriggerAnim.Add([&](const std::string& a, float d) { anims.emplace_back(a, d); });
  // The point is 3 to the left and 5 up. Its height is dropped before normalising, leaving a
  // facing of (-1, 0, 0).
  player->TriggerAnim("Take", player->transform().GetPosition() + glm::vec3(-3, 5, 0), 0.5f);
  EXPECT_EQ(anims, (std::vector<std::pair<std::string, float>>{{"Take", 0.5f}}));
  EXPECT_NEAR(player->GetFacing().x, -1.0f, 1e-5f) << "flat, whatever the height of the point";
  // Only 0.005 away, too close to give a direction, so the facing from the call before is kept.
  player->FaceTorward(player->transform().GetPosition() + glm::vec3(0.005f, 0, 0));
  EXPECT_NEAR(player->GetFacing().x, -1.0f, 1e-5f) << "a point under the body changes nothing";
  // The facing changes at once while the body turns after it. It starts out looking along +Z, 90
  // degrees from the target: 15 steps of 3.6 cover 54 and leave 36, and ten more finish the turn.
  Frames(15);
  EXPECT_NEAR(engine::Transform::Angle(player->transform().GetRotation(), engine::Transform::LookRotation({-1, 0, 0})),
              90.0f - 15 * 3.6f, 0.1f)
      << "3.6 degrees a step";
  Frames(10);
  EXPECT_LT(engine::Transform::Angle(player->transform().GetRotation(), engine::Transform::LookRotation({-1, 0, 0})), 0.1f);
}

TEST_F(PlayerAction, SleepingLastsUntilTheBodyMovesAndRestoresTheGamesSpeed) {
  PlayerData::NewGame("player_test");
  TheGame* game = nullptr;
  {
    engine::Runtime::CreationBatch batch(rt);
    game = &rt.CreateObject("Game").AddComponent<TheGame>();
  }
  // Only the address travels: nothing is read from the sleep action until ActionSleep is built.
  static int handle = 0;
  const auto* bed = reinterpret_cast<const ActionSleep*>(&handle);
  Frames(1);
  // The 3 set here and the 8 below differ from the normal 1, so going to sleep and waking up are
  // each seen to write the speed.
  game->speed_multiplier = 3.0f;
  player->Sleep(bed);
  EXPECT_TRUE(player->IsSleeping());
  EXPECT_EQ(player->GetSleepTarget(), bed);
  EXPECT_FLOAT_EQ(game->speed_multiplier, 1.0f) << "the bed's own speed comes with ActionSleep";
  game->speed_multiplier = 8.0f;  // as a bed's speed will
  Frames(20);
  EXPECT_TRUE(player->IsSleeping());
  Push(KeyCode::W, 5);
  EXPECT_FALSE(player->IsSleeping());
  EXPECT_FLOAT_EQ(game->speed_multiplier, 1.0f) << "waking restores the game's speed";

  // A timed action wakes the body too; so does a missing sleep target.
  player->Sleep(bed);
  // A null callback is allowed: the action runs its time and ends without calling anything.
  player->TriggerAction(0.2f, nullptr);
  Frames(1);
  EXPECT_FALSE(player->IsSleeping());
  Frames(20);
  // Sleep is accepted without a target and puts the speed at 1, but the next frame finds no target
  // and ends it.
  player->Sleep(nullptr);
  EXPECT_FLOAT_EQ(game->speed_multiplier, 1.0f);
  Frames(1);
  EXPECT_FALSE(player->IsSleeping());
}

}  // namespace
}  // namespace tw
