#include "game/core/TheGame.h"

#include <glm/geometric.hpp>

#include "engine/assets/Field.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "game/content/ConstructionData.h"
#include "game/content/GameData.h"
#include "game/content/ItemData.h"
#include "game/core/GameHooks.h"
#include "game/core/PlayerData.h"
#include "game/core/SaveFiles.h"
#include "game/core/TheAudio.h"

namespace tw {

// After the content loader (-1000), before every other manager and everything that plays.
TW_REGISTER_COMPONENT(TheGame, -900)

namespace {

constexpr float kNewGameTime = 0.0001f;
constexpr float kFirstPlayTime = 0.01f;
constexpr float kDayEndMargin = 0.5f;  // hours: day bounds closer than this never end a day

const bool kResetOnShutdown = [] {
  engine::Runtime::AddShutdownHook([] {
    TheGame::_instance = nullptr;
    TheGame::afterLoad.Clear();
    TheGame::afterNewGame.Clear();
    TheGame::beforeChangeScene.Clear();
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

std::vector<engine::Object*> Players() {
  const GameHooks& hooks = GameHooks::Get();
  return hooks.players ? hooks.players() : std::vector<engine::Object*>{};
}

}  // namespace

// ---- access and queries ---------------------------------------------------------------------------

TheGame* TheGame::Get() {
  if (_instance) return _instance;
  if (engine::Runtime* rt = Rt()) _instance = rt->scene().FindFirst<TheGame>();
  return _instance;
}

const GameData& TheGame::Settings() {
  static const GameData defaults;
  const GameData* data = GameData::Get();
  return data ? *data : defaults;
}

float TheGame::GetGameTimeSpeed() const { return speed_multiplier * Settings().game_time_mult; }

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
  if (pdata && !PlayerData::content_judged && !ItemData::GetAll().empty()) pdata->FixData();
}

void TheGame::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}

void TheGame::OnStart() {
  PlayerData* pdata = PlayerData::Get();
  if (!pdata) return;
  const std::string scene = ActiveScene();
  if (!pdata->current_scene.empty() && pdata->current_scene == scene) PlacePlayers(*pdata);
  pdata->current_scene = scene;

  SpawnSavedObjects(*pdata);

  // Every scene opens with a fade from black.
  const GameHooks& hooks = GameHooks::Get();
  if (hooks.fade_visible && !hooks.fade_visible()) {
    if (hooks.fade_show) hooks.fade_show(true);
    if (hooks.fade_hide) hooks.fade_hide();
  }

  if (pdata->play_time < kNewGameTime) {
    pdata->play_time = kFirstPlayTime;
    onStartNewGame.Invoke();
    onNewDay.Invoke();
  } else if (pdata->new_day) {
    pdata->new_day = false;
    onNewDay.Invoke();
  }
}

void TheGame::PlacePlayers(PlayerData& pdata) {
  const int entry_index = pdata.current_entry_index;
  if (entry_index == 0) return;
  const GameHooks& hooks = GameHooks::Get();
  std::optional<GameHooks::Entry> entry;
  if (entry_index > 0 && hooks.find_entry) entry = hooks.find_entry(entry_index);
  for (engine::Object* player : Players()) {
    if (!player) continue;
    glm::vec3 target;
    if (entry_index < 0) {
      const int player_id = hooks.player_id ? hooks.player_id(*player) : 0;
      target = pdata.GetPlayerCharacter(player_id)->position;
      player->transform.SetPosition(target);
    } else {
      if (!entry) continue;
      target = entry->position + entry->entry_offset;
      player->transform.SetPosition(target);
      const glm::vec3 flat(entry->entry_offset.x, 0.0f, entry->entry_offset.z);
      if (glm::length(flat) > 0.1f) {
        const glm::vec3 dir = glm::normalize(flat);
        player->transform.LookAt(target + dir, glm::vec3(0.0f, 1.0f, 0.0f));
        if (hooks.face_toward) hooks.face_toward(*player, target + dir);
      }
    }
    if (hooks.camera_move_to) hooks.camera_move_to(target);
  }
}

void TheGame::SpawnSavedObjects(PlayerData& pdata) {
  engine::Object& holder = runtime().CreateObject("SaveFileSpawns");
  const GameHooks& hooks = GameHooks::Get();
  // Spawning builds objects that may write their own records; walk a copy of the keys.
  auto spawn_all = [&holder](const auto& records, const GameHooks::Spawner& spawn) {
    if (!spawn) return;
    std::vector<std::string> uids;
    uids.reserve(records.size());
    for (const auto& [uid, record] : records) uids.push_back(uid);
    for (const std::string& uid : uids) spawn(uid, holder.transform);
  };
  spawn_all(pdata.dropped_items, hooks.spawn_dropped_item);
  spawn_all(pdata.built_constructions, hooks.spawn_construction);
  spawn_all(pdata.sowed_plants, hooks.spawn_plant);
  spawn_all(pdata.trained_characters, hooks.spawn_character);
}

// ---- every frame ----------------------------------------------------------------------------------------

void TheGame::OnFrame() {
  const TheGame* current = Get();
  if (current && current->paused) return;
  PlayerData* pdata = PlayerData::Get();
  if (!pdata) return;
  const float dt = runtime().time.delta_time;
  const GameHooks& hooks = GameHooks::Get();

  engine::Object* first = hooks.first_player ? hooks.first_player() : nullptr;
  if (first && hooks.is_dead && hooks.is_dead(*first)) {
    death_timer += dt;
    if (death_timer > kDeathDelay && IsEnabled()) {
      SetEnabled(false);
      if (hooks.show_game_over) hooks.show_game_over();
    }
  }

  pdata->day_time += GetGameTimeSpeed() / 3600.0f * dt;
  if (pdata->day_time >= 24.0f) {
    pdata->day += 1;
    pdata->day_time = 0.0f;
  }
  pdata->play_time += dt;

  PlayMusic();
  UpdateDurability(dt);
}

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
  const GameHooks& hooks = GameHooks::Get();
  content_.Refresh();

  // Dropped items: spoilage on the ground; spent ones are spoiled where their object is loaded.
  expired_.clear();
  for (auto& [uid, item] : pdata->dropped_items) {
    const ItemData* idata = content_.Item(item.item_id);
    if (!idata) continue;
    if (idata->durability_type == DurabilityType::Spoilage) item.durability -= hours;
    if (item.durability <= 0.0f && idata->HasDurability()) expired_.push_back(uid);
  }
  if (hooks.spoil_item)
    for (const std::string& uid : expired_) hooks.spoil_item(uid);

  for (auto& [uid, inventory] : pdata->inventories) inventory.UpdateAllDurability(speed, frame_time, content_);

  // Constructions wear all the time, whether they spoil or simply age.
  expired_.clear();
  for (auto& [uid, built] : pdata->built_constructions) {
    const ConstructionData* cdata = content_.Construction(built.construction_id);
    if (!cdata) continue;
    if (cdata->durability_type == DurabilityType::UsageTime || cdata->durability_type == DurabilityType::Spoilage)
      built.durability -= hours;
    if (built.durability <= 0.0f && cdata->HasDurability()) expired_.push_back(uid);
  }
  if (hooks.kill_construction)
    for (const std::string& uid : expired_) hooks.kill_construction(uid);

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
    if (regrowth.time <= 0.0f && regrowth.scene == scene) expired_.push_back(uid);
  }
  for (const std::string& uid : expired_) {
    const WorldRegrowthData* regrowth = pdata->GetWorldRegrowth(uid);
    if (!regrowth) continue;
    const WorldRegrowthData data = *regrowth;  // the spawn may schedule new regrowth
    if (hooks.spawn_regrowth) hooks.spawn_regrowth(data);
    pdata->RemoveWorldRegrowth(uid);
  }

  EndDayIfPast(*pdata);
}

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
  if (scene_transition) return;
  scene_transition = true;
  StartRoutine(NextDayRoutine());
}

engine::Routine TheGame::NextDayRoutine() {
  if (const auto& show = GameHooks::Get().fade_show) show(false);
  co_await engine::WaitSeconds{kTransitionWait};
  GoToNextDay();
}

void TheGame::GoToNextDay() {
  PlayerData* pdata = PlayerData::Get();
  if (!pdata) return;
  const float start = Settings().start_day_time;
  float skipped;
  if (pdata->day_time > start) {
    pdata->day += 1;
    skipped = 24.0f - pdata->day_time + start;
  } else {
    skipped = start - pdata->day_time;
  }
  pdata->day_time = start;
  pdata->new_day = true;
  onSkipTime.Invoke(skipped);
  Save();
  LoadScene(ActiveScene());
}

void TheGame::TransitionToScene(const std::string& scene, int entry_index) {
  if (scene_transition) return;
  engine::Runtime* rt = Rt();
  if (!rt || !rt->SceneExists(scene)) {
    spdlog::warn("Scene don't exist: {}", scene);
    return;
  }
  scene_transition = true;
  StartRoutine(SceneRoutine(scene, entry_index));
}

engine::Routine TheGame::SceneRoutine(std::string scene, int entry_index) {
  if (const auto& show = GameHooks::Get().fade_show) show(false);
  co_await engine::WaitSeconds{kTransitionWait};
  GoToScene(scene, entry_index);
}

void TheGame::GoToScene(const std::string& scene, int entry_index) {
  if (scene.empty()) return;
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

bool TheGame::Save(const std::string& filename) {
  if (!SaveFiles::IsValid(filename)) return false;
  PlayerData* pdata = PlayerData::Get();
  if (!pdata) return false;
  const GameHooks& hooks = GameHooks::Get();
  for (engine::Object* player : Players()) {
    if (!player) continue;
    const int player_id = hooks.player_id ? hooks.player_id(*player) : 0;
    pdata->GetPlayerCharacter(player_id)->position = player->transform.GetPosition();
  }
  pdata->current_scene = ActiveScene();
  pdata->current_entry_index = -1;
  beforeSave.Invoke(filename);
  return PlayerData::Save(filename, pdata);
}

bool TheGame::Load() { return Load(PlayerData::GetLastSave()); }

bool TheGame::Load(const std::string& filename) {
  if (!SaveFiles::IsValid(filename)) return false;
  PlayerData::Unload();
  PlayerData* pdata = PlayerData::AutoLoad(filename);
  afterLoad.Invoke();
  // Fresh data made for a name without a readable file names no scene: start it where we are.
  LoadScene(pdata->current_scene.empty() ? ActiveScene() : pdata->current_scene);
  return true;
}

bool TheGame::NewGame() { return NewGame(PlayerData::GetLastSave(), ActiveScene()); }

bool TheGame::NewGame(const std::string& filename, const std::string& scene) {
  if (!SaveFiles::IsValid(filename)) return false;
  PlayerData* pdata = PlayerData::NewGame(filename);
  pdata->day_time = Settings().start_day_time;
  afterNewGame.Invoke();
  LoadScene(scene);
  return true;
}

}  // namespace tw
