/*
 * Runs the game manager through whole frames of a small runtime and checks the effect on the save,
 * the scene and the interface. The GameLoop fixture builds the scenes in its loader, and a test
 * usually prepares a save, opens a scene, hooks listeners on the fresh manager and then steps
 * frames of a chosen length. Order matters: settings, fixture flags and the save have to be in
 * place before the scene opens, and listeners before its first frame, where scene start fires its
 * callbacks. The save lives in static PlayerData state, so it outlasts a scene load while the
 * manager and the player do not.
 */
#include "game/core/TheGame.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/assets/TemplateLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/content/GameData.h"
#include "game/content/TheData.h"
#include "game/controls/TheCamera.h"
#include "game/core/PlayerData.h"
#include "game/core/TheAudio.h"
#include "game/core/UniqueID.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerCharacterCombat.h"
#include "game/ui/BlackPanel.h"
#include "game/ui/PlayerUI.h"
#include "game/ui/TheUI.h"
#include "game/ui/UISlotPanel.h"
#include "game/world/Construction.h"
#include "game/world/Item.h"
#include "game/world/Plant.h"
#include "tests/engine/audio/TestClips.h"
#include "tests/game/core/MemorySaveFiles.h"
#include "tests/game/core/TestContent.h"

namespace tw {
namespace {

using test::TestContent;

// Runs after the game manager each frame and keeps the hour it left, which is the hour a
// transition routine sees when it resumes later in the same frame.
class ClockProbe : public engine::Component {
 public:
  // With no save in memory the reading is left as it was. The day-end test needs this copy of the
  // hour because the step under test sets day_time to the morning hour before Frame returns, and
  // by then the old hour can no longer be read from the save.
  void OnFrame() override {
    if (const PlayerData* pd = PlayerData::Get()) last_hour = pd->day_time;
  }
  // Minus one is outside the hours of a day, so a reading that was not taken cannot pass for a
  // real hour.
  float last_hour = -1.0f;
};

// Shows the fade as the scene is made, as a scene that opens in black would.
class FadeUp : public engine::Component {
 public:
  // The scene loader creates the fade panel ahead of this component, so BlackPanel::Get() has a
  // panel to return. The fade test expects alpha 1 after a frame of 0.02 seconds, which a panel
  // still fading in could not be relied on to give.
  void OnCreate() override { BlackPanel::Get()->ShowText("", true); }
};

// A runtime whose scenes "Farm" and "Forest" hold a game manager, a clock probe, one player, the
// camera rig and the fade panel (and, when asked, the interface root with its game-over panel),
// with the designer settings of `settings`. Saved items, constructions and plants come back
// through small templates.
class GameLoop : public ::testing::Test {
 protected:
  // The start differs from where the rig would follow a player standing at the origin: that spot
  // is (0, 0, 0) + (0, 5, -5) = (0, 5, -5), not (0, 20, 0). A test can therefore tell a camera
  // that was moved to such a player from one that was left alone.
  static constexpr glm::vec3 kCameraStart{0, 20, 0};
  static constexpr glm::vec3 kCameraOffset{0, 5, -5};

  void SetUp() override {
    // The current save is static and would carry over from the test that ran before. The
    // first-play test depends on finding none.
    PlayerData::Unload();
    // The loader holds a pointer to the fixture's settings, not a copy, so a test can change a
    // designer value after SetUp and the manager reads the new one.
    loader_.data = &settings;
    TheData::_instance = &loader_;
    AddTemplates();
    // The first callback builds the scene and runs again for each load, including a reload of the
    // active scene; the second answers which names exist. Both scenes get the same objects, so
    // tests tell them apart by the active name and by the counts in scene_loads.
    rt.SetSceneLoader(
        [this](engine::Runtime& r, const std::string& name) {
          ++scene_loads[name];
          // Created ahead of the probe, which has to run after the manager within a frame to see
          // the hour that frame produced.
          r.CreateObject("Game").AddComponent<TheGame>();
          r.CreateObject("Probe").AddComponent<ClockProbe>();
          // Switched off, the body neither falls nor walks: it stands where the test puts it.
          engine::Object& body = r.CreateObject("Player");
          body.AddComponent<PlayerCharacterCombat>();
          body.AddComponent<PlayerCharacter>().SetEnabled(false);
          engine::Object& rig = r.CreateObject("Rig");
          rig.transform.SetPosition(kCameraStart);
          rig.AddComponent<TheCamera>().follow_offset = kCameraOffset;
          r.CreateObject("Fade").AddComponent<BlackPanel>();
          // The three flags are read at load time. Setting one after Open changes nothing until
          // the next load, and it then holds for later loads in the same test too.
          if (fade_up) r.CreateObject("FadeUp").AddComponent<FadeUp>();
          if (with_hud) r.CreateObject("HUD").AddComponent<PlayerUI>();
          if (with_interface) {
            // Overwritten at each load, so the pointer refers to the panel of the newest scene.
            // The panel is made before the interface root because the root is handed its address.
            game_over = &r.CreateObject("GameOver").AddComponent<UISlotPanel>();
            r.CreateObject("UI").AddComponent<TheUI>().game_over_panel = game_over;
          }
          return true;
        },
        [](const std::string& name) { return name == "Farm" || name == "Forest"; });
  }
  // The static pointer refers to a member of this fixture. Clearing it here, before the members
  // are destroyed, keeps the next test from starting with a dangling one.
  void TearDown() override { TheData::_instance = nullptr; }

  // A dropped item, a construction and a plant as the templates of the content build them.
  void AddTemplates() {
    templates.Add("Drop", {{"name", "Drop"},
                           {"components", {{{"component", "Selectable"}}, {{"component", "UniqueID"}}, {{"component", "Item"}}}}});
    templates.Add("Post", {{"name", "Post"},
                           {"components",
                            {{{"component", "Selectable"}},
                             {{"component", "UniqueID"}},
                             {{"component", "Construction"}},
                             {{"component", "Buildable"}}}}});
    templates.Add("Sprout", {{"name", "Sprout"},
                             {"components",
                              {{{"component", "Selectable"}},
                               {{"component", "UniqueID"}},
                               {{"component", "Plant"}},
                               {{"component", "Buildable"}}}}});
  }
  // Looks the template up at the moment of the call, so the name has to have been registered by
  // AddTemplates first. The reference carries both the name and what the lookup returned.
  engine::TemplateRef Template(const std::string& name) { return {name, templates.Find(name)}; }
  // Adds the item to the content and then points it at the Drop template, so that a saved drop of
  // this kind can come back as an object in the scene. The returned reference is to the
  // catalogue's own entry.
  ItemData& DroppableItem(TestContent& content, const std::string& id, DurabilityType type, float durability) {
    ItemData& item = content.Item(id, type, durability);
    item.item_prefab = Template("Drop");
    return item;
  }
  // Call once every construction is in the catalogue: adding one loads them all anew.
  void BuildAllConstructionsFrom(const std::string& prefab) {
    // The catalogue hands out pointers to const, hence the cast; the entries are changed in place,
    // so whatever reads the catalogue afterwards sees the template.
    for (const ConstructionData* data : ConstructionData::GetAll())
      const_cast<ConstructionData*>(data)->construction_prefab = Template(prefab);
  }
  // Makes the record alone. The caller files it in built_constructions and has to use the same uid
  // as the key, since the tests look up the record and the spawned object by one name.
  static BuiltConstructionData Built(const std::string& uid, const std::string& id, const std::string& scene,
                                     float durability) {
    return BuiltConstructionData{uid, id, scene, {}, QuaternionData(0, 0, 0, 1), durability};
  }

  // A save that was played before, so scene start fires no first-play callbacks.
  PlayerData& PlayedSave(const std::string& scene = "Farm") {
    // NewGame makes this the current save, which is why the tests call the helper before Open: a
    // scene that starts with no save in memory creates its own under "player". The reference
    // returned is to the live save, so later edits through it are seen by the game.
    PlayerData* pd = PlayerData::NewGame("slot");
    pd->play_time = 100.0f;
    pd->new_day = false;
    pd->current_scene = scene;
    return *pd;
  }
  // A failed load ends this helper but not the test that called it, because gtest's ASSERT macros
  // return just from the function they stand in.
  void Open(const std::string& scene = "Farm") { ASSERT_TRUE(rt.LoadSceneNow(scene)); }
  void Frames(int n, float dt) {
    for (int i = 0; i < n; ++i) rt.Frame(dt);
  }
  // Seconds of frame time in which the clock runs through the given game hours.
  float SecondsFor(float hours) const { return hours * 3600.0f / settings.game_time_mult; }

  // These accessors look their object up on every call because a scene load replaces the manager,
  // the player, the camera and the panels. A reference kept across a load would point at a
  // destroyed object. They also dereference without a check, so a scene has to be open, or for
  // Data() a save in memory.
  TheGame& Game() { return *TheGame::Get(); }
  PlayerData& Data() { return *PlayerData::Get(); }
  engine::Object* Player() { return rt.scene().FindObject("Player"); }
  PlayerCharacter& Body() { return *Player()->GetComponent<PlayerCharacter>(); }
  glm::vec3 CameraPos() { return TheCamera::Get()->transform().GetPosition(); }
  BlackPanel& Fade() { return *BlackPanel::Get(); }
  ClockProbe& Probe() { return *rt.scene().FindFirst<ClockProbe>(); }

  // Declared ahead of the runtime, so it is destroyed after it and outlives the objects that read
  // it.
  GameData settings;
  engine::Runtime rt;
  // The initializer calls into rt, so this member has to stay declared below it.
  engine::TemplateLibrary& templates = rt.AddService<engine::TemplateLibrary>();
  std::map<std::string, int> scene_loads;
  bool fade_up = false;
  bool with_interface = false;
  bool with_hud = false;
  UISlotPanel* game_over = nullptr;

 private:
  TheData loader_;
};

// Compares by distance, since a camera position or a facing goes through float arithmetic. The
// vector that was found is printed on failure.
void ExpectVec(glm::vec3 got, glm::vec3 want) { EXPECT_LT(glm::distance(got, want), 1e-4f) << got.x << " " << got.y << " " << got.z; }

// ---- the clock ----------------------------------------------------------------------------------------

TEST_F(GameLoop, OneRealMinuteAtTimeMult24IsFourTenthsOfAnHour) {
  PlayedSave();
  Open();
  const float start = Data().day_time;
  // Sixty seconds at 24 game seconds per second make 1440 game seconds, and 1440 / 3600 = 0.4
  // hours. Play time starts at the 100 that PlayedSave sets and gains the plain 60.
  Frames(60, 1.0f);
  EXPECT_NEAR(Data().day_time - start, 0.4f, 1e-4f);
  EXPECT_NEAR(Data().play_time, 160.0f, 1e-3f) << "play time counts frame seconds, not game time";
}

TEST_F(GameLoop, EachFrameAdvancesByTheFormulaWithTheSpeedMultiplier) {
  settings.game_time_mult = 30.0f;
  PlayedSave().day_time = 8.0f;
  Open();
  rt.Frame(0.5f);
  // The multiplier goes on top of the designer's rate: 30 * 4 = 120 game seconds per second. The
  // quarter-second frame then adds 120 / 3600 * 0.25, about 0.0083 hours.
  Game().SetGameSpeedMultiplier(4.0f);
  const float before = Data().day_time;
  rt.Frame(0.25f);
  EXPECT_FLOAT_EQ(Game().GetGameTimeSpeed(), 120.0f);
  EXPECT_FLOAT_EQ(Game().GetGameTimeSpeedPerSec(), 120.0f / 3600.0f);
  // An exact comparison on purpose: the expected value is computed in the same order of float
  // operations, so regrouping the formula in the clock can fail this line by a rounding step.
  EXPECT_EQ(Data().day_time, before + 120.0f / 3600.0f * 0.25f);
}

TEST_F(GameLoop, MidnightRollsTheDayOverAndDropsTheRemainder) {
  PlayedSave().day_time = 23.99f;
  Data().day = 4;
  Open();
  // The clock would reach 23.99 + 0.06 = 24.05. The day goes from 4 to 5 and the hour becomes
  // exactly 0, not 0.05.
  rt.Frame(SecondsFor(0.06f));
  EXPECT_EQ(Data().day, 5);
  EXPECT_EQ(Data().day_time, 0.0f);
  EXPECT_FALSE(Game().scene_transition) << "the roll-over is no transition";
}

TEST_F(GameLoop, NightIsFixedHours) {
  PlayedSave();
  Open();
  // The rows sit on both edges: 6.0 already counts as day and 18.0 already as night, so day is the
  // range from 6 inclusive to 18 exclusive. No frame runs in between, so the answer comes straight
  // from the hour in the save.
  for (const auto& [hour, night] : std::vector<std::pair<float, bool>>{{5.99f, true}, {6.0f, false}, {17.9f, false},
                                                                      {18.0f, true}, {0.0f, true}}) {
    Data().day_time = hour;
    EXPECT_EQ(Game().IsNight(), night) << hour;
  }
}

// ---- the end of the day -------------------------------------------------------------------------------

struct DayEndCase {
  const char* name;
  float start, end;  // designer day bounds
  float hour;        // where the clock stands when the scene opens
  bool ends;
  // One when the end hour lies before midnight, because the skip to morning then crosses it. Zero
  // when the end hour lies after midnight, where the roll-over has already counted the new day.
  int day_step;      // days added by the next-day step
};

class DayEnd : public GameLoop, public ::testing::WithParamInterface<DayEndCase> {};

// Walks the clock over the end hour in small steps, catches the skip through onSkipTime and
// compares it with the hour the probe kept. Rows that must not end take the early return after a
// longer run; the others go on to check the saved result and the reloaded scene.
TEST_P(DayEnd, EndsPastTheEndHourAndSkipsToTheMorning) {
  const DayEndCase& c = GetParam();
  settings.start_day_time = c.start;
  settings.end_day_time = c.end;
  PlayedSave().day_time = c.hour;
  Data().day = 2;
  Open();
  std::vector<float> skipped;
  float hour_at_skip = -1.0f;
  Game().onSkipTime.Add([&](float hours) {
    skipped.push_back(hours);
    hour_at_skip = Probe().last_hour;
  });
  // Steps of 0.004 hours take the clock from 21.99 over 21.994 and 21.998 to 22.002, past an end
  // of 22. At 0.6 seconds a frame the remaining steps leave ample time for the one-second fade
  // before the skip is told.
  for (int i = 0; i < 20 && skipped.empty(); ++i) rt.Frame(SecondsFor(0.004f));
  if (!c.ends) {
    // For the late-evening row the clock goes from 23.08 through midnight, where it restarts at 0,
    // to about 1.05, still short of the end at 2. The row with close bounds ends far past its 6.4
    // and must keep running all the same.
    Frames(40, SecondsFor(0.05f));  // two more game hours
    EXPECT_TRUE(skipped.empty());
    EXPECT_EQ(scene_loads["Farm"], 1);
    return;
  }
  ASSERT_EQ(skipped.size(), 1u);
  EXPECT_GT(hour_at_skip, c.end);
  // A skip at 22.01 with a morning at 6 is 24 - 22.01 + 6 = 7.99 hours. After midnight, a skip at
  // 2.01 is 6 - 2.01 = 3.99 hours, with no day to cross.
  const float expected = c.day_step ? 24.0f - hour_at_skip + c.start : c.start - hour_at_skip;
  EXPECT_NEAR(skipped[0], expected, 1e-5f);
  // The bound is the skip measured from the end hour itself, 8 or 4 hours in these rows. Staying
  // below it shows that the hour actually reached was used and not the designer's end hour.
  EXPECT_LT(skipped[0], c.day_step ? 24.0f - c.end + c.start : c.start - c.end);
  // The new hour, the owed day and the entry index are checked before another frame runs, because
  // the start of the reloaded scene clears new_day.
  EXPECT_EQ(Data().day, 2 + c.day_step);
  EXPECT_EQ(Data().day_time, c.start);
  EXPECT_TRUE(Data().new_day);
  EXPECT_EQ(Data().current_entry_index, -1) << "the step saves the game";

  // The reloaded scene's manager owes the new day.
  rt.Frame(0.01f);
  EXPECT_EQ(scene_loads["Farm"], 2);
  EXPECT_FALSE(Game().scene_transition);
  EXPECT_FALSE(Data().new_day);
}

INSTANTIATE_TEST_SUITE_P(Cases, DayEnd,
                         ::testing::Values(DayEndCase{"ends_before_midnight", 6.0f, 22.0f, 21.99f, true, 1},
                                           DayEndCase{"ends_after_midnight", 6.0f, 2.0f, 1.99f, true, 0},
                                           DayEndCase{"late_evening_before_an_after_midnight_end", 6.0f, 2.0f, 23.0f,
                                                      false, 0},
                                           DayEndCase{"bounds_too_close_never_end", 6.0f, 6.4f, 6.39f, false, 0}),
                         [](const ::testing::TestParamInfo<DayEndCase>& row) { return std::string(row.param.name); });

TEST_F(GameLoop, BoundsWithinHalfAnHourNeverEndTheDayAllDayLong) {
  settings.start_day_time = 6.0f;
  settings.end_day_time = 6.4f;
  PlayedSave().day_time = 0.0f;
  Open();
  // Ninety-six frames of a quarter hour make 24 hours, so the clock meets every quarter of the
  // day, and with it the stretch between 6.0 and 6.4 and all that follows it.
  Frames(24 * 4, SecondsFor(0.25f));
  EXPECT_FALSE(Game().scene_transition);
  EXPECT_EQ(Data().day, 2) << "the clock ran through a whole day";
}

// ---- transitions ----------------------------------------------------------------------------------------

TEST_F(GameLoop, ASecondTransitionRequestIsIgnored) {
  PlayedSave();
  Open();
  Game().TransitionToScene("Forest", 2);
  // Neither later request may leave a trace: the day stays the same, and the entry index ends as
  // the 2 of the first request and not the 1 of the third.
  Game().TransitionToNextDay();
  Game().TransitionToScene("Farm", 1);
  const int day = Data().day;
  rt.Frame(0.5f);
  EXPECT_EQ(rt.ActiveSceneName(), "Farm") << "the fade waits a second";
  // The two frames add up to 1.1 seconds, just past the fade, and the scene changes within this
  // second one.
  rt.Frame(0.6f);
  EXPECT_EQ(rt.ActiveSceneName(), "Forest");
  EXPECT_EQ(Data().current_scene, "Forest");
  EXPECT_EQ(Data().current_entry_index, 2);
  EXPECT_EQ(Data().day, day);
  EXPECT_EQ(scene_loads["Forest"], 1);
}

TEST_F(GameLoop, TransitionToAnUnknownSceneLogsAndKeepsPlaying) {
  PlayedSave();
  Open();
  engine::LogCapture log;
  // The name is checked against the runtime's list of scenes when the request is made, so the
  // refusal shows at once without a frame. Leaving scene_transition set here would lock out later
  // requests.
  Game().TransitionToScene("Nowhere", 1);
  EXPECT_TRUE(log.Contains("Scene don't exist: Nowhere"));
  EXPECT_FALSE(Game().scene_transition);
  Game().TransitionToScene("Forest", 0);
  EXPECT_TRUE(Game().scene_transition) << "a refused request does not block the next one";
}

TEST_F(GameLoop, GoToSceneRecordsTheEntryAndTellsBeforeItLoads) {
  PlayedSave();
  Open();
  std::vector<std::string> told;
  TheGame::beforeChangeScene.Add([&](const std::string& scene) { told.push_back(scene); });
  TheGame::GoToScene("", 3);
  TheGame::GoToScene("Forest", 3);
  // Listeners have been told and the entry index is recorded before any frame runs; the scene
  // itself changes in the frame below. Of the two calls, the one naming Forest is the one that is
  // told.
  EXPECT_EQ(told, std::vector<std::string>{"Forest"});
  EXPECT_EQ(Data().current_entry_index, 3);
  rt.Frame(0.01f);
  EXPECT_EQ(rt.ActiveSceneName(), "Forest");
}

// ---- pause ------------------------------------------------------------------------------------------------

TEST_F(GameLoop, PauseFreezesTheClockPlayTimeAndEveryTimer) {
  TestContent content;
  content.Item("apple", DurabilityType::Spoilage, 10.0f);
  PlayerData& pd = PlayedSave();
  pd.AddDroppedItem("apple", "Farm", {}, 1, 5.0f, "ground");
  pd.GetInventory(InventoryType::Inventory, 0)->AddItemAt("apple", 0, 1, 5.0f, "held");
  pd.GetPlayerCharacter(0)->AddTimedBonus(BonusType::SpeedBoost, 1.0f, 5.0f);
  pd.AddWorldRegrowth("tree", WorldRegrowthData{"oak", "tree", "Forest", {}, {}, 1.0f, 5.0f, 1.0f});
  Open();
  rt.Frame(0.1f);
  std::vector<bool> told;
  Game().onPause.Add([&](bool p) { told.push_back(p); });

  // A copy of the whole save, so the comparisons below are against values the running game cannot
  // touch.
  const PlayerData before = Data();
  // Both kinds of pause go through the same checks. Ten frames of five seconds would be 50 * 24 /
  // 3600, a third of a game hour, enough to show on the clock and on each of these timers if one
  // were still running.
  for (auto pause : {&TheGame::Pause, &TheGame::PauseScripts}) {
    (Game().*pause)();
    Frames(10, 5.0f);
    EXPECT_EQ(Data().day_time, before.day_time);
    EXPECT_EQ(Data().play_time, before.play_time);
    EXPECT_EQ(Data().dropped_items.get("ground")->durability, before.dropped_items.get("ground")->durability);
    EXPECT_EQ(Data().inventories.get("player_0")->GetItem(0)->durability,
              before.inventories.get("player_0")->GetItem(0)->durability);
    EXPECT_EQ(Data().player_characters.get(0)->timed_bonus_effects.get(BonusType::SpeedBoost)->time,
              before.player_characters.get(0)->timed_bonus_effects.get(BonusType::SpeedBoost)->time);
    EXPECT_EQ(Data().world_regrowth.get("tree")->time, before.world_regrowth.get("tree")->time);
    Game().UnpauseScripts();
  }
  EXPECT_EQ(told, std::vector<bool>{true}) << "only the player's pause is told";

  // The two kinds exclude each other in what they report: a pause by the player on top of one by
  // gameplay reads as the player's, and a single Unpause then clears everything. The final list
  // shows that PauseScripts adds no entry of its own.
  Game().PauseScripts();
  EXPECT_TRUE(Game().IsPausedByGameplay());
  EXPECT_FALSE(Game().IsPausedByPlayer());
  Game().Pause();
  EXPECT_TRUE(Game().IsPausedByPlayer());
  EXPECT_FALSE(Game().IsPausedByGameplay());
  Game().Unpause();
  EXPECT_FALSE(Game().IsPaused());
  EXPECT_EQ(told, (std::vector<bool>{true, true, false}));
  rt.Frame(1.0f);
  EXPECT_GT(Data().day_time, before.day_time);
}

// ---- scene start ----------------------------------------------------------------------------------------

TEST_F(GameLoop, FirstPlayStartsTheNewGameThenTheNewDay) {
  Open();  // no save in memory: fresh data under "player"
  ASSERT_NE(PlayerData::Get(), nullptr);
  EXPECT_EQ(Data().filename, "player");
  std::vector<std::string> fired;
  float play_time_seen = -1.0f;
  // Listeners can go on between Open and the first frame because scene start, which fires them,
  // runs in that frame.
  Game().onStartNewGame.Add([&] { fired.push_back("start"); });
  Game().onNewDay.Add([&] {
    fired.push_back("day");
    play_time_seen = Data().play_time;
  });
  rt.Frame(0.02f);
  EXPECT_EQ(fired, (std::vector<std::string>{"start", "day"}));
  // The frame is 0.02 seconds long, yet the callback sees 0.01: the start has set that value, and
  // the frame's own time is not counted in yet. The save has then stopped looking unplayed by the
  // time listeners run.
  EXPECT_FLOAT_EQ(play_time_seen, 0.01f);
  EXPECT_FALSE(Data().new_day) << "first play begins the first day: a save of it owes none";
  EXPECT_EQ(Data().current_scene, "Farm");
}

TEST_F(GameLoop, APlayedSaveFiresTheNewDayOnlyWhenOwed) {
  // Each round opens the scene again and hooks the new manager, so the counters start from zero
  // with listeners of their own.
  for (const bool owed : {true, false}) {
    PlayedSave().new_day = owed;
    Open();
    int days = 0, starts = 0;
    Game().onNewDay.Add([&] { ++days; });
    Game().onStartNewGame.Add([&] { ++starts; });
    rt.Frame(0.02f);
    EXPECT_EQ(days, owed ? 1 : 0);
    EXPECT_EQ(starts, 0);
    EXPECT_FALSE(Data().new_day);
  }
}

TEST_F(GameLoop, ScenesOpenWithAFadeFromBlackUnlessTheFadeIsUp) {
  for (const bool up : {false, true}) {
    SCOPED_TRACE(up ? "the fade is up" : "the fade is down");
    fade_up = up;
    PlayedSave();
    Open();
    rt.Frame(0.02f);
    if (up) {
      EXPECT_TRUE(Fade().IsVisible()) << "left as it is";
      EXPECT_EQ(Fade().GetAlpha(), 1.0f);
      // Covers the next-day request when the panel is already up: it has to stay visible.
      Game().TransitionToNextDay();
      EXPECT_TRUE(Fade().IsVisible());
      continue;
    }
    EXPECT_FALSE(Fade().IsVisible()) << "black at once, and lifting";
    // The lift starts in the same frame that put the panel up, so one frame of 0.02 seconds has
    // already been taken off the full alpha.
    EXPECT_NEAR(Fade().GetAlpha(), 1.0f - Fade().display_speed * 0.02f, 1e-5f);
    rt.Frame(0.3f);
    ASSERT_EQ(Fade().GetAlpha(), 0.0f);
    Game().TransitionToNextDay();
    EXPECT_TRUE(Fade().IsVisible());
    EXPECT_EQ(Fade().GetAlpha(), 0.0f) << "transitions fade out, not instantly";
  }
}

TEST_F(GameLoop, PlayersReturnToTheirSavedPositionsWithTheCamera) {
  // An index of -1 together with the name of the opened scene is what sends players back to their
  // saved positions. The first part checks that pair and the loop below breaks one half of it at a
  // time.
  PlayedSave().current_entry_index = -1;
  Data().GetPlayerCharacter(0)->position = {3, 1, 4};
  Open();
  rt.Frame(0.02f);
  EXPECT_EQ(Player()->transform.GetPosition(), glm::vec3(3, 1, 4));
  ExpectVec(CameraPos(), glm::vec3(3, 1, 4) + kCameraOffset);

  // Index 0, an entry no exit zone of the scene has, and a save of another
  // scene leave the scene's placement.
  for (const auto& [index, scene] :
       std::vector<std::pair<int, std::string>>{{0, "Farm"}, {2, "Farm"}, {5, "Farm"}, {-1, "Forest"}}) {
    SCOPED_TRACE(std::to_string(index) + " " + scene);
    // Both values are set again in each round, since the start of a scene writes its own name into
    // current_scene.
    Data().current_entry_index = index;
    Data().current_scene = scene;
    Open("Farm");
    rt.Frame(0.02f);
    EXPECT_EQ(Player()->transform.GetPosition(), glm::vec3(0, 0, 0));
    ExpectVec(CameraPos(), kCameraStart);
    EXPECT_EQ(Data().current_scene, "Farm");
  }
}

TEST_F(GameLoop, APlayerArrivingThroughAnExitStandsAtTheEntryFacingAlongIt) {
  PlayedSave();
  Open();
  rt.Frame(0.02f);
  // Called directly, as the scenes of this fixture hold no exit zone. The player lands at entry
  // plus offset, (10, 0, 0) + (0, 0, 2), and faces along the offset scaled to length one. The
  // camera is moved in the same call, with no frame needed.
  TheGame::ArriveAtEntry(Body(), {10, 0, 0}, {0, 0, 2});
  EXPECT_EQ(Player()->transform.GetPosition(), glm::vec3(10, 0, 2));
  EXPECT_NEAR(Player()->transform.Forward().z, 1.0f, 1e-5f);
  ExpectVec(Body().GetFacing(), {0, 0, 1});
  ExpectVec(CameraPos(), glm::vec3(10, 0, 2) + kCameraOffset);

  // An offset without a flat direction keeps the way the body faces.
  TheGame::ArriveAtEntry(Body(), {-4, 0, 0}, {0.05f, 1, 0});
  EXPECT_EQ(Player()->transform.GetPosition(), glm::vec3(-3.95f, 1, 0));
  EXPECT_NEAR(Player()->transform.Forward().z, 1.0f, 1e-5f);
  ExpectVec(Body().GetFacing(), {0, 0, 1});
  ExpectVec(CameraPos(), glm::vec3(-3.95f, 1, 0) + kCameraOffset);
}

TEST_F(GameLoop, SavedObjectsAreSpawnedByKindInSaveOrderUnderOneHolder) {
  TestContent content;
  DroppableItem(content, "apple", DurabilityType::None, 0.0f);
  content.Construction("post");
  BuildAllConstructionsFrom("Post");
  content.Plants({"crop"});
  const_cast<PlantData*>(PlantData::Get("crop"))->growth_stage_prefabs = {Template("Sprout")};
  PlayerData& pd = PlayedSave();
  // The records go in with the kinds in the reverse of the spawn order, and i2 before i1. The
  // expected list can then come neither from insertion across kinds nor from sorting the uids.
  pd.trained_characters.try_emplace("c1", TrainedCharacterData{"c1", "wolf", "Farm"});
  pd.sowed_plants.try_emplace("p1", SowedPlantData{"p1", "crop", "Farm", {}, QuaternionData(0, 0, 0, 1), 0});
  pd.built_constructions.try_emplace("b1", Built("b1", "post", "Farm", 0.0f));
  pd.AddDroppedItem("apple", "Farm", {}, 1, 0.0f, "i2");
  pd.AddDroppedItem("apple", "Farm", {}, 1, 0.0f, "i1");
  Open();
  rt.Frame(0.02f);
  const engine::Object* holder = rt.scene().FindObject("SaveFileSpawns");
  ASSERT_NE(holder, nullptr);
  std::vector<std::string> spawned;
  // The holder's children are read in their own order, which is the order of spawning. The kind is
  // told by the component found, because the object names come from the templates and say nothing
  // about the record.
  for (const engine::Transform* child : holder->transform.children()) {
    const engine::Object& o = child->object();
    const char* kind = o.GetComponent<Item>() ? "item" : o.GetComponent<Construction>() ? "built" : o.GetComponent<Plant>() ? "plant" : "?";
    spawned.push_back(std::string(kind) + ":" + o.GetComponent<UniqueID>()->unique_id);
  }
  EXPECT_EQ(spawned, (std::vector<std::string>{"item:i2", "item:i1", "built:b1", "plant:p1"}));
  EXPECT_TRUE(Data().trained_characters.contains("c1")) << "no wolf in this content: the record waits";
}

// ---- wear and timers ----------------------------------------------------------------------------------------

TEST_F(GameLoop, WearPassesRunEveryTimerAndActOnSpentRecordsAfterTheWalk) {
  TestContent content;
  DroppableItem(content, "apple", DurabilityType::Spoilage, 10.0f);
  DroppableItem(content, "hoe", DurabilityType::UsageCount, 5.0f);
  DroppableItem(content, "rope", DurabilityType::UsageTime, 5.0f);
  content.Construction("campfire", DurabilityType::UsageTime, 10.0f);
  content.Construction("hut", DurabilityType::Spoilage, 10.0f);
  content.Construction("wall");
  BuildAllConstructionsFrom("Post");
  PlayerData& pd = PlayedSave();
  pd.AddDroppedItem("apple", "Farm", {}, 1, 0.5f, "rotting");
  pd.AddDroppedItem("apple", "Forest", {}, 1, 0.5f, "far_rotting");
  pd.AddDroppedItem("apple", "Farm", {}, 1, 5.0f, "fresh");
  pd.AddDroppedItem("hoe", "Farm", {}, 1, 0.0f, "worn_hoe");
  pd.AddDroppedItem("rope", "Farm", {}, 1, 3.0f, "rope");
  pd.AddDroppedItem("ghost", "Farm", {}, 1, -1.0f, "ghost");
  pd.built_constructions.try_emplace("fire", Built("fire", "campfire", "Farm", 0.5f));
  pd.built_constructions.try_emplace("far_fire", Built("far_fire", "campfire", "Forest", 0.5f));
  pd.built_constructions.try_emplace("hut", Built("hut", "hut", "Farm", 5.0f));
  pd.built_constructions.try_emplace("wall", Built("wall", "wall", "Farm", 0.0f));
  pd.GetPlayerCharacter(0)->AddTimedBonus(BonusType::SpeedBoost, 1.0f, 0.5f);
  pd.GetPlayerCharacter(0)->AddTimedBonus(BonusType::ArmorBoost, 1.0f, 5.0f);
  pd.AddWorldRegrowth("here", WorldRegrowthData{"oak", "here", "Farm", {}, {}, 1.0f, 0.5f, 1.0f});
  pd.AddWorldRegrowth("there", WorldRegrowthData{"oak", "there", "Forest", {}, {}, 1.0f, 0.5f, 1.0f});
  pd.GetInventory(InventoryType::Inventory, 0)->AddItemAt("apple", 0, 1, 5.0f, "held");
  Open();
  // One frame of 150 seconds takes a whole hour off each running timer, so 0.5 ends at -0.5 and 5
  // at 4. Spawning belongs to the same first frame, which is why the spent records of this scene
  // already have objects to act on.
  rt.Frame(SecondsFor(1.0f));  // the first frame: one game hour

  // Spent items of this scene spoil (and take their records with them); elsewhere they wait.
  EXPECT_FALSE(Data().dropped_items.contains("rotting"));
  // A kind worn by use loses nothing to time, but its record was already at 0 and counts as spent.
  // The rope, of a usage-time kind, does not wear while it lies on the ground, though a
  // construction of that type does.
  EXPECT_FALSE(Data().dropped_items.contains("worn_hoe"));
  EXPECT_EQ(Item::GetByUID("rotting"), nullptr);
  EXPECT_FLOAT_EQ(Data().dropped_items.get("far_rotting")->durability, -0.5f);
  EXPECT_FLOAT_EQ(Data().dropped_items.get("fresh")->durability, 4.0f);
  EXPECT_NE(Item::GetByUID("fresh"), nullptr);
  EXPECT_FLOAT_EQ(Data().dropped_items.get("rope")->durability, 3.0f) << "usage time does not wear on the ground";
  EXPECT_FLOAT_EQ(Data().dropped_items.get("ghost")->durability, -1.0f) << "unknown content is left alone";

  EXPECT_FALSE(Data().built_constructions.contains("fire")) << "worn out and killed";
  EXPECT_EQ(Construction::GetByUID("fire"), nullptr);
  EXPECT_FLOAT_EQ(Data().built_constructions.get("far_fire")->durability, -0.5f);
  EXPECT_FLOAT_EQ(Data().built_constructions.get("hut")->durability, 4.0f);
  // Zero durability on a kind without wear is not a spent record; treating it as one would tear
  // down every such wall.
  EXPECT_FLOAT_EQ(Data().built_constructions.get("wall")->durability, 0.0f);

  const PlayerCharacterData& pc = *Data().player_characters.get(0);
  EXPECT_FALSE(pc.timed_bonus_effects.contains(BonusType::SpeedBoost));
  EXPECT_FLOAT_EQ(pc.timed_bonus_effects.get(BonusType::ArmorBoost)->time, 4.0f);
  // Regrowth is not built yet: the record of this scene runs out without anything growing.
  EXPECT_FALSE(Data().HasWorldRegrowth("here"));
  EXPECT_FLOAT_EQ(Data().world_regrowth.get("there")->time, -0.5f) << "runs down in every scene, waits for its own";
  EXPECT_FLOAT_EQ(Data().inventories.get("player_0")->GetItem(0)->durability, 4.0f);

  // Records whose objects are not loaded keep waiting, frame after frame.
  rt.Frame(0.01f);
  EXPECT_TRUE(Data().built_constructions.contains("far_fire"));
  EXPECT_TRUE(Data().dropped_items.contains("far_rotting"));
}

// The pass keeps, from frame to frame, which records can wear: whatever is added, replaced or
// learnt between two frames wears from the next one, in a save that replaced the old one too.
TEST_F(GameLoop, WearFollowsRecordsAndContentThatChangeBetweenFrames) {
  TestContent content;
  DroppableItem(content, "apple", DurabilityType::Spoilage, 10.0f);
  DroppableItem(content, "stone", DurabilityType::None, 0.0f);
  content.Construction("hut", DurabilityType::Spoilage, 10.0f);
  content.Construction("wall");
  BuildAllConstructionsFrom("Post");
  PlayerData& pd = PlayedSave();
  // All records are in Forest while Farm is open, so none of them has an object. The numbers below
  // come from the pass over the save alone, and no record is removed by something spoiling in the
  // scene.
  pd.AddDroppedItem("apple", "Forest", {}, 1, 5.0f, "apple");
  pd.AddDroppedItem("stone", "Forest", {}, 1, 5.0f, "stone");
  pd.built_constructions.try_emplace("hut", Built("hut", "hut", "Forest", 5.0f));
  Open();
  rt.Frame(SecondsFor(1.0f));
  EXPECT_FLOAT_EQ(Data().dropped_items.get("apple")->durability, 4.0f);
  EXPECT_FLOAT_EQ(Data().dropped_items.get("stone")->durability, 5.0f);

  // Kinds swapped under the same uids, a late drop, a hut replaced by a wall and a new hut.
  Data().dropped_items.insert_or_assign("stone", DroppedItemData{"stone", "apple", "Forest", {}, 1, 5.0f});
  Data().dropped_items.insert_or_assign("apple", DroppedItemData{"apple", "stone", "Forest", {}, 1, 4.0f});
  Data().AddDroppedItem("apple", "Forest", {}, 1, 5.0f, "late");
  Data().AddDroppedItem("pear", "Forest", {}, 1, 5.0f, "pear");
  Data().built_constructions.insert_or_assign("hut", Built("hut", "wall", "Forest", 5.0f));
  Data().built_constructions.try_emplace("new_hut", Built("new_hut", "hut", "Forest", 5.0f));
  rt.Frame(SecondsFor(1.0f));
  EXPECT_FLOAT_EQ(Data().dropped_items.get("stone")->durability, 4.0f);
  EXPECT_FLOAT_EQ(Data().dropped_items.get("apple")->durability, 4.0f);
  EXPECT_FLOAT_EQ(Data().dropped_items.get("late")->durability, 4.0f);
  EXPECT_FLOAT_EQ(Data().dropped_items.get("pear")->durability, 5.0f) << "not in the content";
  EXPECT_FLOAT_EQ(Data().built_constructions.get("hut")->durability, 5.0f);
  EXPECT_FLOAT_EQ(Data().built_constructions.get("new_hut")->durability, 4.0f);

  // The pear joins the content; then another save, equal to this one, takes its place.
  DroppableItem(content, "pear", DurabilityType::Spoilage, 10.0f);
  rt.Frame(SecondsFor(1.0f));
  EXPECT_FLOAT_EQ(Data().dropped_items.get("pear")->durability, 4.0f);
  PlayerData copy = Data();
  copy.dropped_items.get("late")->durability = 2.0f;
  // The assignment replaces the contents while the save keeps its address, so a list that goes by
  // the address alone would still refer to the old records. The late drop is set to 2 in the copy,
  // so reaching 1 shows that the new record is the one that wears.
  Data() = std::move(copy);
  rt.Frame(SecondsFor(1.0f));
  EXPECT_FLOAT_EQ(Data().dropped_items.get("late")->durability, 1.0f);
  EXPECT_FLOAT_EQ(Data().dropped_items.get("pear")->durability, 3.0f);
}

// ---- death and music ------------------------------------------------------------------------------------

TEST_F(GameLoop, TwoSecondsAfterTheFirstPlayerDiesTheGameIsOver) {
  const auto kill = [this] { Body().Kill(); };
  with_interface = true;
  PlayedSave();
  Open();
  Frames(3, 1.0f);
  // With the player alive the timer stays at zero, so the seconds played before the death do not
  // count toward the two.
  EXPECT_EQ(Game().death_timer, 0.0f);
  kill();
  Frames(2, 1.0f);
  EXPECT_FALSE(game_over->IsVisible());
  // After two frames of one second the panel is still down; the half second more brings it up.
  rt.Frame(0.5f);
  EXPECT_TRUE(game_over->IsVisible());
  EXPECT_TRUE(TheUI::Get()->IsMenuOpened());
  EXPECT_FALSE(Game().IsEnabled());
  // Taken down by hand, so that a manager still counting would show it again in the frames that
  // follow. The unchanged hour confirms that the disabled manager no longer moves the clock.
  game_over->Hide(true);
  const float hour = Data().day_time;
  Frames(3, 1.0f);
  EXPECT_FALSE(game_over->IsVisible()) << "shown once";
  EXPECT_EQ(Data().day_time, hour) << "the game manager's work stops for good";
}

TEST_F(GameLoop, MusicPicksFromThePlaylistWhenNothingPlays) {
  // SilentClip hands out a pointer to const and the playlist entry needs one that is not, hence
  // the cast. With a single tune in the list the pick is certain, and its one second outlasts the
  // frame of 0.02.
  auto clip = std::const_pointer_cast<engine::AudioClip>(engine::testing::SilentClip(1.0f, "tune"));
  settings.music_playlist.push_back(AudioClipMedia{"tune.ogg", clip});
  PlayedSave();
  Open();
  TheAudio& audio = rt.CreateObject("Audio").AddComponent<TheAudio>();
  rt.Frame(0.02f);
  ASSERT_TRUE(audio.IsMusicPlaying(TheGame::kMusicChannel));
  engine::AudioSource* music = audio.GetMusicChannel(TheGame::kMusicChannel);
  ASSERT_NE(music, nullptr);
  // The tune must not loop: a looping one would keep the channel busy, and the playlist is asked
  // again when nothing plays.
  EXPECT_FALSE(music->Loop());
  EXPECT_FLOAT_EQ(audio.channels_volume[TheGame::kMusicChannel], TheGame::kMusicVolume);
}

// ---- save, load, new game --------------------------------------------------------------------------------

TEST_F(GameLoop, SaveRecordsWherePlayersStandAndThatTheyReturnThere) {
  PlayedSave();
  Open();
  rt.Frame(0.02f);
  std::vector<std::string> told;
  Game().beforeSave.Add([&](const std::string& name) { told.push_back(name); });
  Player()->transform.SetPosition({5, 0, 7});
  // Refused names are turned away before listeners are told, so nobody prepares for a save that is
  // not made.
  EXPECT_FALSE(Game().Save("bad.name"));
  EXPECT_FALSE(Game().Save(""));
  EXPECT_TRUE(told.empty());
  EXPECT_TRUE(Game().Save("slot2"));
  EXPECT_EQ(told, std::vector<std::string>{"slot2"});
  // The position comes from where the body stands now, since it was moved after the scene had
  // started. Together with the index of -1 and the scene name it gives the next start all it needs
  // to put the player back.
  EXPECT_EQ(Data().player_characters.get(0)->position, Vector3Data(5, 0, 7));
  EXPECT_EQ(Data().current_entry_index, -1);
  EXPECT_EQ(Data().current_scene, "Farm");
  EXPECT_EQ(Data().filename, "slot2");

  // The next start of the scene puts the player back exactly there.
  Open();
  rt.Frame(0.02f);
  EXPECT_EQ(Player()->transform.GetPosition(), glm::vec3(5, 0, 7));
}

// A save of the first day, loaded: the day is not begun again (which would refill health and
// energy), and the player stands and faces as it did.
TEST_F(GameLoop, ALoadedFirstDayResumesAsSavedFacingAndAll) {
  // Stands in for the disk, so the test can read what was stored and, further down, change it.
  test::MemorySaveFiles files;
  Open();  // a new game
  int days = 0;
  Game().onNewDay.Add([&] { ++days; });
  rt.Frame(0.02f);
  ASSERT_EQ(days, 1);
  Player()->transform.SetPosition({2, 0, 3});
  // FaceTorward takes a point, not a direction. The target is one unit toward -X from the player's
  // spot at x = 2, which makes the facing (-1, 0, 0) and the stored angle 270.00 degrees, measured
  // from +Z toward +X.
  Body().FaceTorward({2 - 1, 0, 3});  // facing -X: away from the scene's own +Z
  ASSERT_TRUE(Game().Save("day1"));
  EXPECT_FALSE(files.files.at("day1").new_day);
  EXPECT_EQ(files.files.at("day1").GetCustomValue("player_0_facing"), 27000) << "hundredths of a degree";

  engine::LogCapture log;
  ASSERT_TRUE(TheGame::Load("day1"));
  EXPECT_TRUE(log.Contains("load \"day1\": day 1, 6:00 in Farm"));
  // The manager that the load creates exists after this frame, so the listener for the new day is
  // added between the two frames. The earlier counter was hooked on the manager that is gone.
  rt.Frame(0.02f);  // the load
  int days_after = 0;
  Game().onNewDay.Add([&] { ++days_after; });
  rt.Frame(0.02f);
  EXPECT_EQ(days_after, 0);
  EXPECT_EQ(Player()->transform.GetPosition(), glm::vec3(2, 0, 3));
  ExpectVec(Body().GetFacing(), {-1, 0, 0});
  EXPECT_NEAR(Player()->transform.Forward().x, -1.0f, 1e-4f) << "the body is turned at once, not over the next second";

  // A save made before the facing was kept leaves the scene's own.
  Data().RemoveCustomValue("player_0_facing");
  ASSERT_TRUE(Game().Save("older"));
  // Saving records the facing anew, so taking the key out of the live data is not enough; it has
  // to go from the stored copy as well.
  files.files.at("older").RemoveCustomValue("player_0_facing");
  ASSERT_TRUE(TheGame::Load("older"));
  rt.Frame(0.02f);
  rt.Frame(0.02f);
  ExpectVec(Body().GetFacing(), {0, 0, 1});
}

// The night writes the save over the one in use; the morning says so on the HUD and in the log.
TEST_F(GameLoop, TheMorningSaveSaysWhichSaveItWrote) {
  test::MemorySaveFiles files;
  with_hud = true;
  PlayedSave().day_time = 21.0f;
  Open();
  rt.Frame(0.02f);
  engine::LogCapture log;
  Game().TransitionToNextDay();
  // Sixty frames of 0.02 seconds are 1.2 seconds: one for the fade and the rest for the save, the
  // reload and the first frames of the new scene.
  Frames(60, 0.02f);  // the fade, the save, the new morning
  EXPECT_EQ(files.saves, 1);
  const std::string said = "Day 2: the game was saved as \"slot\"";
  EXPECT_EQ(log.Count(said), 1u);
  ASSERT_NE(PlayerUI::Get(0), nullptr);
  EXPECT_EQ(PlayerUI::Get(0)->GetNotice(), said) << "the new morning's HUD";
  // The text is static because it has to outlive the manager that made the save and reach the one
  // that greets the morning. It is emptied once shown; left filled, a later scene start could say
  // it again.
  EXPECT_TRUE(TheGame::morning_notice.empty()) << "said once";
}

TEST_F(GameLoop, NewGameStartsAtTheMorningHourInTheSceneAsked) {
  settings.start_day_time = 7.5f;
  PlayedSave();
  Open();
  int told = 0;
  TheGame::afterNewGame.Add([&] { ++told; });
  // A refused name returns before afterNewGame is told. After the accepted one the fresh save is
  // in place at once, with the hour from the settings, while the scene changes in the next frame.
  EXPECT_FALSE(TheGame::NewGame("a.b", "Forest"));
  EXPECT_EQ(told, 0);
  ASSERT_TRUE(TheGame::NewGame("fresh", "Forest"));
  EXPECT_EQ(told, 1);
  EXPECT_EQ(Data().filename, "fresh");
  EXPECT_EQ(Data().day_time, 7.5f);
  EXPECT_TRUE(Data().IsNewGame());
  rt.Frame(0.01f);
  EXPECT_EQ(rt.ActiveSceneName(), "Forest");
}

TEST_F(GameLoop, LoadWithoutAReadableFileStartsFreshWhereThePlayerIs) {
  // The day is set to 12 so that the check for day 1 below can tell fresh data from the save that
  // was in memory.
  PlayedSave("Forest").day = 12;
  Open("Forest");
  int told = 0;
  TheGame::afterLoad.Add([&] { ++told; });
  // A blank name is refused outright, whereas a proper name with nothing stored under it still
  // succeeds with a new game. The count of 1 below shows that afterLoad was told for the second
  // call alone.
  EXPECT_FALSE(TheGame::Load("  "));
  engine::LogCapture log;
  ASSERT_TRUE(TheGame::Load("other"));
  EXPECT_TRUE(log.Contains("load \"other\": no save reads under that name, a new game starts")) << "said, as every start is";
  EXPECT_EQ(told, 1);
  EXPECT_EQ(Data().day, 1);
  EXPECT_EQ(PlayerData::file_loaded, "other");
  rt.Frame(0.01f);
  EXPECT_EQ(scene_loads["Forest"], 2) << "fresh data names no scene; the active one is reloaded";
}

}  // namespace
}  // namespace tw
