/*
 * Advances the current save record once a frame and carries it from scene to scene. OnCreate loads
 * the last save, OnStart puts players and saved objects back into the scene, and OnFrame runs the
 * clock, the music and the wear pass, whose last step may end the day. Both transitions raise
 * scene_transition, fade and wait, then write the save data before asking for a scene load, so the
 * next scene's OnStart finds what was written here. Save has to run while the players still exist,
 * since it copies positions and headings from the live objects.
 */
#include "game/core/TheGame.h"

#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/assets/Field.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "game/content/ConstructionData.h"
#include "game/content/GameData.h"
#include "game/content/ItemData.h"
#include "game/controls/TheCamera.h"
#include "game/core/ExitZone.h"
#include "game/core/PlayerData.h"
#include "game/core/SaveFiles.h"
#include "game/core/SceneNav.h"
#include "game/core/TheAudio.h"
#include "game/core/WorldRegrowth.h"
#include "game/creatures/Character.h"
#include "game/player/PlayerCharacter.h"
#include "game/ui/BlackPanel.h"
#include "game/ui/PlayerUI.h"
#include "game/ui/TheUI.h"
#include "game/world/Construction.h"
#include "game/world/Item.h"
#include "game/world/Plant.h"

namespace tw {

// After the content loader (-1000), before every other manager and everything that plays.
TW_REGISTER_COMPONENT(TheGame, -900)

namespace {

// Play time below this marks a save that was never played. OnStart lifts it to kFirstPlayTime,
// which lies above the limit, so the next scene load does not start the game again.
constexpr float kNewGameTime = 0.0001f;
constexpr float kFirstPlayTime = 0.01f;
constexpr float kDayEndMargin = 0.5f;  // hours: day bounds closer than this never end a day
// The way a player faces, kept with the save as a custom value under "player_<id>_facing": its
// heading in hundredths of a degree. The record of a player holds no rotation, and the save
// format stays as it is.
constexpr const char* kFacingSuffix = "_facing";
constexpr float kFacingScale = 100.0f;

std::string FacingKey(int player_id) { return "player_" + std::to_string(player_id) + kFacingSuffix; }

// Heading 0 is +z and 90 is +x, because atan2 gets x first. Facing (-1, 0, 0) gives -90, becomes
// 270 and is stored as 27000. The modulo catches rounding at the top: 359.996 would round to 36000
// and is stored as 0.
void SaveFacing(PlayerData& pdata, const PlayerCharacter& player) {
  const glm::vec3 f = player.GetFacing();
  float heading = glm::degrees(std::atan2(f.x, f.z));
  if (heading < 0.0f) heading += 360.0f;
  pdata.SetCustomValue(FacingKey(player.player_id), static_cast<int>(std::lround(heading * kFacingScale)) % 36000);
}

// A save without the value (an older one) leaves the player facing the way the scene does.
void RestoreFacing(const PlayerData& pdata, PlayerCharacter& player, glm::vec3 at) {
  const std::string key = FacingKey(player.player_id);
  if (!pdata.HasCustomValue(key)) return;
  // Undoes SaveFacing: sine goes to x and cosine to z, matching its atan2(x, z). The direction is
  // flat, so any tilt in the saved facing is dropped.
  const float heading = glm::radians(static_cast<float>(pdata.GetCustomValue(key)) / kFacingScale);
  const glm::vec3 dir(std::sin(heading), 0.0f, std::cos(heading));
  player.transform().LookAt(at + dir, glm::vec3(0.0f, 1.0f, 0.0f));
  player.FaceTorward(at + dir);
}

// The bool exists only so that its initializer registers the hook once at program start. Without
// the hook, a second runtime in the same process would meet a dangling _instance and the listeners
// of the first.
const bool kResetOnShutdown = [] {
  engine::Runtime::AddShutdownHook([] {
    TheGame::_instance = nullptr;
    TheGame::afterLoad.Clear();
    TheGame::afterNewGame.Clear();
    TheGame::beforeChangeScene.Clear();
    TheGame::morning_notice.clear();
  });
  return true;
}();

engine::Runtime* Rt() { return engine::Runtime::CurrentOrNull(); }

// Scene loads are asked for at the end of the frame; without a runtime there is nothing to load.
void LoadScene(const std::string& scene) {
  if (engine::Runtime* rt = Rt()) rt->LoadScene(scene);
}

std::string ActiveScene() {
  engine::Runtime* rt = Rt();
  return rt ? rt->ActiveSceneName() : std::string();
}

void MoveCameraTo(glm::vec3 target) {
  if (TheCamera* camera = TheCamera::Get()) camera->MoveToTarget(target);
}

// Scene changes and the night fade out; the fade is not instant.
void StartFade() {
  if (BlackPanel* fade = BlackPanel::Get()) fade->ShowText("", false);
}

// Spawning builds objects that may write their own records; walk a copy of the keys.
template <class Records, class Spawn>
void SpawnEach(const Records& records, Spawn spawn) {
  std::vector<std::string> uids;
  uids.reserve(records.size());
  for (const auto& [uid, record] : records) uids.push_back(uid);
  for (const std::string& uid : uids) spawn(uid);
}

}  // namespace

// ---- access and queries ---------------------------------------------------------------------------

TheGame* TheGame::Get() {
  if (_instance) return _instance;
  if (engine::Runtime* rt = Rt()) _instance = rt->scene().FindFirst<TheGame>();
  return _instance;
}

const GameData& TheGame::Settings() {
  // Kept static so that the returned reference stays valid when there is no GameData.
  static const GameData defaults;
  const GameData* data = GameData::Get();
  return data ? *data : defaults;
}

float TheGame::GetGameTimeSpeed() const { return speed_multiplier * Settings().game_time_mult; }

// 18:00 counts as night and 6:00 as day. Without save data the answer is day.
bool TheGame::IsNight() const {
  const PlayerData* pdata = PlayerData::Get();
  return pdata && (pdata->day_time >= 18.0f || pdata->day_time < 6.0f);
}

void TheGame::Pause() {
  paused = true;
  paused_by_player = true;
  onPause.Invoke(true);
}

void TheGame::Unpause() {
  paused = false;
  paused_by_player = false;
  onPause.Invoke(false);
}

// Sets the same flag as Pause but raises no onPause and marks the pause as gameplay's. There is
// one flag and no count, so the latest of the four calls decides.
void TheGame::PauseScripts() {
  paused = true;
  paused_by_player = false;
}

void TheGame::UnpauseScripts() {
  paused = false;
  paused_by_player = false;
}

// ---- lifecycle ----------------------------------------------------------------------------------------

void TheGame::OnCreate() {
  _instance = this;
  // The content loader came first: a save loaded before it can have its item ids judged now.
  PlayerData* pdata = PlayerData::LoadLast();
  // Without loaded items there is nothing to judge the saved ids against, so the fix is skipped.
  if (pdata && !PlayerData::content_judged && !ItemData::GetAll().empty()) pdata->FixData();
}

void TheGame::OnDestroy() {
  // Another manager may have put itself into _instance by now; its pointer must survive this one's
  // end.
  if (_instance == this) _instance = nullptr;
}

void TheGame::OnStart() {
  PlayerData* pdata = PlayerData::Get();
  if (!pdata) return;
  const std::string scene = ActiveScene();
  // The entry index and the positions belong to the scene the save names, so in any other scene
  // the players stay where they are. The comparison must come before current_scene is overwritten
  // below.
  if (!pdata->current_scene.empty() && pdata->current_scene == scene) PlacePlayers(*pdata);
  pdata->current_scene = scene;

  SpawnSavedObjects(*pdata);

  // Every scene opens with a fade from black.
  if (BlackPanel* fade = BlackPanel::Get(); fade && !fade->IsVisible()) {
    fade->ShowText("", true);
    fade->Hide();
  }

  if (pdata->play_time < kNewGameTime) {
    pdata->play_time = kFirstPlayTime;
    // The first day has begun: a save of it must not begin it again (and refill the player).
    pdata->new_day = false;
    onStartNewGame.Invoke();
    onNewDay.Invoke();
  } else if (pdata->new_day) {
    // Cleared before the event, so a save made by a listener does not begin the day twice.
    pdata->new_day = false;
    onNewDay.Invoke();
  }

  // The night's save wrote over the save file on its own; the morning says so.
  if (!morning_notice.empty()) {
    spdlog::info("{}", morning_notice);
    for (PlayerUI* hud : PlayerUI::GetAll()) hud->ShowNotice(morning_notice);
    morning_notice.clear();
  }
}

// The entry index picks the way of arrival: above 0 it names an exit zone, 0 keeps the scene's own
// placement, and below 0 the saved positions and headings are restored. Save writes -1 for that
// last case.
void TheGame::PlacePlayers(PlayerData& pdata) {
  const int entry_index = pdata.current_entry_index;
  if (entry_index > 0) {
    const ExitZone* zone = ExitZone::GetIndex(entry_index);
    // An entry no zone of the scene has leaves the players where the scene put them.
    if (!zone) {
      spdlog::warn("No exit zone with entry index {} in {}: the players start where the scene puts them", entry_index,
                   ActiveScene());
      return;
    }
    for (PlayerCharacter* player : PlayerCharacter::GetAll())
      ArriveAtEntry(*player, zone->transform().GetPosition(), zone->entry_offset);
    return;
  }
  if (entry_index == 0) return;
  for (PlayerCharacter* player : PlayerCharacter::GetAll()) {
    const glm::vec3 target = pdata.GetPlayerCharacter(player->player_id)->position;
    player->transform().SetPosition(target);
    RestoreFacing(pdata, *player, target);
    MoveCameraTo(target);
  }
}

void TheGame::ArriveAtEntry(PlayerCharacter& player, glm::vec3 zone_position, glm::vec3 entry_offset) {
  const glm::vec3 target = zone_position + entry_offset;
  player.transform().SetPosition(target);
  const glm::vec3 flat(entry_offset.x, 0.0f, entry_offset.z);
  // Normalizing a zero vector would give NaN, so an offset that is nearly vertical leaves the
  // facing alone. With the zone at (10, 0, 5) and offset (0, 0, 2), the player stands at (10, 0,
  // 7) and looks at (10, 0, 8).
  if (glm::length(flat) > 0.1f) {
    const glm::vec3 dir = glm::normalize(flat);
    player.transform().LookAt(target + dir, glm::vec3(0.0f, 1.0f, 0.0f));
    player.FaceTorward(target + dir);
  }
  MoveCameraTo(target);
}

void TheGame::SpawnSavedObjects(PlayerData& pdata) {
  engine::Transform& holder = runtime().CreateObject("SaveFileSpawns").transform;
  SpawnEach(pdata.dropped_items, [&holder](const std::string& uid) { Item::Spawn(uid, &holder); });
  SpawnEach(pdata.built_constructions, [&holder](const std::string& uid) { Construction::Spawn(uid, &holder); });
  SpawnEach(pdata.sowed_plants, [&holder](const std::string& uid) { Plant::Spawn(uid, &holder); });
  SpawnEach(pdata.trained_characters, [&holder](const std::string& uid) { Character::Spawn(uid, &holder); });
}

// ---- every frame ----------------------------------------------------------------------------------------

void TheGame::OnFrame() {
  const TheGame* current = Get();
  // A pause holds back everything below: the death countdown, the clock, play time, wear and the
  // choice of new music.
  if (current && current->paused) return;
  PlayerData* pdata = PlayerData::Get();
  if (!pdata) return;
  const float dt = runtime().time.delta_time;

  if (PlayerCharacter* first = PlayerCharacter::GetFirst(); first && first->IsDead()) {
    death_timer += dt;
    // Disabling the component and testing for it here shows the game over screen once, although
    // the timer stays past the delay.
    if (death_timer > kDeathDelay && IsEnabled()) {
      SetEnabled(false);
      if (TheUI* ui = TheUI::Get()) ui->ShowGameOver();
    }
  }

  // At a speed of 72, a frame of 0.05 seconds adds 72 / 3600 * 0.05 = 0.001 game hours. After the
  // wrap below, day_time is under 24 again.
  pdata->day_time += GetGameTimeSpeed() / 3600.0f * dt;
  if (pdata->day_time >= 24.0f) {
    pdata->day += 1;
    pdata->day_time = 0.0f;
  }
  pdata->play_time += dt;

  PlayMusic();
  UpdateDurability(dt);
}

// Asked every frame, so a new random track starts as soon as the channel falls silent. The same
// track may come twice in a row.
void TheGame::PlayMusic() {
  const auto& playlist = Settings().music_playlist;
  TheAudio* audio = TheAudio::Get();
  if (playlist.empty() || !audio || audio->IsMusicPlaying(kMusicChannel)) return;
  const int pick = engine::Rand().Range(0, static_cast<int>(playlist.size()));
  audio->PlayMusic(kMusicChannel, playlist[static_cast<size_t>(pick)].ptr, kMusicVolume, false);
}

void TheGame::UpdateDurability(float frame_time) {
  PlayerData* pdata = PlayerData::Get();
  if (!pdata) return;
  const float speed = GetGameTimeSpeed() / 3600.0f;
  const float hours = speed * frame_time;
  // Must precede the wear lists, which compare content_.generation() to decide whether to rebuild.
  content_.Refresh();

  // Dropped items: spoilage on the ground; spent ones are spoiled where their object is loaded.
  expired_.clear();
  const auto& dropped = dropped_wear_.Of(
      pdata->dropped_items, content_.generation(),
      [this](const DroppedItemData& item) { return content_.Item(item.item_id); },
      [](const ItemData& idata) { return idata.durability_type == DurabilityType::Spoilage || idata.HasDurability(); });
  // The entries point into the save map, so this loop must not insert or erase records; spent uids
  // are gathered and handled afterwards. Items that do not spoil lose nothing here, but still
  // count as spent once their durability is at or below zero.
  for (const auto& [uid, item, idata] : dropped) {
    if (idata->durability_type == DurabilityType::Spoilage) item->durability -= hours;
    if (item->durability <= 0.0f && idata->HasDurability()) expired_.push_back(*uid);
  }
  // A uid without a loaded object is passed over. Its record stays spent and is gathered again on
  // later frames, until its object is there to spoil.
  for (const std::string& uid : expired_)
    if (Item* item = Item::GetByUID(uid)) item->SpoilItem();

  for (auto& [uid, inventory] : pdata->inventories) inventory.UpdateAllDurability(speed, frame_time, content_);

  // Constructions wear all the time, whether they spoil or simply age.
  expired_.clear();
  const auto wears = [](const ConstructionData& cdata) {
    return cdata.durability_type == DurabilityType::UsageTime || cdata.durability_type == DurabilityType::Spoilage;
  };
  const auto& built_list = built_wear_.Of(
      pdata->built_constructions, content_.generation(),
      [this](const BuiltConstructionData& built) { return content_.Construction(built.construction_id); },
      [&wears](const ConstructionData& cdata) { return wears(cdata) || cdata.HasDurability(); });
  for (const auto& [uid, built, cdata] : built_list) {
    if (wears(*cdata)) built->durability -= hours;
    if (built->durability <= 0.0f && cdata->HasDurability()) expired_.push_back(*uid);
  }
  for (const std::string& uid : expired_)
    if (Construction* construct = Construction::GetByUID(uid)) construct->Kill();

  // Covers every player record in the save. At a speed of 72, a bonus with 0.5 hours left runs out
  // after 25 seconds. Expired types are removed after the walk, since erasing during it would
  // disturb the iteration.
  for (auto& [player_id, character] : pdata->player_characters) {
    expired_bonuses_.clear();
    for (auto& [type, bonus] : character.timed_bonus_effects) {
      bonus.time -= hours;
      if (bonus.time <= 0.0f) expired_bonuses_.push_back(type);
    }
    for (const BonusType type : expired_bonuses_) character.RemoveTimedBonus(type);
  }

  // Regrowth runs down in every scene; it happens only where its scene is loaded.
  expired_.clear();
  const std::string& scene = runtime().ActiveSceneName();
  for (auto& [uid, regrowth] : pdata->world_regrowth) {
    regrowth.time -= hours;
    // A timer of another scene goes on below zero, so an overdue regrowth happens in the first
    // wear pass after its scene is loaded.
    if (regrowth.time <= 0.0f && regrowth.scene == scene) expired_.push_back(uid);
  }
  for (const std::string& uid : expired_) {
    // A copy: what the regrowth makes may write its own records.
    if (const WorldRegrowthData* record = pdata->GetWorldRegrowth(uid)) WorldRegrowth::SpawnRegrowth(WorldRegrowthData(*record));
    // Without this the same record would be gathered and regrown again next frame.
    pdata->RemoveWorldRegrowth(uid);
  }

  EndDayIfPast(*pdata);
}

// Handles bounds on either side of midnight. With start 6 and end 22, the day ends after 22:00;
// with start 6 and end 2, it ends between 2:00 and 6:00. While the fade runs this keeps asking,
// and scene_transition swallows the repeats.
void TheGame::EndDayIfPast(const PlayerData& pdata) {
  const float start = Settings().start_day_time;
  const float end = Settings().end_day_time;
  const float t = pdata.day_time;
  if (end > start + kDayEndMargin) {
    if (t > end) TransitionToNextDay();
  } else if (start > end + kDayEndMargin) {
    if (t > end && t < start) TransitionToNextDay();
  }
}

// ---- transitions ----------------------------------------------------------------------------------------

void TheGame::TransitionToNextDay() {
  // The flag is shared with TransitionToScene, so a day's end reached during the fade to another
  // scene is ignored, and the reverse.
  if (scene_transition) return;
  scene_transition = true;
  StartRoutine(NextDayRoutine());
}

engine::Routine TheGame::NextDayRoutine() {
  StartFade();
  // The clock may run on during this wait; GoToNextDay reckons from the time it finds afterwards.
  co_await engine::WaitSeconds{kTransitionWait};
  GoToNextDay();
}

void TheGame::GoToNextDay() {
  PlayerData* pdata = PlayerData::Get();
  if (!pdata) return;
  const float start = Settings().start_day_time;
  float skipped;
  // On day 3 at 22.5 with start 6, this gives day 4 and 24 - 22.5 + 6 = 7.5 skipped hours. At 2.0
  // the clock has already passed midnight, so the day stays and 4 hours are skipped.
  if (pdata->day_time > start) {
    pdata->day += 1;
    skipped = 24.0f - pdata->day_time + start;
  } else {
    skipped = start - pdata->day_time;
  }
  pdata->day_time = start;
  // Set before Save, so that loading the morning's save also begins the day. The onSkipTime
  // listeners run before it too, and what they change in the save data is written with it.
  pdata->new_day = true;
  onSkipTime.Invoke(skipped);
  if (Save()) morning_notice = fmt::format("Day {}: the game was saved as \"{}\"", pdata->day, pdata->filename);
  SceneNav::RestartLevel();
}

void TheGame::TransitionToScene(const std::string& scene, int entry_index) {
  if (scene_transition) return;
  // Tested before the flag goes up: scene_transition is never lowered, so an unknown name would
  // otherwise block later transitions from this object.
  if (!SceneNav::DoSceneExist(scene)) {
    spdlog::warn("Scene don't exist: {}", scene);
    return;
  }
  scene_transition = true;
  StartRoutine(SceneRoutine(scene, entry_index));
}

// The name is taken by value because the routine outlives the call; a reference could dangle after
// the wait.
engine::Routine TheGame::SceneRoutine(std::string scene, int entry_index) {
  StartFade();
  co_await engine::WaitSeconds{kTransitionWait};
  GoToScene(scene, entry_index);
}

void TheGame::GoToScene(const std::string& scene, int entry_index) {
  if (scene.empty()) return;
  // Written before the load, since the next scene's OnStart compares the scene name and reads the
  // entry index.
  if (PlayerData* pdata = PlayerData::Get()) {
    pdata->current_scene = scene;
    pdata->current_entry_index = entry_index;
  }
  beforeChangeScene.Invoke(scene);
  LoadScene(scene);
}

// ---- save, load, new game ---------------------------------------------------------------------------

bool TheGame::Save() {
  const PlayerData* pdata = PlayerData::Get();
  return pdata && Save(pdata->filename);
}

// A bad name or missing save data returns false before anything is changed. The beforeSave
// listeners run after the player and scene fields are set and before the write, so they can still
// add to the record.
bool TheGame::Save(const std::string& filename) {
  if (!SaveFiles::IsValid(filename)) return false;
  PlayerData* pdata = PlayerData::Get();
  if (!pdata) return false;
  for (const PlayerCharacter* player : PlayerCharacter::GetAll()) {
    pdata->GetPlayerCharacter(player->player_id)->position = player->transform().GetPosition();
    SaveFacing(*pdata, *player);
  }
  pdata->current_scene = ActiveScene();
  pdata->current_entry_index = -1;
  beforeSave.Invoke(filename);
  return PlayerData::Save(filename, pdata);
}

bool TheGame::Load() { return Load(PlayerData::GetLastSave()); }

std::string TheGame::DescribeSave(const PlayerData& pdata) {
  // Floors the whole time in minutes, so the minutes never read 60: 14.99 hours are 899.4 minutes,
  // shown as 14:59.
  const int minutes = static_cast<int>(std::floor(static_cast<double>(pdata.day_time) * 60.0));
  return fmt::format("day {}, {}:{:02} in {}", pdata.day, minutes / 60, minutes % 60,
                     pdata.current_scene.empty() ? "no scene yet" : pdata.current_scene);
}

// The name is checked before Unload, so a bad one leaves the current data in place. True means
// that a load was started, even when no save was found and a new game begins.
bool TheGame::Load(const std::string& filename) {
  if (!SaveFiles::IsValid(filename)) return false;
  PlayerData::Unload();
  PlayerData* pdata = PlayerData::AutoLoad(filename);
  if (pdata->IsNewGame())
    spdlog::info("load \"{}\": no save reads under that name, a new game starts", filename);
  else
    spdlog::info("load \"{}\": {}", filename, DescribeSave(*pdata));
  afterLoad.Invoke();
  // Fresh data made for a name without a readable file names no scene: start it where we are.
  LoadScene(pdata->current_scene.empty() ? ActiveScene() : pdata->current_scene);
  return true;
}

bool TheGame::NewGame() { return NewGame(PlayerData::GetLastSave(), ActiveScene()); }

// Only prepares the data and asks for the scene. The onStartNewGame and onNewDay events come
// later, from OnStart in the loaded scene.
bool TheGame::NewGame(const std::string& filename, const std::string& scene) {
  if (!SaveFiles::IsValid(filename)) return false;
  PlayerData* pdata = PlayerData::NewGame(filename);
  pdata->day_time = Settings().start_day_time;
  spdlog::info("new game \"{}\" in {}", filename, scene);
  afterNewGame.Invoke();
  LoadScene(scene);
  return true;
}

}  // namespace tw
