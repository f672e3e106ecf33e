// The HUD of the touch layout over a player: the attribute bars follow the attributes, the gold
// and the clock show the save data, the build-mode hint (worded for the mouse, a finger or the
// pad) and the Cancel button a finger ends build mode with, the damage overlay's spacing, and
// the progress bar's roll.
#include <gtest/gtest.h>

#include <utility>

#include "ItemPanelWorld.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UIText.h"
#include "game/content/AttributeData.h"
#include "game/controls/PlayerControls.h"
#include "game/core/PlayerCharacterData.h"
#include "game/core/PlayerData.h"
#include "game/core/RoundHalfEven.h"
#include "game/player/PlayerCharacterAttribute.h"
#include "game/player/PlayerCharacterCraft.h"
#include "game/ui/AttributeBar.h"
#include "game/ui/ProgressBar.h"
#include "game/ui/TimeClockUI.h"

namespace tw {
namespace {

struct HudTest : test::ItemPanelWorld {
  // Comes first in each test that uses the fixture, since the other helpers go through the player
  // it starts. Health gets a maximum of 150, so a bar that took 100 for granted would show.
  void StartWithAttributes() {
    for (AttributeType type : kShown) {
      AttributeData& a = Keep<AttributeData>();
      a.type = type;
      a.start_value = 80.0f;
      a.max_value = type == AttributeType::Health ? 150.0f : 100.0f;
      attributes.push_back(&a);
    }
    Start([this](PlayerCharacterInventory& i) { i.GetComponent<PlayerCharacterAttribute>()->attributes = attributes; });
  }
  PlayerCharacterAttribute& Attrs() const { return *inv->GetComponent<PlayerCharacterAttribute>(); }
  PlayerUI& Hud() const { return *PlayerUI::Get(0); }
  // Looks the bar up by name inside Status only. Each step is used unchecked, so the name must
  // exist in the layout.
  ProgressBar& Bar(const char* name) const { return *canvas->FindInChildren("Status")->FindInChildren(name)->GetComponent<ProgressBar>(); }
  std::string Text(const char* parent, const char* name) const {
    return canvas->FindInChildren(parent)->FindInChildren(name)->GetComponent<engine::UIText>()->text;
  }

  static constexpr AttributeType kShown[] = {AttributeType::Health, AttributeType::Hunger, AttributeType::Thirst,
                                             AttributeType::Energy, AttributeType::Happiness};
  std::vector<const AttributeData*> attributes;
};

TEST_F(HudTest, EachBarFollowsItsAttribute) {
  StartWithAttributes();
  const std::pair<const char*, AttributeType> bars[] = {{"Health", AttributeType::Health},
                                                        {"Hunger", AttributeType::Hunger},
                                                        {"Thirst", AttributeType::Thirst},
                                                        {"Energy", AttributeType::Energy},
                                                        {"Happiness", AttributeType::Happiness}};
  float value = 10.0f;
  // The five values are 17.4, 24.8, 32.2, 39.6 and 47. The loop below adds up the same steps
  // again, so it must run through the bars in the same order.
  for (const auto& [name, type] : bars) Attrs().SetAttribute(type, value += 7.4f);
  Frames(2);
  value = 10.0f;
  for (const auto& [name, type] : bars) {
    SCOPED_TRACE(name);
    const ProgressBar& bar = Bar(name);
    EXPECT_EQ(bar.GetComponent<AttributeBar>()->attribute, type);
    const int shown = RoundToInt(value += 7.4f);
    const float max = type == AttributeType::Health ? 150.0f : 100.0f;
    EXPECT_EQ(bar.max_value, static_cast<int>(max));
    EXPECT_EQ(bar.current_value, shown) << "at once, no roll";
    // The fill follows the rounded number and not the raw value: 17 / 150 = 0.1133 for health,
    // where 17.4 / 150 = 0.116 would miss the tolerance.
    EXPECT_NEAR(bar.bar_fill->fill_amount, static_cast<float>(shown) / max, 1e-4f);
    EXPECT_EQ(bar.bar_text->text, std::to_string(shown));
  }

  Attrs().SetAttribute(AttributeType::Hunger, 0.0f);
  Frames(1);
  EXPECT_EQ(Bar("Hunger").bar_fill->fill_amount, 0.0f);
}

TEST_F(HudTest, BarsRoundHalvesToTheEvenNumber) {
  StartWithAttributes();
  // 42.5 goes down to 42 and 43.5 up to 44. Rounding halves up would also give 44, so it is the 42
  // and the 0 that tell the two rules apart.
  Attrs().SetAttribute(AttributeType::Health, 42.5f);
  Attrs().SetAttribute(AttributeType::Hunger, 43.5f);
  Attrs().SetAttribute(AttributeType::Energy, 0.5f);
  Frames(1);
  EXPECT_EQ(Bar("Health").current_value, 42);
  EXPECT_EQ(Bar("Health").bar_text->text, "42");
  EXPECT_EQ(Bar("Hunger").current_value, 44);
  EXPECT_EQ(Bar("Energy").current_value, 0) << "half a point of energy shows as none";
}

TEST_F(HudTest, GoldAndClockShowTheSaveData) {
  StartWithAttributes();
  inv->GetCharacter()->Data()->gold = 1250;
  PlayerData::Get()->day = 3;
  PlayerData::Get()->day_time = 13.5f;
  Frames(1);
  EXPECT_EQ(canvas->FindInChildren("Status")->FindInChildren("Gold")->FindInChildren("Value")->GetComponent<engine::UIText>()->text,
            "1250");
  EXPECT_EQ(Text("Clock", "Day"), "DAY 3");
  EXPECT_EQ(Text("Clock", "Time"), "13:30");
  const engine::UIImage& dial = *canvas->FindInChildren("Clock")->GetComponent<TimeClockUI>()->clock_fill;
  // After noon the fill is what is left of the day over twelve hours: (24 - 13.5) / 12 = 0.875.
  EXPECT_FLOAT_EQ(dial.fill_amount, 0.875f);
  EXPECT_FALSE(dial.fill_clockwise) << "after noon the dial empties back";

  // A HUD whose player is not there shows no gold.
  Hud().player_id = 7;
  Frames(1);
  EXPECT_EQ(canvas->FindInChildren("Status")->FindInChildren("Gold")->FindInChildren("Value")->GetComponent<engine::UIText>()->text, "0");
}

TEST(TimeClockText, HoursMinutesAndTheDial) {
  // The dial fills as day_time / 12 up to noon and empties as (24 - day_time) / 12 after it. Noon
  // itself still counts as filling, with a full dial.
  struct Case {
    float day_time;
    const char* text;
    float fill;
    bool clockwise;
  };
  // Minutes are cut, not rounded: 0.02 h is 1.2 minutes and shows 0:01, and 23.99 h is 59.4
  // minutes past and shows 23:59. The 7:05 case has no exact float, yet must not drop to 7:04.
  const Case cases[] = {
      {0.02f, "0:01", 0.02f / 12.0f, true}, {7.0f + 5.0f / 60.0f, "7:05", (7.0f + 5.0f / 60.0f) / 12.0f, true},
      {12.0f, "12:00", 1.0f, true},         {13.5f, "13:30", 0.875f, false},
      {23.99f, "23:59", 0.01f / 12.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.day_time);
    EXPECT_EQ(TimeClockUI::TimeText(c.day_time), c.text);
    EXPECT_NEAR(TimeClockUI::DialFill(c.day_time), c.fill, 1e-5f);
    EXPECT_EQ(TimeClockUI::DialClockwise(c.day_time), c.clockwise);
  }
  EXPECT_EQ(TimeClockUI::DayText(12), "DAY 12");
}

TEST_F(HudTest, AnEmptyAttributeFlashesTheOverlayEveryThreeSecondsAndAHitAtOnce) {
  StartWithAttributes();
  UIPanel& fx = *Hud().damage_fx;
  int flashes = 0;
  // Counts openings, which the visible frames counted below cannot tell from one long flash.
  fx.onShow.Add([&] { ++flashes; });
  PlayerCharacterAttribute& attrs = Attrs();
  int shown_frames = 0;
  for (int i = 0; i < static_cast<int>(10.0f / kDt); ++i) {
    attrs.depleting = true;  // no game clock runs here to derive it
    Frames(1);
    if (fx.IsVisible()) ++shown_frames;
  }
  EXPECT_EQ(flashes, 4) << "at 0, 3, 6 and 9 seconds";
  // Four flashes of one second each; the last starts at 9 s and just fits into the ten. The
  // tolerance of 0.2 s is ten frames.
  EXPECT_NEAR(static_cast<float>(shown_frames) * kDt, 4.0f, 0.2f) << "each lasting a second";

  attrs.depleting = false;
  // Lets a flash still on screen run out, so that the hit below opens the overlay anew and is
  // counted.
  Seconds(1.5f);
  EXPECT_FALSE(fx.IsVisible());
  Hud().DoDamageFX();
  EXPECT_EQ(flashes, 5) << "a hit does not wait for the spacing";
  // The hit also restarts the spacing: the timer is sent back to about minus three seconds.
  EXPECT_LT(Hud().damage_fx_timer, -2.9f);
}

TEST_F(HudTest, BuildModeShowsTheHint) {
  StartWithAttributes();
  engine::Object& hint = *canvas->FindInChildren("BuildModeHint");
  Frames(1);
  EXPECT_FALSE(hint.IsActiveSelf());
  EXPECT_FALSE(Hud().IsBuildMode());
  PlayerCharacterCraft& craft = *inv->GetComponent<PlayerCharacterCraft>();
  craft.CraftConstructionBuildMode(&Construct("post"), false);
  Frames(1);
  EXPECT_TRUE(hint.IsActiveSelf());
  EXPECT_TRUE(PlayerUI::GetFirst()->IsBuildMode()) << "the controls ask the first player's HUD";

  // The hint is worded for the device last used, whatever the layout says; only a finger, which
  // has no right click or cancel button, gets the Cancel button.
  const std::string& text = hint.GetComponent<engine::UIText>()->text;
  engine::Object& cancel = *canvas->FindInChildren("BuildCancel");
  input.MovePointer({300.0f, 300.0f});
  Frames(1);
  EXPECT_EQ(text, "Click the ground to build there, right click to cancel") << "the mouse";
  EXPECT_FALSE(cancel.IsActiveSelf());
  input.SetTouch(0, engine::TouchPhase::Began, {400.0f, 300.0f});
  Frames(1);
  input.SetTouch(0, engine::TouchPhase::Ended, {400.0f, 300.0f});
  Frames(2);
  EXPECT_EQ(text, "Tap the ground to build there, tap Cancel to stop") << "a finger, also once it is lifted";
  EXPECT_TRUE(cancel.IsActiveSelf());
  // The controls are added only now, so the checks above run without them and show that the mouse
  // and touch wording does not need them.
  PlayerControls& controls = rt.CreateObject("Controls").AddComponent<PlayerControls>();
  controls.gamepad_controls = true;
  Frames(1);
  EXPECT_EQ(text, "Press pad a to build here, pad b to cancel") << "the pad, with its own buttons";
  // Clearing the flag is not enough, since the finger was used after the mouse. The pointer has to
  // move again for the mouse to be the device last used.
  controls.gamepad_controls = false;
  input.MovePointer({320.0f, 300.0f});
  Frames(1);
  EXPECT_EQ(text, "Click the ground to build there, right click to cancel") << "the mouse again";
  EXPECT_FALSE(cancel.IsActiveSelf());
  craft.CancelBuilding();
  Frames(1);
  EXPECT_FALSE(hint.IsActiveSelf());
}

// A finger taps Cancel: build mode ends, the preview goes, and the tap places nothing.
TEST_F(HudTest, AFingerCancelsBuildModeWithTheButton) {
  StartWithAttributes();
  PlayerCharacterCraft& craft = *inv->GetComponent<PlayerCharacterCraft>();
  craft.CraftConstructionBuildMode(&Construct("post"), false);
  const glm::vec2 far{100.0f, 600.0f};
  // The first tap, away from the button, only makes the finger the device last used, which brings
  // up Cancel. Build mode has to outlast it, as the second ASSERT below checks.
  input.SetTouch(0, engine::TouchPhase::Began, far);
  Frames(1);
  input.SetTouch(0, engine::TouchPhase::Ended, far);
  Frames(2);
  engine::Object& cancel = *canvas->FindInChildren("BuildCancel");
  ASSERT_TRUE(cancel.IsActiveInHierarchy());
  ASSERT_TRUE(craft.IsBuildMode());
  // Measured only now that the button is shown, so that the tap falls on where it really stands.
  const glm::vec2 at = cancel.GetComponent<engine::UIRect>()->GetScreenRect().Center();
  input.SetTouch(0, engine::TouchPhase::Began, at);
  Frames(1);
  input.SetTouch(0, engine::TouchPhase::Ended, at);
  Frames(2);
  EXPECT_FALSE(craft.IsBuildMode());
  EXPECT_FALSE(cancel.IsActiveSelf());
  EXPECT_FALSE(canvas->FindInChildren("BuildModeHint")->IsActiveSelf());
}

TEST_F(HudTest, ANoticeShowsForAFewSecondsAndTheNextReplacesIt) {
  StartWithAttributes();
  engine::Object& line = *canvas->FindInChildren("Notice");
  Frames(1);
  EXPECT_FALSE(line.IsActiveSelf()) << "nothing to say yet";
  PlayerUI::Notice(0, "Cannot sow here: needs tilled soil");
  // The line is on right after the call, without a frame.
  EXPECT_TRUE(line.IsActiveSelf());
  EXPECT_EQ(Text("Gameplay", "Notice"), "Cannot sow here: needs tilled soil");
  Frames(150);  // 3 s
  // The second notice comes at 3 s, when the first has one second left. Had the time not started
  // again, the line would be gone at 4 s, well before the check at 6 s.
  Hud().ShowNotice("Cannot hoe here: something is in the way");
  Frames(150);  // 3 s more: the second one stays its own 4 s
  EXPECT_TRUE(line.IsActiveSelf());
  EXPECT_EQ(Hud().GetNotice(), "Cannot hoe here: something is in the way");
  // Sixty frames are 1.2 s, which takes the second notice to 4.2 s, just past its end.
  Frames(60);
  EXPECT_FALSE(line.IsActiveSelf());
  EXPECT_EQ(Hud().GetNotice(), "");
  PlayerUI::Notice(7, "nobody's");  // a player without a HUD: only the log hears it
  EXPECT_EQ(Hud().GetNotice(), "");
}

TEST(ProgressBarTest, RollsInTwoSecondsAndSetsAtOnce) {
  engine::Runtime rt;
  ProgressBar& bar = rt.CreateObject("Bar").AddComponent<ProgressBar>();
  rt.Frame(0.02f);
  bar.SetValueRoll(100);
  // Fifty frames of 0.02 s are one second, half of the roll, so 50 of 100 is shown.
  for (int i = 0; i < 50; ++i) rt.Frame(0.02f);
  EXPECT_EQ(bar.current_value, 50);
  EXPECT_NEAR(bar.GetFill(), 0.5f, 0.01f);
  for (int i = 0; i < 50; ++i) rt.Frame(0.02f);
  EXPECT_EQ(bar.current_value, 100);
  // One frame more, because the added steps of 0.02 may end a hair short of two seconds.
  rt.Frame(0.02f);
  EXPECT_EQ(bar.GetFill(), 1.0f) << "a finished roll fills the bar exactly";

  // Halfway through a roll from 0 the value is exactly half the target: 2.5 shows 2, 1.5 shows 2.
  for (const auto& [target, halfway] : {std::pair{5, 2}, std::pair{3, 2}, std::pair{1, 0}, std::pair{-5, -2}}) {
    SCOPED_TRACE(target);
    // Sets the value at once, so each roll starts from 0 and not from where the one before it
    // stopped.
    bar.SetValue(0);
    bar.SetValueRoll(target);
    // 0.125 is an exact binary fraction, so eight steps add up to exactly one second and the value
    // lands on the half itself. Steps of 0.02 could fall to either side and hide the rounding
    // rule.
    for (int i = 0; i < 8; ++i) rt.Frame(0.125f);  // exactly one second
    EXPECT_EQ(bar.current_value, halfway);
  }

  bar.SetValue(30);
  EXPECT_EQ(bar.current_value, 30);
  EXPECT_FLOAT_EQ(bar.GetFill(), 0.3f);
  // An attribute whose maximum is its minimum fills nothing rather than dividing by zero.
  bar.SetMax(0);
  EXPECT_EQ(bar.GetFill(), 0.0f);
}

}  // namespace
}  // namespace tw
