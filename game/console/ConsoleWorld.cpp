/*
 * Finds the player, save, game, content and ground that commands work on, and words the refusal
 * when a lookup fails. The getters return references, so a failed lookup leaves by an exception
 * instead of a null. Item and Content gather the known ids only after a miss and pass them to
 * Hint, which picks the nearest by edit distance. GroundAt differs: it reports a miss by returning
 * false and leaves ground as it was.
 */
#include "game/console/ConsoleWorld.h"

#include <algorithm>
#include <vector>

#include <fmt/format.h>

#include "game/console/ConsoleAnswer.h"
#include "game/content/CraftData.h"
#include "game/content/ItemData.h"
#include "game/core/PlayerData.h"
#include "game/core/TheGame.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsService.h"
#include "game/player/PlayerCharacter.h"

namespace tw {

namespace {

constexpr float kGroundSearch = 1000.0f;

// Being noreturn, it lets the getters end on a refusal with no return after it.
[[noreturn]] void Refuse(std::string why) { throw ConsoleStop{ConsoleAnswer::Refused(std::move(why))}; }

// Edits (insert, remove, replace one character) from a to b.
size_t Distance(const std::string& a, const std::string& b) {
  // One row of the edit table is enough: after pass i, row[j] holds the edits from the first i
  // characters of a to the first j of b.
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    // diagonal keeps the previous pass's value for j - 1, which row has already overwritten by
    // then; bred to bread comes out as 1.
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

}  // namespace

PlayerCharacter& ConsoleWorld::Player() {
  PlayerCharacter* player = PlayerCharacter::GetFirst();
  if (!player) Refuse("there is no player in this scene");
  return *player;
}

PlayerData& ConsoleWorld::SaveData() {
  PlayerData* pdata = PlayerData::Get();
  if (!pdata) Refuse("no game is loaded");
  return *pdata;
}

TheGame& ConsoleWorld::Game() {
  TheGame* game = TheGame::Get();
  if (!game) Refuse("this scene has no game running");
  return *game;
}

const ItemData& ConsoleWorld::Item(const std::string& id) {
  if (const ItemData* item = ItemData::Get(id)) return *item;
  std::vector<std::string> known;
  for (const ItemData* item : ItemData::GetAll()) known.push_back(item->id);
  // An id that names other content is told as such, without a spelling hint.
  const CraftData* other = CraftData::Get(id);
  Refuse(other ? fmt::format("\"{}\" is not an item", id)
               : fmt::format("there is no item \"{}\"{}", id, Hint(id, known)));
}

const CraftData& ConsoleWorld::Content(const std::string& id) {
  if (const CraftData* data = CraftData::Get(id)) return *data;
  std::vector<std::string> known;
  for (const CraftData* data : CraftData::GetAll()) known.push_back(data->id);
  Refuse(fmt::format("there is nothing called \"{}\"{}", id, Hint(id, known)));
}

bool ConsoleWorld::GroundAt(float x, float z, glm::vec3& ground) {
  engine::Runtime* rt = engine::Runtime::CurrentOrNull();
  if (!rt) return false;
  // Only what the player walks on: the ray passes through the player itself, so a point under
  // the player still finds the ground there.
  const PlayerCharacter* player = PlayerCharacter::GetFirst();
  // With no player to ask, a surface on any layer counts as ground.
  const engine::LayerMask layers = player ? player->ground_layer : engine::LayerMask::All();
  engine::RaycastHit hit;
  const glm::vec3 from(x, kGroundSearch, z);
  if (!engine::PhysicsService::Of(*rt).Raycast(from, glm::vec3(0.0f, -1.0f, 0.0f), hit, 2.0f * kGroundSearch, layers,
                                                engine::QueryTriggers::Ignore))
    return false;
  ground = hit.point;
  return true;
}

std::string ConsoleWorld::Position(glm::vec3 p) { return fmt::format("x {:.1f} y {:.1f} z {:.1f}", p.x, p.y, p.z); }

std::string ConsoleWorld::Hint(const std::string& typed, const std::vector<std::string>& known) {
  const std::string* best = nullptr;
  // A 4-letter word allows max(2, 1) = 2 edits, a 12-letter one 4. The + 1 suits the strict test
  // below, which also keeps the earlier of two equally close ids.
  size_t best_distance = std::max<size_t>(2, typed.size() / 3) + 1;
  for (const std::string& id : known) {
    const size_t d = Distance(typed, id);
    if (d < best_distance) {
      best_distance = d;
      best = &id;
    }
  }
  return best ? fmt::format(" (did you mean {}?)", *best) : std::string();
}

}  // namespace tw
