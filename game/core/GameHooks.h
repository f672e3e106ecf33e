#pragma once
// The game manager drives Parts that sit above it (the player and the camera, world objects and
// creatures, exit zones and regrowth, the interface). Those link against this library, so it
// cannot call them by name; each fills its slots here when its library loads. An empty slot
// skips its step, so the game loop runs on its own in tools, tests and scenes without a player.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace tw::engine {
class Object;
class Transform;
}  // namespace tw::engine

namespace tw {

struct WorldRegrowthData;

struct GameHooks {
  // ---- player characters (PlayerCharacter) and the camera (TheCamera)
  // The characters of the scene, in registry order.
  std::function<std::vector<engine::Object*>()> players;
  // The first of them, or null; asked every frame.
  std::function<engine::Object*()> first_player;
  std::function<int(engine::Object& player)> player_id;
  std::function<bool(engine::Object& player)> is_dead;
  // Makes the character face a world point (FaceTorward).
  std::function<void(engine::Object& player, glm::vec3 target)> face_toward;
  // Puts the camera onto a point at once.
  std::function<void(glm::vec3 target)> camera_move_to;

  // ---- exit zones (ExitZone.GetIndex)
  struct Entry {
    glm::vec3 position{0.0f};      // the zone's position
    glm::vec3 entry_offset{0.0f};  // arrival point relative to it
  };
  std::function<std::optional<Entry>(int entry_index)> find_entry;

  // ---- saved objects of the scene, each spawned by its kind under the holder from the record
  // under uid; a spawner skips records of other scenes and of content that no longer exists.
  using Spawner = std::function<void(const std::string& uid, engine::Transform& holder)>;
  Spawner spawn_dropped_item;  // Item.Spawn
  Spawner spawn_construction;  // Construction.Spawn
  Spawner spawn_plant;         // Plant.Spawn
  Spawner spawn_character;     // Character.Spawn

  // ---- wear: act on the live object with that uid, if the scene holds one
  std::function<void(const std::string& uid)> spoil_item;         // Item.GetByUID, SpoilItem
  std::function<void(const std::string& uid)> kill_construction;  // Construction.GetByUID, Kill
  std::function<void(const WorldRegrowthData& data)> spawn_regrowth;  // WorldRegrowth.SpawnRegrowth

  // ---- interface: the black fade panel and the game-over panel
  std::function<bool()> fade_visible;
  std::function<void(bool instant)> fade_show;
  std::function<void()> fade_hide;
  std::function<void()> show_game_over;

  // The slots of this process.
  static GameHooks& Get();
};

}  // namespace tw
