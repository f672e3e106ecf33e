/*
 * Plays a recorded input script into a headless world and compares the state of the controls with
 * one expected line of text per frame. The fixture loads the script and hands its player to the
 * input as a feed, so running a frame is all it takes to advance the recording. Row() then
 * condenses the controls into a string, which is matched against a table indexed by frame number.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ControlsFixture.h"
#include "engine/input/ReplayPlayer.h"
#include "game/controls/PlayerControlsGamepad.h"
#include "BuildPaths.h"

using namespace tw;

namespace {

// tests/replays/walk.jsonl played into a headless world, frame by frame.
class ReplayControls : public test::ControlsFixture {
 protected:
  // Load errors become non-fatal failures, each printed with its own text; a fatal ASSERT cannot
  // be used in a constructor.
  ReplayControls() {
    controls->object().AddComponent<PlayerControlsGamepad>();
    std::vector<engine::ReplayError> errors;
    auto script = engine::ReplayScript::Load(std::string(TW_SOURCE_DIR) + "/tests/replays/walk.jsonl", errors);
    for (const auto& e : errors) ADD_FAILURE() << e.ToString();
    player = std::make_shared<engine::ReplayPlayer>(std::move(script));
    input.AddFeed(player);
  }
  // Shared with the input; kept here so that the test can ask at the end whether the script has
  // run out.
  std::shared_ptr<engine::ReplayPlayer> player;
};

// What the record shows on one frame, in short.
std::string Row(const PlayerControls& c) {
  // Prints whole hundredths: 0.7071 becomes 71, and a tiny negative value becomes 0, never -0,
  // because the rounding ends in an integer.
  auto r = [](float v) { return std::to_string(static_cast<int>(std::lround(v * 100))); };
  std::string s = "move " + r(c.move.x) + "," + r(c.move.z);
  // Idle parts are left out, so a row without "menu" or "action" also asserts that none was
  // reported on that frame.
  if (c.menu_move != glm::vec2(0.0f)) s += " menu " + r(c.menu_move.x) + "," + r(c.menu_move.y);
  if (c.ui_move != glm::vec2(0.0f)) s += " ui " + r(c.ui_move.x) + "," + r(c.ui_move.y);
  if (c.press_action) s += " action";
  if (c.press_accept) s += " accept";
  if (c.press_ui_select) s += " select";
  if (c.gamepad_controls) s += " pad";
  return s;
}

TEST_F(ReplayControls, TheWalkReplayDrivesTheControls) {
  const std::vector<std::string> expected = {
      "move 0,0",                         // 0
      "move 0,100 menu 0,100",            // 1: W
      "move 0,100",                       // 2: held, no new pulse
      "move 71,71",                       // 3: W and D
      "move 71,71",                       // 4
      "move 0,0",                         // 5: released
      "move 0,0 action",                  // 6: Space
      "move 0,0",                         // 7: held
      "move 0,0",                         // 8
      "move 0,0",                         // 9
      "move 0,0 menu 100,0 ui 100,0",     // 10: Right
      "move 0,0",                         // 11
      "move 0,0",                         // 12
      "move 0,0",                         // 13
      "move 0,0",                         // 14
      "move 0,0 accept select",           // 15: Return tapped within the frame
      "move 0,0",                         // 16: pointer and a click
      "move 0,0",                         // 17
      "move 75,0 menu 100,0 pad",         // 18: left stick, gamepad mode
      "move 75,0 pad",                    // 19
      "move 75,0 action accept select pad",  // 20: pad a
      "move 75,0 pad",                    // 21
      "move 0,0 pad",                     // 22: stick back
      "move 0,0",                         // 23: the mouse takes over
      "move 0,0",                         // 24
  };
  for (size_t f = 0; f < expected.size(); ++f) {
    Frame();
    // Fatal, because once the frame counter is off, every later row would be compared with the
    // wrong frame.
    ASSERT_EQ(input.Frame(), static_cast<int64_t>(f));
    EXPECT_EQ(Row(*controls), expected[f]) << "frame " << f;
  }
  // Fails if the script holds more than the table covers.
  EXPECT_TRUE(player->Finished());
}

}  // namespace
