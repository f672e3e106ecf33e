/*
 * Checks how the player controls turn keys and gamepad hooks into one record per frame, and how
 * the static registry finds controls by id. The fixture tests change key or hook state, run a
 * frame, then read the getters, since the record is rebuilt by the frame. Presses and navigation
 * pulses last one frame, while movement and camera turn last as long as the key is held. The last
 * two tests build their own runtime, one to follow the registry through creation and destruction,
 * the other to read key bindings from JSON.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ControlsFixture.h"
#include "engine/assets/Field.h"

using namespace tw;
using tw::engine::KeyCode;

namespace {

using Fixture = test::ControlsFixture;

// The ten presses, in the order the record lists them.
std::vector<bool> Presses(const PlayerControls& c) {
  // The order must match the columns of the case table below, because the vectors are compared
  // whole.
  return {c.IsPressAction(), c.IsPressAttack(),     c.IsPressJump(),      c.IsPressCraft(), c.IsPressMenuAccept(),
          c.IsPressMenuCancel(), c.IsPressPause(), c.IsPressUISelect(), c.IsPressUIUse(), c.IsPressUICancel()};
}

TEST_F(Fixture, DefaultKeysSetTheirPressesForOneFrame) {
  struct Case {
    KeyCode key;
    std::vector<bool> presses;  // action attack jump craft accept cancel pause select use ui_cancel
  };
  // Return and Backspace each set two presses, one for the menu and one for the UI; the last two
  // keys are bound to no press and must leave all ten clear.
  const Case cases[] = {
      {KeyCode::Space, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},     {KeyCode::LeftShift, {0, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
      {KeyCode::LeftControl, {0, 0, 1, 0, 0, 0, 0, 0, 0, 0}}, {KeyCode::C, {0, 0, 0, 1, 0, 0, 0, 0, 0, 0}},
      {KeyCode::Return, {0, 0, 0, 0, 1, 0, 0, 1, 0, 0}},    {KeyCode::Backspace, {0, 0, 0, 0, 0, 1, 0, 0, 0, 1}},
      {KeyCode::Escape, {0, 0, 0, 0, 0, 0, 1, 0, 0, 0}},    {KeyCode::RightShift, {0, 0, 0, 0, 0, 0, 0, 0, 1, 0}},
      {KeyCode::RightControl, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}, {KeyCode::F, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  const std::vector<bool> none(10, false);
  for (const auto& c : cases) {
    SCOPED_TRACE(engine::KeyName(c.key));
    input.PressKey(c.key);
    Frame();
    EXPECT_EQ(Presses(*controls), c.presses);
    // The key is still down in this second frame, so a press that followed the held state would
    // fail here.
    Frame();
    EXPECT_EQ(Presses(*controls), none) << "held is no new press";
    input.ReleaseKey(c.key);
    Frame();
    EXPECT_EQ(Presses(*controls), none);
  }
}

TEST_F(Fixture, RebindingMovesThePress) {
  controls->action_key = KeyCode::F;
  controls->menu_accept = KeyCode::KeypadEnter;
  Tap(KeyCode::Space);
  EXPECT_FALSE(controls->IsPressAction());
  Tap(KeyCode::F);
  EXPECT_TRUE(controls->IsPressAction());
  Tap(KeyCode::Return);
  EXPECT_FALSE(controls->IsPressMenuAccept());
  // Return still selects, because menu accept and UI select are separate bindings that merely
  // share a default key.
  EXPECT_TRUE(controls->IsPressUISelect());
}

TEST_F(Fixture, MovementFromWasd) {
  struct Case {
    std::vector<KeyCode> held;
    glm::vec3 move;
    bool moving;
  };
  // One over the square root of two: a diagonal is scaled back to length 1, so it is no faster
  // than a straight walk.
  const float d = 0.70710678f;
  // Opposite keys cancel before the length is fixed, so W, S and D together give a full (1, 0, 0).
  // The up arrow alone moves nothing.
  const Case cases[] = {
      {{KeyCode::W}, {0, 0, 1}, true},
      {{KeyCode::W, KeyCode::D}, {d, 0, d}, true},
      {{KeyCode::S, KeyCode::A}, {-d, 0, -d}, true},
      {{KeyCode::A, KeyCode::D}, {0, 0, 0}, false},
      {{KeyCode::W, KeyCode::S, KeyCode::D}, {1, 0, 0}, true},
      {{KeyCode::UpArrow}, {0, 0, 0}, false},
  };
  for (const auto& c : cases) {
    for (auto k : c.held) input.PressKey(k);
    Frame();
    Frame();  // held, not only pressed
    glm::vec3 m = controls->GetMove();
    EXPECT_NEAR(m.x, c.move.x, 1e-5f);
    EXPECT_EQ(m.y, 0.0f);
    EXPECT_NEAR(m.z, c.move.z, 1e-5f);
    EXPECT_EQ(controls->IsMoving(), c.moving);
    for (auto k : c.held) input.ReleaseKey(k);
    Frame();
    EXPECT_EQ(controls->GetMove(), glm::vec3(0.0f));
  }
}

TEST_F(Fixture, CameraTurnsOnePerFrameWhileHeld) {
  Hold({KeyCode::Q});
  Frame();
  EXPECT_EQ(controls->GetRotateCam(), -1.0f);
  Frame();
  EXPECT_EQ(controls->GetRotateCam(), -1.0f);
  // Q is still down, so -1 and +1 add up to 0 rather than the later key winning.
  Hold({KeyCode::E});
  Frame();
  EXPECT_EQ(controls->GetRotateCam(), 0.0f);
  Release({KeyCode::Q});
  Frame();
  EXPECT_EQ(controls->GetRotateCam(), 1.0f);
  Release({KeyCode::E});
  Frame();
  EXPECT_EQ(controls->GetRotateCam(), 0.0f);
}

TEST_F(Fixture, HeldArrowPulsesNavigationOnceUntilReleased) {
  Hold({KeyCode::RightArrow});
  std::vector<glm::vec2> ui, menu;
  std::vector<bool> right;
  // Each frame is recorded with the arrow down throughout, so the pulse must show in the first
  // entry alone.
  for (int f = 0; f < 4; ++f) {
    Frame();
    ui.push_back(controls->GetUIMove());
    menu.push_back(controls->GetMenuMove());
    right.push_back(controls->IsUIPressRight());
  }
  const glm::vec2 z(0.0f), r(1, 0);
  EXPECT_EQ(ui, (std::vector<glm::vec2>{r, z, z, z}));
  EXPECT_EQ(menu, (std::vector<glm::vec2>{r, z, z, z}));
  EXPECT_EQ(right, (std::vector<bool>{true, false, false, false}));
  EXPECT_FALSE(controls->IsMenuPressRight());
  Release({KeyCode::RightArrow});
  // The latch lets go only in a frame that sees no direction held; without this frame the second
  // push would raise no pulse.
  Frame();
  EXPECT_FALSE(controls->ui_moved);
  Hold({KeyCode::RightArrow});
  Frame();
  EXPECT_TRUE(controls->IsUIPressRight()) << "a new push after a release pulses again";
  EXPECT_TRUE(controls->IsMenuPressRight());
  EXPECT_TRUE(controls->IsUIPressAny());
}

TEST_F(Fixture, MenuLatchSpansLettersAndArrows) {
  Hold({KeyCode::W});
  Frame();
  EXPECT_TRUE(controls->IsMenuPressUp());
  EXPECT_FALSE(controls->IsUIPressAny()) << "letters do not move between slots";
  Hold({KeyCode::UpArrow});
  Frame();
  EXPECT_EQ(controls->GetMenuMove(), glm::vec2(0.0f)) << "R + K stayed pushed: no second menu pulse";
  EXPECT_TRUE(controls->IsUIPressUp()) << "the slot latch sees the arrows alone";
  // Both changes fall into the same frame, so the menu direction flips from up to down without
  // passing through zero.
  Release({KeyCode::W, KeyCode::UpArrow});
  Hold({KeyCode::S});
  Frame();
  EXPECT_EQ(controls->GetMenuMove(), glm::vec2(0.0f)) << "up straight to down never let the latch go";
  Release({KeyCode::S});
  // This frame with nothing held frees the menu latch, which is why the same key now pulses.
  Frame();
  Hold({KeyCode::S});
  Frame();
  EXPECT_TRUE(controls->IsMenuPressDown());
  EXPECT_FALSE(controls->IsMenuPressUp());
}

TEST_F(Fixture, ArrowsLookOnlyInGamepadMode) {
  Hold({KeyCode::RightArrow, KeyCode::UpArrow});
  Frame();
  EXPECT_EQ(controls->GetFreelook(), glm::vec2(0.0f));
  controls->gamepad_controls = true;
  Frame();
  // Right and up add to (1, 1), which is cut to length 1, about 0.7071 on each axis.
  EXPECT_NEAR(controls->GetFreelook().x, 0.70710678f, 1e-5f);
  EXPECT_NEAR(controls->GetFreelook().y, 0.70710678f, 1e-5f);
  EXPECT_TRUE(controls->IsGamePad());
  EXPECT_TRUE(PlayerControls::IsAnyGamePad());
}

// Hooks that count how often they are asked.
struct FakePad {
  glm::vec2 move{0.0f}, look{0.0f}, menu{0.0f}, dpad{0.0f}, camera{0.0f};
  bool action = false, accept = false, cancel = false;
  int action_asked = 0, accept_asked = 0;

  // The hooks capture this pad's address, so it must stay in place and outlive every frame run
  // while they are linked.
  void LinkTo(PlayerControls& c) {
    c.gamepad_move = [this] { return move; };
    c.gamepad_freelook = [this] { return look; };
    c.gamepad_menu = [this] { return menu; };
    c.gamepad_dpad = [this] { return dpad; };
    c.gamepad_camera = [this] { return camera; };
    // The comma counts the call first and then returns the button's state.
    c.gamepad_action = [this] { return ++action_asked, action; };
    c.gamepad_accept = [this] { return ++accept_asked, accept; };
    c.gamepad_cancel = [this] { return cancel; };
    c.gamepad_attack = c.gamepad_jump = c.gamepad_craft = c.gamepad_use = c.gamepad_pause = [] { return false; };
    // Both flags are needed: with either one off, the stick adds nothing to the movement.
    c.gamepad_linked = true;
    c.gamepad_controls = true;
  }
};

TEST_F(Fixture, GamepadHooksAddToTheKeyboard) {
  FakePad pad;
  pad.LinkTo(*controls);
  pad.move = {0.6f, 0.0f};
  // Only x turns the camera: 0.5 adds to the -1 of Q for -0.5, and the large y would show up at
  // once if it were used.
  pad.camera = {0.5f, 9.0f};
  pad.dpad = {0, 1};
  pad.menu = {-1, 0};
  Hold({KeyCode::W, KeyCode::Q});
  Frame();
  glm::vec3 m = controls->GetMove();
  // W gives (0, 1) and the stick (0.6, 0); the sum (0.6, 1) has length sqrt(1.36), about 1.166, so
  // the result is about (0.514, 0.857).
  EXPECT_NEAR(m.x, 0.6f / std::sqrt(1.36f), 1e-5f) << "keys plus stick, clamped to length 1";
  EXPECT_NEAR(m.z, 1.0f / std::sqrt(1.36f), 1e-5f);
  EXPECT_FLOAT_EQ(controls->GetRotateCam(), -0.5f);
  EXPECT_EQ(controls->GetUIMove(), glm::vec2(0, 1));
  EXPECT_EQ(controls->GetMenuMove(), glm::vec2(-1, 2)) << "key pulse (0,1), then menu and d-pad hooks";
  Frame();
  EXPECT_EQ(controls->GetUIMove(), glm::vec2(0, 1)) << "hook additions are not latched";
  // W is still held but its pulse is spent, so only the two hooks remain: (-1, 0) plus (0, 1).
  EXPECT_EQ(controls->GetMenuMove(), glm::vec2(-1, 1));

  pad.look = {0.3f, 0.4f};
  Release({KeyCode::W, KeyCode::Q});
  Frame();
  EXPECT_NEAR(controls->GetFreelook().x, 0.3f, 1e-6f) << "a half-pushed stick keeps its length";
  EXPECT_NEAR(controls->GetFreelook().y, 0.4f, 1e-6f);
}

TEST_F(Fixture, AKeyboardPressStandsAndItsHookIsNotAsked) {
  FakePad pad;
  pad.LinkTo(*controls);
  Tap(KeyCode::Space);
  EXPECT_TRUE(controls->IsPressAction());
  EXPECT_EQ(pad.action_asked, 0);
  Frame();
  // With no new key press this frame, the hook is asked, and just once.
  EXPECT_EQ(pad.action_asked, 1);

  pad.accept = true;
  // Earlier frames have already asked this hook, so the count restarts to cover exactly one frame.
  pad.accept_asked = 0;
  Frame();
  EXPECT_TRUE(controls->IsPressMenuAccept());
  EXPECT_TRUE(controls->IsPressUISelect());
  EXPECT_EQ(pad.accept_asked, 2) << "accept feeds both presses";
  pad.accept = false;
  pad.cancel = true;
  Frame();
  EXPECT_TRUE(controls->IsPressMenuCancel());
  EXPECT_TRUE(controls->IsPressUICancel());

  pad.accept_asked = 0;
  Tap(KeyCode::Return);  // sets accept and select from the keyboard
  EXPECT_EQ(pad.accept_asked, 0);
}

TEST_F(Fixture, HooksAreAskedOnlyWhenLinkedAndInGamepadMode) {
  FakePad pad;
  pad.LinkTo(*controls);
  pad.move = {1, 0};
  // The stick stays at (1, 0) through the whole test, so a hook that was asked by mistake would
  // show as movement.
  controls->gamepad_controls = false;
  Frame();
  EXPECT_EQ(controls->GetMove(), glm::vec3(0.0f));
  EXPECT_EQ(pad.action_asked, 0);
  controls->gamepad_controls = true;
  controls->gamepad_linked = false;
  Frame();
  EXPECT_EQ(controls->GetMove(), glm::vec3(0.0f));
  // Linked with a hook missing: it adds nothing instead of stopping the frame.
  controls->gamepad_linked = true;
  controls->gamepad_freelook = nullptr;
  controls->gamepad_pause = nullptr;
  Frame();
  EXPECT_EQ(controls->GetMove(), glm::vec3(1, 0, 0));
  EXPECT_FALSE(controls->IsPressPause());
}

TEST_F(Fixture, DeactivatedControlsKeepNoStalePresses) {
  input.PressKey(KeyCode::Space);
  input.PressKey(KeyCode::W);
  Frame();
  ASSERT_TRUE(controls->IsPressAction());
  // No frame runs after this and both keys are still down, so switching off must itself clear the
  // record.
  controls->object().SetActive(false);
  EXPECT_FALSE(controls->IsPressAction());
  EXPECT_EQ(controls->GetMove(), glm::vec3(0.0f));
}

// The registry is static and outlives a runtime, hence the inner scope: the checks after it run
// once the runtime is gone.
TEST(PlayerControlsRegistry, FirstIsTheLowestIdCreatedAndReadsAbsentOnceDestroyed) {
  {
    engine::Runtime rt;
    // The returned pointers belong to the runtime and are good only until their object is
    // destroyed.
    auto add = [&](int id) {
      auto& o = rt.CreateObject("P" + std::to_string(id));
      auto& c = o.AddComponent<PlayerControls>();
      c.player_id = id;  // before OnCreate, as a template sets it: hence the batches below
      return &c;
    };
    PlayerControls *one, *zero, *two, *zero_again;
    {
      engine::Runtime::CreationBatch batch(rt);
      one = add(1);
      zero = add(0);
      two = add(2);
      zero_again = add(0);
    }
    // The list keeps creation order, not id order, and accepts the same id twice.
    EXPECT_EQ(PlayerControls::GetAll(), (std::vector<PlayerControls*>{one, zero, two, zero_again}));
    // Id 0 was created second and still comes first; of the two with that id, the earlier one
    // holds the place.
    EXPECT_EQ(PlayerControls::GetFirst(), zero);
    EXPECT_EQ(PlayerControls::Get(0), zero) << "the first listed with that id";
    EXPECT_EQ(PlayerControls::Get(2), two);
    EXPECT_EQ(PlayerControls::Get(5), nullptr);
    EXPECT_EQ(PlayerControls::Get(-1), nullptr);
    EXPECT_FALSE(PlayerControls::IsAnyGamePad());
    two->gamepad_controls = true;
    EXPECT_TRUE(PlayerControls::IsAnyGamePad());

    rt.Destroy(zero->object());
    // A frame runs after the Destroy before the registry is read again.
    rt.Frame(0.02f);
    EXPECT_EQ(PlayerControls::GetAll(), (std::vector<PlayerControls*>{one, two, zero_again}));
    // Three controls are still listed here, so callers must expect null from GetFirst even when
    // GetAll is not empty.
    EXPECT_EQ(PlayerControls::GetFirst(), nullptr) << "weak: absent once destroyed, not handed on";
    EXPECT_EQ(PlayerControls::Get(0), zero_again);
    {
      engine::Runtime::CreationBatch batch(rt);
      add(3);
    }
    EXPECT_NE(PlayerControls::GetFirst(), nullptr);
    // Ids 0, 1 and 2 are still listed, yet 3 takes the empty place: the lowest id wins only
    // against a first that is present.
    EXPECT_EQ(PlayerControls::GetFirst()->player_id, 3) << "an absent first is taken by the next created";
  }
  EXPECT_TRUE(PlayerControls::GetAll().empty()) << "the registry ends with the runtime";
  EXPECT_EQ(PlayerControls::GetFirst(), nullptr);
}

TEST(PlayerControlsFields, TemplatesBindKeysByName) {
  const engine::ComponentType* type = engine::ComponentRegistry::Find("PlayerControls");
  ASSERT_NE(type, nullptr);
  engine::Runtime rt;
  auto& c = rt.CreateObject().AddComponent<PlayerControls>();
  std::vector<engine::DataError> errors;
  engine::ReadContext ctx;
  // The file name becomes the prefix of each message, and errors are gathered in the vector
  // instead of ending the read.
  ctx.file = "player.json";
  ctx.errors = &errors;
  // One key name is unknown on purpose; the other four fields must still be read.
  engine::ReadFields(engine::Json::parse(R"({"player_id": 1, "action_key": "F", "menu_pause": "P",
                                             "attack_key": "Left Alt", "jump_key": "Hyper"})"),
                     type->self(&c), type->fields, ctx);
  // An assert, because the next line indexes the first error.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].ToString(), "player.json: /jump_key: unknown key name \"Hyper\"");
  EXPECT_EQ(c.player_id, 1);
  EXPECT_EQ(c.action_key, KeyCode::F);
  EXPECT_EQ(c.menu_pause, KeyCode::P);
  EXPECT_EQ(c.attack_key, KeyCode::LeftAlt);
  // The rejected name leaves the default key in place.
  EXPECT_EQ(c.jump_key, KeyCode::LeftControl);
  EXPECT_EQ(c.ui_use, KeyCode::RightShift) << "fields left out keep their defaults";
  std::vector<std::string> names;
  for (const auto& f : type->fields) names.push_back(f->name);
  // Names and order are compared exactly, so adding, renaming or moving a field means updating
  // this list. The gamepad flags and hooks are not in it, so templates cannot set them through
  // these fields.
  EXPECT_EQ(names, (std::vector<std::string>{"player_id", "walk_forward_key", "walk_back_key", "walk_left_key",
                                             "walk_right_key", "look_up_key", "look_down_key", "look_left_key",
                                             "look_right_key", "action_key", "attack_key", "jump_key", "cam_rotate_left",
                                             "cam_rotate_right", "craft_key", "ui_select", "ui_use", "ui_cancel",
                                             "menu_accept", "menu_cancel", "menu_pause"}));
}

}  // namespace
