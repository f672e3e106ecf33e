// The player's key bindings: the defaults double no key, a key another action holds is swapped
// or refused (never doubled), pad buttons that steer menus or have no use are refused, "reset to
// defaults", and the preference file round trip, where each damaged, unknown or doubling entry
// falls back to its default with one log line.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include "engine/core/Runtime.h"
#include "engine/platform/Prefs.h"
#include "game/controls/Bindings.h"
#include "game/controls/PlayerControls.h"

namespace tw {
namespace {

using engine::KeyCode;
using engine::PadButton;
using Outcome = Bindings::Outcome;

int Index(const char* name) {
  const int i = Bindings::Find(name);
  EXPECT_GE(i, 0) << name;
  return i;
}

class BindingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    b.SaveChanges(false);
    b.ResetToDefaults();
  }
  void TearDown() override { b.ResetToDefaults(); }
  Bindings& b = Bindings::Get();
};

TEST_F(BindingsTest, TheDefaultsDoubleNoKeyOfActionsAskedAtTheSameMoment) {
  EXPECT_TRUE(b.IsDefault());
  EXPECT_EQ(b.Key("use"), KeyCode::Space);
  EXPECT_EQ(b.Pad("use"), PadButton::A);
  EXPECT_EQ(b.SlotKey(0), KeyCode::Digit1);
  EXPECT_EQ(b.SlotKey(9), KeyCode::Digit0);
  EXPECT_EQ(b.SlotKey(10), KeyCode::None);
  // Every action's own key, given again, changes nothing: nothing else holds it.
  for (int i = 0; i < static_cast<int>(Bindings::Actions().size()); ++i)
    EXPECT_EQ(b.SetKey(i, b.KeyAt(i)).outcome, Outcome::Unchanged) << Bindings::Actions()[i].name;
}

TEST_F(BindingsTest, AKeyAnotherActionHoldsIsSwappedOrRefused) {
  struct Case {
    const char* action;
    KeyCode key;
    Outcome outcome;
    const char* text;
  };
  // Applied in order: each row starts from the bindings the rows above left.
  const Case cases[] = {
      {"use", KeyCode::F, Outcome::Set, "Use is now F"},
      {"use", KeyCode::F, Outcome::Unchanged, "Use is already F"},
      {"attack", KeyCode::F, Outcome::Swapped, "Attack is now F; Use took Left Shift"},
      // Play and menus are never asked at once: use may share accept's Return.
      {"use", KeyCode::Return, Outcome::Set, "Use is now Return"},
      // Pause is asked at every moment: Return is both use's and accept's.
      {"pause", KeyCode::Return, Outcome::Refused, "Return is Use's key and cannot be swapped: Return is also Accept's"},
      // Jump would take Space... no one holds Space now, so it is simply set.
      {"jump", KeyCode::Space, Outcome::Set, "Jump is now Space"},
      // Console (always) takes Q from camera_left, which would get the console's ` (always, free).
      {"console", KeyCode::Q, Outcome::Swapped, "Console is now Q; Turn camera left took `"},
      {"walk_forward", KeyCode::None, Outcome::Refused, "That is no key"},
  };
  for (const Case& c : cases) {
    const Bindings::Result r = b.SetKey(Index(c.action), c.key);
    EXPECT_EQ(r.outcome, c.outcome) << c.action << " " << r.text;
    EXPECT_EQ(r.text, c.text);
  }
  EXPECT_EQ(b.Key("pause"), KeyCode::Escape) << "a refused swap changes nothing";
  EXPECT_EQ(b.Key("accept"), KeyCode::Return);
  EXPECT_EQ(b.Key("camera_left"), KeyCode::Grave);
  // Never doubled: no two actions of overlapping moments share a key.
  const auto& actions = Bindings::Actions();
  for (size_t i = 0; i < actions.size(); ++i)
    for (size_t j = i + 1; j < actions.size(); ++j) {
      const bool overlap = actions[i].moment == actions[j].moment || actions[i].moment == Bindings::Moment::Always ||
                           actions[j].moment == Bindings::Moment::Always;
      if (overlap)
        EXPECT_NE(b.KeyAt(static_cast<int>(i)), b.KeyAt(static_cast<int>(j))) << actions[i].name << " " << actions[j].name;
    }
  b.ResetToDefaults();
  EXPECT_TRUE(b.IsDefault());
}

TEST_F(BindingsTest, PadButtonsSwapAndTheMenuStickIsNotBound) {
  struct Case {
    const char* action;
    PadButton button;
    Outcome outcome;
  };
  const Case cases[] = {
      {"use", PadButton::X, Outcome::Swapped},      // attack takes a
      {"use", PadButton::B, Outcome::Set},          // cancel is a menu's: shared
      {"console", PadButton::Y, Outcome::Refused},  // no pad button for it
      {"jump", PadButton::DpadUp, Outcome::Refused},
      {"jump", PadButton::Guide, Outcome::Refused},
      {"pause", PadButton::LeftShoulder, Outcome::Set},
  };
  for (const Case& c : cases) EXPECT_EQ(b.SetPad(Index(c.action), c.button).outcome, c.outcome) << c.action;
  EXPECT_EQ(b.Pad("attack"), PadButton::A);
  EXPECT_EQ(b.Pad("use"), PadButton::B);
  EXPECT_EQ(b.Pad("jump"), PadButton::RightShoulder);
}

TEST_F(BindingsTest, PlayerZerosControlsTakeEveryChangeAtOnce) {
  engine::Runtime rt;
  auto& first = rt.CreateObject().AddComponent<PlayerControls>();
  auto& second = rt.CreateObject().AddComponent<PlayerControls>();
  second.player_id = 1;
  second.action_key = KeyCode::K;
  b.SetKey(Index("use"), KeyCode::F);
  b.SetKey(Index("accept"), KeyCode::KeypadEnter);
  b.SetKey(Index("walk_forward"), KeyCode::I);
  EXPECT_EQ(first.action_key, KeyCode::F);
  EXPECT_EQ(first.ui_select, KeyCode::KeypadEnter) << "accept is the slot select and the menu accept";
  EXPECT_EQ(first.menu_accept, KeyCode::KeypadEnter);
  EXPECT_EQ(first.walk_forward_key, KeyCode::I);
  EXPECT_EQ(second.action_key, KeyCode::K) << "another player keeps its designers' keys";
}

class BindingsPrefsTest : public BindingsTest {
 protected:
  void SetUp() override {
    BindingsTest::SetUp();
    file = std::filesystem::temp_directory_path() / ("tw_bindings_" + std::to_string(::getpid()) + ".json");
    std::filesystem::remove(file);
    sink = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64);
    spdlog::default_logger()->sinks().push_back(sink);
  }
  void TearDown() override {
    auto& sinks = spdlog::default_logger()->sinks();
    std::erase(sinks, sink);
    std::filesystem::remove(file);
    BindingsTest::TearDown();
  }
  std::vector<std::string> Logged() const { return sink->last_formatted(); }
  std::filesystem::path file;
  std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink;
};

TEST_F(BindingsPrefsTest, ChangesRoundTripThroughThePreferenceFile) {
  {
    engine::Prefs prefs(file);
    b.SetKey(Index("use"), KeyCode::F);
    b.SetPad(Index("jump"), PadButton::LeftShoulder);
    b.SetKey(Index("slot_3"), KeyCode::Z);
    b.Save(prefs);
    EXPECT_EQ(prefs.GetString("key.use"), "F");
    EXPECT_EQ(prefs.GetString("pad.jump"), "leftshoulder");
    EXPECT_FALSE(prefs.Has("key.attack")) << "defaults are not written, so a later default reaches them";
    b.SetKey(Index("use"), KeyCode::Space);
    b.Save(prefs);
    EXPECT_FALSE(prefs.Has("key.use")) << "back to its default, the entry goes";
    b.SetKey(Index("use"), KeyCode::F);
    b.Save(prefs);
  }
  b.ResetToDefaults();
  engine::Prefs again(file);
  b.Load(again);
  EXPECT_EQ(b.Key("use"), KeyCode::F);
  EXPECT_EQ(b.Pad("jump"), PadButton::LeftShoulder);
  EXPECT_EQ(b.SlotKey(2), KeyCode::Z);
  EXPECT_EQ(b.Changes(), "use F, pad jump leftshoulder, slot_3 Z");
  EXPECT_TRUE(Logged().empty()) << Logged().front();
}

TEST_F(BindingsPrefsTest, DamagedOrUnknownEntriesFallBackWithOneLineEach) {
  {
    engine::Prefs prefs(file);
    prefs.SetString("key.use", "Spcae");       // no key
    prefs.SetInt("key.jump", 5);               // not a name
    prefs.SetString("key.dance", "F");         // no such action
    prefs.SetString("pad.console", "a");       // the console has no pad button
    prefs.SetString("pad.attack", "dpup");     // steers menus
    prefs.SetString("key.attack", "Q");        // camera_left's: attack comes later in the table
    prefs.SetString("key.craft", "G");         // fine
    prefs.SetString("last_save_farming", "x");  // not a binding at all
  }
  engine::Prefs prefs(file);
  b.Load(prefs);
  EXPECT_EQ(b.Key("use"), KeyCode::Space);
  EXPECT_EQ(b.Key("jump"), KeyCode::LeftControl);
  EXPECT_EQ(b.Pad("attack"), PadButton::X);
  EXPECT_EQ(b.Key("attack"), KeyCode::LeftShift);
  EXPECT_EQ(b.Key("camera_left"), KeyCode::Q);
  EXPECT_EQ(b.Key("craft"), KeyCode::G);
  const std::vector<std::string> lines = Logged();
  ASSERT_EQ(lines.size(), 6u);
  const char* expected[] = {"\"key.use\" is no key; use keeps Space", "\"key.jump\" is no key; jump keeps LeftControl",
                            "\"key.dance\" binds nothing", "\"pad.console\" binds nothing",
                            "\"pad.attack\" is no pad button that can be bound; attack keeps x",
                            "\"key.attack\" doubles camera_left's Q; attack keeps LeftShift"};
  for (const char* text : expected) {
    int found = 0;
    for (const std::string& line : lines) found += line.find(text) != std::string::npos;
    EXPECT_EQ(found, 1) << text;
  }
}

}  // namespace
}  // namespace tw
