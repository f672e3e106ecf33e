#pragma once
// The game manager, one per playable scene: the clock, the pause, the wear of every timer kept
// in the save data, the automatic end of the day, the fades to another scene or to the next
// morning, and the save, load and new-game entry points. All it advances lives in the current
// PlayerData; a scene load replaces it, and the new one restores the world from the save.
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "game/content/BonusType.h"
#include "game/core/ContentIndex.h"
#include "game/core/WearList.h"

#ifndef TW_MOBILE
#define TW_MOBILE 1  // the phone build: controls, placement and interface take their touch variants
#endif

namespace tw {

struct BuiltConstructionData;
class ConstructionData;
struct DroppedItemData;
class GameData;
class ItemData;
class PlayerCharacter;
class PlayerData;

class TheGame : public engine::Component {
 public:
  static constexpr float kDeathDelay = 2.0f;       // seconds from the first player's death to game over
  static constexpr float kTransitionWait = 1.0f;   // seconds of fade before a scene load
  static constexpr float kMusicVolume = 0.4f;
  static constexpr const char* kMusicChannel = "music";

  engine::Event<const std::string&> beforeSave;
  engine::Event<bool> onPause;
  engine::Event<> onStartNewGame;
  engine::Event<> onNewDay;
  engine::Event<float> onSkipTime;

  bool paused = false;
  bool paused_by_player = false;
  float death_timer = 0.0f;
  float speed_multiplier = 1.0f;
  bool scene_transition = false;  // never reset: the scene load replaces this object

  // These outlive scene loads (they are reset when the runtime shuts down).
  static inline engine::Event<> afterLoad;
  static inline engine::Event<> afterNewGame;
  static inline engine::Event<const std::string&> beforeChangeScene;
  static inline TheGame* _instance = nullptr;

  // _instance, else the scene's first TheGame (stored).
  static TheGame* Get();

  // Game hours per real hour, and per second of frame time.
  float GetGameTimeSpeed() const;
  float GetGameTimeSpeedPerSec() const { return GetGameTimeSpeed() / 3600.0f; }
  void SetGameSpeedMultiplier(float mult) { speed_multiplier = mult; }
  // Fixed hours, whatever the designers' day bounds.
  bool IsNight() const;

  void Pause();
  void Unpause();
  void PauseScripts();
  void UnpauseScripts();
  bool IsPaused() const { return paused; }
  bool IsPausedByPlayer() const { return paused_by_player; }
  bool IsPausedByGameplay() const { return paused && !paused_by_player; }

  // Fade to black, then the change; a second request while one runs is ignored.
  void TransitionToScene(const std::string& scene, int entry_index);
  void TransitionToNextDay();
  static void GoToScene(const std::string& scene, int entry_index);
  void GoToNextDay();
  // A player arriving through an exit: at the zone plus its entry offset, turned along the
  // offset's flat direction, with the camera put onto the arrival point at once.
  static void ArriveAtEntry(PlayerCharacter& player, glm::vec3 zone_position, glm::vec3 entry_offset);

  bool Save();
  bool Save(const std::string& filename);
  static bool Load();
  static bool Load(const std::string& filename);
  static bool NewGame();
  static bool NewGame(const std::string& filename, const std::string& scene);
  // Where a save stands, for the log: "day 3, 14:20 in Farm".
  static std::string DescribeSave(const PlayerData& pdata);
  // What the morning save told the player, shown again by the next scene's HUD; "" once shown.
  static inline std::string morning_notice;

  static constexpr bool IsMobile() { return TW_MOBILE != 0; }

  // The settings in use: the scene's GameData, or a new asset's defaults without one.
  static const GameData& Settings();

  // The wear of one frame of frame_time seconds; run by OnFrame.
  void UpdateDurability(float frame_time);

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;

 private:
  void PlacePlayers(PlayerData& pdata);
  void SpawnSavedObjects(PlayerData& pdata);
  void PlayMusic();
  void EndDayIfPast(const PlayerData& pdata);
  engine::Routine NextDayRoutine();
  engine::Routine SceneRoutine(std::string scene, int entry_index);

  ContentIndex content_;
  WearList<DroppedItemData, ItemData> dropped_wear_;
  WearList<BuiltConstructionData, ConstructionData> built_wear_;
  // Reused every frame so the wear pass does not allocate once warm.
  std::vector<std::string> expired_;
  std::vector<BonusType> expired_bonuses_;
};

}  // namespace tw
