// The managers template every playable scene holds, built from the bundled data, running a
// whole game day headless: the clock follows its formula frame by frame, rolls over at
// midnight, ends the day past the designers' end hour and the scene starts again next morning.
#include <gtest/gtest.h>

#include "engine/assets/Instantiate.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/Runtime.h"
#include "game/content/ContentLibrary.h"
#include "game/content/GameData.h"
#include "game/content/TheData.h"
#include "game/core/PlayerData.h"
#include "game/core/TheGame.h"

namespace tw {
namespace {

constexpr const char* kManagers = "managers/GameManagers";

TEST(BundledManagers, RunADayFromMorningToTheNextMorning) {
  // Drops player data left by an earlier test in the same process, since the run has to begin as a
  // new game.
  PlayerData::Unload();
  engine::Runtime rt;
  auto& templates = rt.AddService<engine::TemplateLibrary>();
  ContentLibrary::Attach(templates);
  int loads = 0;
  rt.SetSceneLoader(
      [&](engine::Runtime&, const std::string&) {
        ++loads;
        const engine::ObjectTemplate* managers = templates.Find(kManagers);
        return managers && engine::Instantiate(*managers);
      },
      [](const std::string& name) { return name == "Farm"; });
  ASSERT_TRUE(rt.LoadSceneNow("Farm"));
  ASSERT_NE(TheData::Get(), nullptr);
  ASSERT_NE(TheData::Get()->data, nullptr) << "the template names the shipped settings";
  ASSERT_NE(TheGame::Get(), nullptr);

  const GameData& settings = *GameData::Get();
  // The checks below rely on this order: the clock climbs from the start hour to midnight, wraps
  // to 0 and only then reaches the end hour.
  ASSERT_GT(settings.start_day_time, settings.end_day_time + 0.5f) << "the shipped day ends after midnight";
  PlayerData& pd = *PlayerData::Get();
  EXPECT_TRUE(pd.IsNewGame());

  const float dt = 10.0f;
  // Game hours per frame: a multiplier of 360 would give 360 / 3600 * 10 = 1 hour. The comparison
  // in the loop is exact, so regrouping the factors could change the rounding and fail it.
  const float step = settings.game_time_mult / 3600.0f * dt;
  int days_seen = 0;
  // Negative means the skip has not happened yet; the loop runs until the callback stores the
  // hours.
  float skipped = -1.0f;
  TheGame::Get()->onSkipTime.Add([&](float hours) { skipped = hours; });
  rt.Frame(dt);
  // The frame limit turns a day that never ends into a failure instead of a hang.
  for (int frame = 0; frame < 10000 && skipped < 0.0f; ++frame) {
    const float before = pd.day_time;
    const int day = pd.day;
    rt.Frame(dt);
    // The skip has already set the clock to the next morning, so the per-frame formula no longer
    // applies.
    if (skipped >= 0.0f) break;
    if (pd.day == day) {
      ASSERT_EQ(pd.day_time, before + step) << "frame " << frame;
    } else {
      ++days_seen;
      // Midnight sets the clock to exactly 0; the part of the step beyond it is not carried over.
      ASSERT_EQ(pd.day_time, 0.0f);
    }
    if (TheGame::Get()->scene_transition) ASSERT_GT(pd.day_time, settings.end_day_time);
    else ASSERT_FALSE(pd.day_time > settings.end_day_time && pd.day_time < settings.start_day_time);
  }
  ASSERT_GE(skipped, 0.0f) << "the day never ended";
  EXPECT_EQ(days_seen, 1) << "midnight passed once";
  // The clock is already past the end hour when the skip comes. With an end of 2 and a start of 6,
  // a skip at 2.5 covers 3.5 hours, less than the full 4.
  EXPECT_LT(skipped, settings.start_day_time - settings.end_day_time);
  EXPECT_EQ(pd.day, 2);
  EXPECT_EQ(pd.day_time, settings.start_day_time);
  EXPECT_EQ(loads, 2) << "the morning starts with a new load of the scene";

  int new_days = 0;
  // Added only now, to the game manager of the freshly loaded scene, whose first frame has to
  // announce the day and clear the flag.
  TheGame::Get()->onNewDay.Add([&] { ++new_days; });
  rt.Frame(dt);
  EXPECT_EQ(new_days, 1);
  EXPECT_FALSE(pd.new_day);
}

}  // namespace
}  // namespace tw
