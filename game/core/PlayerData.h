#pragma once
// The single root of everything the game remembers. World objects and panels hold only uids
// and write each change here at once, so a save is one serialisation of this record. One record
// is current at a time (`player_data`); it outlives scene loads and is dropped when the runtime
// shuts down.
//
// Records handed out by the getters stay valid until their key is removed or the current
// record is replaced (see OrderedMap).
#include <memory>
#include <string>

#include "engine/nrbf/DateTime.h"
#include "game/core/BuiltConstructionData.h"
#include "game/core/DroppedItemData.h"
#include "game/core/OrderedMap.h"
#include "game/core/PlayerCharacterData.h"
#include "game/core/QuaternionData.h"
#include "game/core/SceneObjectData.h"
#include "game/core/SowedPlantData.h"
#include "game/core/TrainedCharacterData.h"
#include "game/core/Vector3Data.h"
#include "game/core/WorldRegrowthData.h"
#include "game/inventory/InventoryData.h"

namespace tw {

using DateTime = engine::nrbf::DateTime;

class PlayerData {
 public:
  std::string filename;
  std::string version;
  DateTime last_save;
  int world_seed = 0;
  std::string current_scene;
  int current_entry_index = 0;  // -1 saved positions, 0 where the scene puts them, > 0 that entry
  int day = 1;
  float day_time = 6.0f;   // hour of the day, [0, 24)
  float play_time = 0.0f;  // seconds of frame time
  bool new_day = true;
  float master_volume = 1.0f;
  float music_volume = 1.0f;
  float sfx_volume = 1.0f;
  OrderedMap<int, PlayerCharacterData> player_characters;
  OrderedMap<std::string, InventoryData> inventories;
  OrderedMap<std::string, int> unique_ids;
  OrderedMap<std::string, int> removed_objects;
  OrderedMap<std::string, int> hidden_objects;
  OrderedMap<std::string, DroppedItemData> dropped_items;
  OrderedMap<std::string, BuiltConstructionData> built_constructions;
  OrderedMap<std::string, SowedPlantData> sowed_plants;
  OrderedMap<std::string, TrainedCharacterData> trained_characters;
  OrderedMap<std::string, SceneObjectData> scene_objects;
  OrderedMap<std::string, WorldRegrowthData> world_regrowth;

  // The current record and the save name it belongs to.
  static inline std::unique_ptr<PlayerData> player_data;
  static inline std::string file_loaded;
  // The current record's content ids were judged against a loaded item catalogue. A save loaded
  // before any scene (from the command line) has none yet; the game manager judges it later.
  static inline bool content_judged = false;

  // An empty record, for readers that fill every field.
  PlayerData() = default;
  // A new save under that name, made now by this version of the game.
  explicit PlayerData(std::string name);

  // ---- the current record
  static PlayerData* Get() { return player_data.get(); }
  static bool IsLoaded() { return player_data && !file_loaded.empty(); }
  // The last save written, or "player".
  static std::string GetLastSave();
  // Fresh data under the name, in memory only until the first save.
  static PlayerData* NewGame();
  static PlayerData* NewGame(const std::string& name);
  // Reads the file unless that save is already current; null when it cannot be read.
  static PlayerData* Load(const std::string& name);
  static PlayerData* LoadLast();
  // The current record; else the file; else fresh data under the name.
  static PlayerData* AutoLoad(const std::string& name);
  static void Unload();
  static void Delete(const std::string& name);
  // Makes data current and writes it under the name. A record other than the current one is
  // copied in as the current one. False when nothing was written (the reason is logged); with
  // no save files installed the record stays in memory, and that is no failure.
  static bool Save(const std::string& name, PlayerData* data);

  // After every creation and load: repairs, with one log line each, what a damaged file may
  // bring, so the game plays on and the next save is clean. Numbers that are no number (NaN,
  // infinite), a day below 1, an hour outside [0, 24), volumes outside [0, 1], negative money
  // and counts are set to sane values; stacks and world records that cannot be (no quantity, no
  // place, an item id the loaded content lacks) are removed.
  void FixData();
  bool Save() { return Save(file_loaded, this); }

  bool IsNewGame() const { return play_time < 0.0001f; }
  // Game hours since day 1 at 0:00.
  float GetTotalTime() const { return day_time + static_cast<float>(day - 1) * 24.0f; }
  bool IsWorldGenerated() const { return world_seed != 0; }
  bool IsVersionValid() const;

  // ---- world records
  DroppedItemData* AddDroppedItem(const std::string& item_id, const std::string& scene, const Vector3Data& pos,
                                  int quantity, float durability);
  DroppedItemData* AddDroppedItem(const std::string& item_id, const std::string& scene, const Vector3Data& pos,
                                  int quantity, float durability, const std::string& uid);
  void RemoveDroppedItem(const std::string& uid) { dropped_items.erase(uid); }
  DroppedItemData* GetDroppedItem(const std::string& uid) { return dropped_items.get(uid); }

  BuiltConstructionData* AddConstruction(const std::string& construct_id, const std::string& scene,
                                         const Vector3Data& pos, const QuaternionData& rot, float durability);
  void RemoveConstruction(const std::string& uid) { built_constructions.erase(uid); }
  BuiltConstructionData* GetConstructed(const std::string& uid) { return built_constructions.get(uid); }

  SowedPlantData* AddPlant(const std::string& plant_id, const std::string& scene, const Vector3Data& pos,
                           const QuaternionData& rot, int stage);
  void GrowPlant(const std::string& plant_uid, int stage);
  void RemovePlant(const std::string& uid) { sowed_plants.erase(uid); }
  SowedPlantData* GetSowedPlant(const std::string& uid) { return sowed_plants.get(uid); }

  TrainedCharacterData* AddCharacter(const std::string& character_id, const std::string& scene,
                                     const Vector3Data& pos, const QuaternionData& rot);
  void RemoveCharacter(const std::string& uid) { trained_characters.erase(uid); }
  // A designer-placed creature that leaves its scene with the player: from then on it is kept
  // under the same uid as one made during play, of `scene`, and its scene's own copy stays away.
  TrainedCharacterData* AdoptCharacter(const std::string& uid, const std::string& character_id,
                                       const std::string& scene, const Vector3Data& pos, const QuaternionData& rot);
  TrainedCharacterData* GetCharacter(const std::string& uid) { return trained_characters.get(uid); }

  // Moves a trained character, or else records where a designer-placed object now is.
  void SetCharacterPosition(const std::string& uid, const std::string& scene, const Vector3Data& pos,
                            const QuaternionData& rot);
  // The record when it is of that scene; else a new one there, replacing one of another scene.
  SceneObjectData* GetOrCreateSceneObject(const std::string& uid, const std::string& scene);
  SceneObjectData* GetSceneObject(const std::string& uid) { return scene_objects.get(uid); }

  void AddWorldRegrowth(const std::string& uid, const WorldRegrowthData& data) {
    world_regrowth.insert_or_assign(uid, data);
  }
  void RemoveWorldRegrowth(const std::string& uid) { world_regrowth.erase(uid); }
  WorldRegrowthData* GetWorldRegrowth(const std::string& uid) { return world_regrowth.get(uid); }
  bool HasWorldRegrowth(const std::string& uid) const { return world_regrowth.contains(uid); }

  // ---- designer-placed objects
  void RemoveObject(const std::string& uid);
  void ClearRemovedObject(const std::string& uid) { removed_objects.erase(uid); }
  bool IsObjectRemoved(const std::string& uid) const { return Positive(removed_objects, uid); }
  void HideObject(const std::string& uid);
  // Keeps the key at 0, so the object still has a hidden state.
  void ShowObject(const std::string& uid);
  bool IsObjectHidden(const std::string& uid) const { return Positive(hidden_objects, uid); }
  bool HasHiddenState(const std::string& uid) const { return hidden_objects.contains(uid); }

  // ---- custom values
  void SetCustomValue(const std::string& unique_id, int val);
  void RemoveCustomValue(const std::string& unique_id) { unique_ids.erase(unique_id); }
  int GetCustomValue(const std::string& unique_id) const;
  bool HasCustomValue(const std::string& unique_id) const { return unique_ids.contains(unique_id); }

  // ---- players and inventories
  static std::string GetPlayerUID(int player_id) { return "player_" + std::to_string(player_id); }
  static std::string GetPlayerEquipUID(int player_id) { return "player_equip_" + std::to_string(player_id); }

  // The inventory under the uid, whatever its type; made when absent. Null for an empty uid.
  InventoryData* GetInventory(InventoryType type, const std::string& inventory_uid);
  InventoryData* GetInventory(InventoryType type, int player_id) {
    return GetInventory(type, GetPlayerUID(player_id));
  }
  InventoryData* GetEquipInventory(InventoryType type, int player_id) {
    return GetInventory(type, GetPlayerEquipUID(player_id));
  }
  bool HasInventory(const std::string& inventory_uid) const {
    return !inventory_uid.empty() && inventories.contains(inventory_uid);
  }
  bool HasInventory(int player_id) const { return HasInventory(GetPlayerUID(player_id)); }
  bool HasEquipInventory(int player_id) const { return HasInventory(GetPlayerEquipUID(player_id)); }

  // Made when absent.
  PlayerCharacterData* GetPlayerCharacter(int player_id) {
    return &player_characters.try_emplace(player_id, player_id).first->second;
  }

  // Exchanges the stacks of two slots, of one inventory or of two.
  static void SwapInventoryItems(InventoryData* inventory1, int slot1, InventoryData* inventory2, int slot2);
  // Moves the whole stack at slot1 onto the stack of the same item at slot2.
  static void CombineInventoryItems(InventoryData* inventory1, int slot1, InventoryData* inventory2, int slot2);

  template <class S, class V>
  static void VisitFields(S& s, V& v) {
    v("filename", s.filename);
    v("version", s.version);
    v("last_save", s.last_save);
    v("world_seed", s.world_seed);
    v("current_scene", s.current_scene);
    v("current_entry_index", s.current_entry_index);
    v("day", s.day);
    v("day_time", s.day_time);
    v("play_time", s.play_time);
    v("new_day", s.new_day);
    v("master_volume", s.master_volume);
    v("music_volume", s.music_volume);
    v("sfx_volume", s.sfx_volume);
    v("player_characters", s.player_characters);
    v("inventories", s.inventories);
    v("unique_ids", s.unique_ids);
    v("removed_objects", s.removed_objects);
    v("hidden_objects", s.hidden_objects);
    v("dropped_items", s.dropped_items);
    v("built_constructions", s.built_constructions);
    v("sowed_plants", s.sowed_plants);
    v("trained_characters", s.trained_characters);
    v("scene_objects", s.scene_objects);
    v("world_regrowth", s.world_regrowth);
  }
  template <class V>
  void Visit(V& v) { VisitFields(*this, v); }
  template <class V>
  void Visit(V& v) const { VisitFields(*this, v); }

  bool operator==(const PlayerData&) const = default;

 private:
  static bool Positive(const OrderedMap<std::string, int>& map, const std::string& uid) {
    const int* value = map.get(uid);
    return value && *value > 0;
  }
};

}  // namespace tw
