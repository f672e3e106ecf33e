#include "game/core/TheGame.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/content/GameData.h"
#include "game/content/TheData.h"
#include "game/core/GameHooks.h"
#include "game/core/PlayerData.h"
#include "game/core/TheAudio.h"
#include "tests/engine/audio/TestClips.h"
#include "tests/game/core/TestContent.h"

namespace tw {
namespace {

using test::TestContent;

// Runs after the game manager each frame and keeps the hour it left, which is the hour a
// transition routine sees when it resumes later in the same frame.
class ClockProbe : public engine::Component {
 public:
  void OnFrame() override {
    if (const PlayerData* pd = PlayerData::Get()) last_hour = pd->day_time;
  }
  float last_hour = -1.0f;
};

// A runtime whose scenes "Farm" and "Forest" hold a game manager, a clock probe and one player
// object, with the designer settings of `settings`.
class GameLoop : public ::testing::Test {
 protected:
  void SetUp() override {
    PlayerData::Unload();
    saved_hooks_ = GameHooks::Get();
    GameHooks::Get() = GameHooks{};
    loader_.data = &settings;
    TheData::_instance = &loader_;
    rt.SetSceneLoader(
        [this](engine::Runtime& r, const std::string& name) {
          ++scene_loads[name];
          r.CreateObject("Game").AddComponent<TheGame>();
          r.CreateObject("Probe").AddComponent<ClockProbe>();
          r.CreateObject("Player");
          return true;
        },
        [](const std::string& name) { return name == "Farm" || name == "Forest"; });
  }
  void TearDown() override {
    TheData::_instance = nullptr;
    GameHooks::Get() = saved_hooks_;
  }

  // A save that was played before, so scene start fires no first-play callbacks.
  PlayerData& PlayedSave(const std::string& scene = "Farm") {
    PlayerData* pd = PlayerData::NewGame("slot");
    pd->play_time = 100.0f;
    pd->new_day = false;
    pd->current_scene = scene;
    return *pd;
  }
  void Open(const std::string& scene = "Farm") { ASSERT_TRUE(rt.LoadSceneNow(scene)); }
  void Frames(int n, float dt) {
    for (int i = 0; i < n; ++i) rt.Frame(dt);
  }
  // Seconds of frame time in which the clock runs through the given game hours.
  float SecondsFor(float hours) const { return hours * 3600.0f / settings.game_time_mult; }

  TheGame& Game() { return *TheGame::Get(); }
  PlayerData& Data() { return *PlayerData::Get(); }
  engine::Object* Player() { return rt.scene().FindObject("Player"); }
  ClockProbe& Probe() { return *rt.scene().FindFirst<ClockProbe>(); }

  void HookPlayers() {
    GameHooks& hooks = GameHooks::Get();
    hooks.players = [this] { return std::vector<engine::Object*>{Player()}; };
    hooks.first_player = [this] { return Player(); };
    hooks.player_id = [](engine::Object&) { return 0; };
  }

  GameData settings;
  engine::Runtime rt;
  std::map<std::string, int> scene_loads;

 private:
  TheData loader_;
  GameHooks saved_hooks_;
};

// ---- the clock ----------------------------------------------------------------------------------------

TEST_F(GameLoop, OneRealMinuteAtTimeMult24IsFourTenthsOfAnHour) {
  PlayedSave();
  Open();
  const float start = Data().day_time;
  Frames(60, 1.0f);
  EXPECT_NEAR(Data().day_time - start, 0.4f, 1e-4f);
  EXPECT_NEAR(Data().play_time, 160.0f, 1e-3f) << "play time counts frame seconds, not game time";
}

TEST_F(GameLoop, EachFrameAdvancesByTheFormulaWithTheSpeedMultiplier) {
  settings.game_time_mult = 30.0f;
  PlayedSave().day_time = 8.0f;
  Open();
  rt.Frame(0.5f);
  Game().SetGameSpeedMultiplier(4.0f);
  const float before = Data().day_time;
  rt.Frame(0.25f);
  EXPECT_FLOAT_EQ(Game().GetGameTimeSpeed(), 120.0f);
  EXPECT_FLOAT_EQ(Game().GetGameTimeSpeedPerSec(), 120.0f / 3600.0f);
  EXPECT_EQ(Data().day_time, before + 120.0f / 3600.0f * 0.25f);
}

TEST_F(GameLoop, MidnightRollsTheDayOverAndDropsTheRemainder) {
  PlayedSave().day_time = 23.99f;
  Data().day = 4;
  Open();
  rt.Frame(SecondsFor(0.06f));
  EXPECT_EQ(Data().day, 5);
  EXPECT_EQ(Data().day_time, 0.0f);
  EXPECT_FALSE(Game().scene_transition) << "the roll-over is no transition";
}

TEST_F(GameLoop, NightIsFixedHours) {
  PlayedSave();
  Open();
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
  int day_step;      // days added by the next-day step
};

class DayEnd : public GameLoop, public ::testing::WithParamInterface<DayEndCase> {};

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
  for (int i = 0; i < 20 && skipped.empty(); ++i) rt.Frame(SecondsFor(0.004f));
  if (!c.ends) {
    Frames(40, SecondsFor(0.05f));  // two more game hours
    EXPECT_TRUE(skipped.empty());
    EXPECT_EQ(scene_loads["Farm"], 1);
    return;
  }
  ASSERT_EQ(skipped.size(), 1u);
  EXPECT_GT(hour_at_skip, c.end);
  const float expected = c.day_step ? 24.0f - hour_at_skip + c.start : c.start - hour_at_skip;
  EXPECT_NEAR(skipped[0], expected, 1e-5f);
  EXPECT_LT(skipped[0], c.day_step ? 24.0f - c.end + c.start : c.start - c.end);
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
  Frames(24 * 4, SecondsFor(0.25f));
  EXPECT_FALSE(Game().scene_transition);
  EXPECT_EQ(Data().day, 2) << "the clock ran through a whole day";
}

// ---- transitions ----------------------------------------------------------------------------------------

TEST_F(GameLoop, ASecondTransitionRequestIsIgnored) {
  PlayedSave();
  Open();
  Game().TransitionToScene("Forest", 2);
  Game().TransitionToNextDay();
  Game().TransitionToScene("Farm", 1);
  const int day = Data().day;
  rt.Frame(0.5f);
  EXPECT_EQ(rt.ActiveSceneName(), "Farm") << "the fade waits a second";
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

  const PlayerData before = Data();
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
  Game().onStartNewGame.Add([&] { fired.push_back("start"); });
  Game().onNewDay.Add([&] {
    fired.push_back("day");
    play_time_seen = Data().play_time;
  });
  rt.Frame(0.02f);
  EXPECT_EQ(fired, (std::vector<std::string>{"start", "day"}));
  EXPECT_FLOAT_EQ(play_time_seen, 0.01f);
  EXPECT_TRUE(Data().new_day) << "first play leaves the flag alone";
  EXPECT_EQ(Data().current_scene, "Farm");
}

TEST_F(GameLoop, APlayedSaveFiresTheNewDayOnlyWhenOwed) {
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
  for (const bool visible : {false, true}) {
    std::vector<std::string> calls;
    GameHooks& hooks = GameHooks::Get();
    hooks.fade_visible = [&] { return visible; };
    hooks.fade_show = [&](bool instant) { calls.push_back(instant ? "show_instant" : "show"); };
    hooks.fade_hide = [&] { calls.push_back("hide"); };
    PlayedSave();
    Open();
    rt.Frame(0.02f);
    EXPECT_EQ(calls, visible ? std::vector<std::string>{} : (std::vector<std::string>{"show_instant", "hide"}));
    Game().TransitionToNextDay();
    EXPECT_EQ(calls.back(), "show") << "transitions fade out, not instantly";
  }
}

TEST_F(GameLoop, PlayersReturnToTheirSavedPositionsOrArriveAtTheirEntry) {
  HookPlayers();
  std::vector<glm::vec3> camera, faced;
  GameHooks& hooks = GameHooks::Get();
  hooks.camera_move_to = [&](glm::vec3 p) { camera.push_back(p); };
  hooks.face_toward = [&](engine::Object&, glm::vec3 p) { faced.push_back(p); };
  hooks.find_entry = [](int index) -> std::optional<GameHooks::Entry> {
    if (index != 2) return std::nullopt;
    return GameHooks::Entry{{10, 0, 0}, {0, 0, 2}};
  };

  // Saved positions.
  PlayedSave().current_entry_index = -1;
  Data().GetPlayerCharacter(0)->position = {3, 1, 4};
  Open();
  rt.Frame(0.02f);
  EXPECT_EQ(Player()->transform.GetPosition(), glm::vec3(3, 1, 4));
  ASSERT_EQ(camera.size(), 1u);
  EXPECT_EQ(camera[0], glm::vec3(3, 1, 4));

  // Arrival through an exit: at the zone plus its offset, facing along the offset.
  camera.clear();
  Data().current_entry_index = 2;
  Open();
  rt.Frame(0.02f);
  EXPECT_EQ(Player()->transform.GetPosition(), glm::vec3(10, 0, 2));
  const glm::vec3 forward = Player()->transform.Forward();
  EXPECT_NEAR(forward.z, 1.0f, 1e-5f);
  ASSERT_EQ(faced.size(), 1u);
  EXPECT_NEAR(glm::length(faced[0] - glm::vec3(10, 0, 3)), 0.0f, 1e-5f);
  EXPECT_EQ(camera, std::vector<glm::vec3>{glm::vec3(10, 0, 2)});

  // Index 0, an unknown exit, and a save of another scene leave the scene's placement.
  for (const auto& [index, scene] : std::vector<std::pair<int, std::string>>{{0, "Farm"}, {5, "Farm"}, {-1, "Forest"}}) {
    camera.clear();
    Data().current_entry_index = index;
    Data().current_scene = scene;
    Open("Farm");
    rt.Frame(0.02f);
    EXPECT_EQ(Player()->transform.GetPosition(), glm::vec3(0, 0, 0)) << index << " " << scene;
    EXPECT_TRUE(camera.empty());
    EXPECT_EQ(Data().current_scene, "Farm");
  }
}

TEST_F(GameLoop, SavedObjectsAreSpawnedByKindInSaveOrderUnderOneHolder) {
  std::vector<std::string> spawned;
  GameHooks& hooks = GameHooks::Get();
  auto spawner = [&](const char* kind) {
    return [&spawned, kind](const std::string& uid, engine::Transform& holder) {
      EXPECT_EQ(holder.object().name, "SaveFileSpawns");
      spawned.push_back(std::string(kind) + ":" + uid);
    };
  };
  hooks.spawn_dropped_item = spawner("item");
  hooks.spawn_construction = spawner("built");
  hooks.spawn_plant = spawner("plant");
  hooks.spawn_character = spawner("creature");
  PlayerData& pd = PlayedSave();
  pd.trained_characters.try_emplace("c1");
  pd.sowed_plants.try_emplace("p1");
  pd.built_constructions.try_emplace("b1");
  pd.dropped_items.try_emplace("i2");
  pd.dropped_items.try_emplace("i1");
  Open();
  rt.Frame(0.02f);
  EXPECT_EQ(spawned, (std::vector<std::string>{"item:i2", "item:i1", "built:b1", "plant:p1", "creature:c1"}));
}

// ---- wear and timers ----------------------------------------------------------------------------------------

TEST_F(GameLoop, WearPassesRunEveryTimerAndActOnSpentRecordsAfterTheWalk) {
  TestContent content;
  content.Item("apple", DurabilityType::Spoilage, 10.0f);
  content.Item("hoe", DurabilityType::UsageCount, 5.0f);
  content.Item("rope", DurabilityType::UsageTime, 5.0f);
  content.Construction("campfire", DurabilityType::UsageTime, 10.0f);
  content.Construction("hut", DurabilityType::Spoilage, 10.0f);
  content.Construction("wall");
  PlayerData& pd = PlayedSave();
  pd.AddDroppedItem("apple", "Farm", {}, 1, 0.5f, "rotting");
  pd.AddDroppedItem("apple", "Forest", {}, 1, 0.5f, "far_rotting");
  pd.AddDroppedItem("apple", "Farm", {}, 1, 5.0f, "fresh");
  pd.AddDroppedItem("hoe", "Farm", {}, 1, 0.0f, "worn_hoe");
  pd.AddDroppedItem("rope", "Farm", {}, 1, 3.0f, "rope");
  pd.AddDroppedItem("ghost", "Farm", {}, 1, -1.0f, "ghost");
  pd.built_constructions.try_emplace("fire", BuiltConstructionData{"fire", "campfire", "Farm", {}, {}, 0.5f});
  pd.built_constructions.try_emplace("hut", BuiltConstructionData{"hut", "hut", "Farm", {}, {}, 5.0f});
  pd.built_constructions.try_emplace("wall", BuiltConstructionData{"wall", "wall", "Farm", {}, {}, 0.0f});
  pd.GetPlayerCharacter(0)->AddTimedBonus(BonusType::SpeedBoost, 1.0f, 0.5f);
  pd.GetPlayerCharacter(0)->AddTimedBonus(BonusType::ArmorBoost, 1.0f, 5.0f);
  pd.AddWorldRegrowth("here", WorldRegrowthData{"oak", "here", "Farm", {}, {}, 1.0f, 0.5f, 1.0f});
  pd.AddWorldRegrowth("there", WorldRegrowthData{"oak", "there", "Forest", {}, {}, 1.0f, 0.5f, 1.0f});
  pd.GetInventory(InventoryType::Inventory, 0)->AddItemAt("apple", 0, 1, 5.0f, "held");

  std::vector<std::string> spoiled, killed, regrown;
  GameHooks& hooks = GameHooks::Get();
  hooks.spoil_item = [&](const std::string& uid) {
    spoiled.push_back(uid);
    Data().RemoveDroppedItem(uid);  // what the item object does when it spoils
  };
  hooks.kill_construction = [&](const std::string& uid) { killed.push_back(uid); };
  hooks.spawn_regrowth = [&](const WorldRegrowthData& data) {
    regrown.push_back(data.uid);
    Data().AddWorldRegrowth("new", data);  // a regrown object may schedule its own regrowth
  };
  Open();
  rt.Frame(SecondsFor(1.0f));  // the first frame: one game hour

  EXPECT_EQ(spoiled, (std::vector<std::string>{"rotting", "far_rotting", "worn_hoe"}));
  EXPECT_FLOAT_EQ(Data().dropped_items.get("fresh")->durability, 4.0f);
  EXPECT_FLOAT_EQ(Data().dropped_items.get("rope")->durability, 3.0f) << "usage time does not wear on the ground";
  EXPECT_FLOAT_EQ(Data().dropped_items.get("ghost")->durability, -1.0f) << "unknown content is left alone";
  EXPECT_EQ(killed, std::vector<std::string>{"fire"});
  EXPECT_FLOAT_EQ(Data().built_constructions.get("hut")->durability, 4.0f);
  EXPECT_FLOAT_EQ(Data().built_constructions.get("wall")->durability, 0.0f);
  const PlayerCharacterData& pc = *Data().player_characters.get(0);
  EXPECT_FALSE(pc.timed_bonus_effects.contains(BonusType::SpeedBoost));
  EXPECT_FLOAT_EQ(pc.timed_bonus_effects.get(BonusType::ArmorBoost)->time, 4.0f);
  EXPECT_EQ(regrown, std::vector<std::string>{"here"});
  EXPECT_FALSE(Data().HasWorldRegrowth("here"));
  EXPECT_TRUE(Data().HasWorldRegrowth("new"));
  EXPECT_FLOAT_EQ(Data().world_regrowth.get("there")->time, -0.5f) << "runs down in every scene, waits for its own";
  EXPECT_FLOAT_EQ(Data().inventories.get("player_0")->GetItem(0)->durability, 4.0f);

  // A construction whose object is not loaded keeps its record and is asked for again.
  killed.clear();
  rt.Frame(0.01f);
  EXPECT_EQ(killed, std::vector<std::string>{"fire"});
}

// ---- death and music ------------------------------------------------------------------------------------

TEST_F(GameLoop, TwoSecondsAfterTheFirstPlayerDiesTheGameIsOver) {
  HookPlayers();
  bool dead = false;
  int game_over = 0;
  GameHooks::Get().is_dead = [&](engine::Object&) { return dead; };
  GameHooks::Get().show_game_over = [&] { ++game_over; };
  PlayedSave();
  Open();
  Frames(3, 1.0f);
  EXPECT_EQ(Game().death_timer, 0.0f);
  dead = true;
  Frames(2, 1.0f);
  EXPECT_EQ(game_over, 0);
  rt.Frame(0.5f);
  EXPECT_EQ(game_over, 1);
  EXPECT_FALSE(Game().IsEnabled());
  const float hour = Data().day_time;
  Frames(3, 1.0f);
  EXPECT_EQ(game_over, 1);
  EXPECT_EQ(Data().day_time, hour) << "the game manager's work stops for good";
}

TEST_F(GameLoop, MusicPicksFromThePlaylistWhenNothingPlays) {
  auto clip = std::const_pointer_cast<engine::AudioClip>(engine::testing::SilentClip(1.0f, "tune"));
  settings.music_playlist.push_back(AudioClipMedia{"tune.ogg", clip});
  PlayedSave();
  Open();
  TheAudio& audio = rt.CreateObject("Audio").AddComponent<TheAudio>();
  rt.Frame(0.02f);
  ASSERT_TRUE(audio.IsMusicPlaying(TheGame::kMusicChannel));
  engine::AudioSource* music = audio.GetMusicChannel(TheGame::kMusicChannel);
  ASSERT_NE(music, nullptr);
  EXPECT_FALSE(music->Loop());
  EXPECT_FLOAT_EQ(audio.channels_volume[TheGame::kMusicChannel], TheGame::kMusicVolume);
}

// ---- save, load, new game --------------------------------------------------------------------------------

TEST_F(GameLoop, SaveRecordsWherePlayersStandAndThatTheyReturnThere) {
  HookPlayers();
  PlayedSave();
  Open();
  rt.Frame(0.02f);
  std::vector<std::string> told;
  Game().beforeSave.Add([&](const std::string& name) { told.push_back(name); });
  Player()->transform.SetPosition({5, 0, 7});
  EXPECT_FALSE(Game().Save("bad.name"));
  EXPECT_FALSE(Game().Save(""));
  EXPECT_TRUE(told.empty());
  EXPECT_TRUE(Game().Save("slot2"));
  EXPECT_EQ(told, std::vector<std::string>{"slot2"});
  EXPECT_EQ(Data().player_characters.get(0)->position, Vector3Data(5, 0, 7));
  EXPECT_EQ(Data().current_entry_index, -1);
  EXPECT_EQ(Data().current_scene, "Farm");
  EXPECT_EQ(Data().filename, "slot2");

  // The next start of the scene puts the player back exactly there.
  Open();
  rt.Frame(0.02f);
  EXPECT_EQ(Player()->transform.GetPosition(), glm::vec3(5, 0, 7));
}

TEST_F(GameLoop, NewGameStartsAtTheMorningHourInTheSceneAsked) {
  settings.start_day_time = 7.5f;
  PlayedSave();
  Open();
  int told = 0;
  TheGame::afterNewGame.Add([&] { ++told; });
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
  PlayedSave("Forest").day = 12;
  Open("Forest");
  int told = 0;
  TheGame::afterLoad.Add([&] { ++told; });
  EXPECT_FALSE(TheGame::Load("  "));
  ASSERT_TRUE(TheGame::Load("other"));
  EXPECT_EQ(told, 1);
  EXPECT_EQ(Data().day, 1);
  EXPECT_EQ(PlayerData::file_loaded, "other");
  rt.Frame(0.01f);
  EXPECT_EQ(scene_loads["Forest"], 2) << "fresh data names no scene; the active one is reloaded";
}

}  // namespace
}  // namespace tw
