#pragma once
// Farming a row: with the hoe or the watering can in hand, or seeds selected in the bar, holding
// the use button and moving works every grid tile the pointer (mouse, touch) or the facing
// (keys, pad) passes over, one after the other. Each tile pays its own energy, seed or wear as a
// single use would; a tile already in the wanted state (tilled, sown, watered) is skipped, and
// the row stops with a notice when energy, seeds, the tool or the water run out. Releasing stops
// it after the tile in hand.
//
// A press shorter than the hold delay stays a click (a walk, a hoeing at the spot); the row
// takes over from the pointer's hold, so the body walks from tile to tile instead of after the
// pointer.
#include <deque>
#include <set>
#include <string>
#include <utility>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/assets/Field.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace tw {

class ActionPlant;
class ItemSlot;
class PlayerCharacter;
class Selectable;

class PlayerCharacterRow : public engine::Component {
 public:
  enum class Work { None, Hoe, Sow, Water };

  // ---- settings
  float reach = 1.0f;        // how near the body comes to a tile's centre to work it
  float hold_delay = 0.25f;  // seconds the use button is held before a row starts
  int max_tiles = 64;        // tiles one hold may line up

  engine::Ref<PlayerCharacter> character;  // found at creation
  // The seeds selected before the press: the press itself may end the selection.
  engine::Ref<ItemSlot> seeds_slot;

  // ---- run-time state
  Work work = Work::None;  // what the current hold does
  bool by_pointer = false;
  float held_time = 0.0f;
  std::deque<glm::ivec2> queue;  // tiles waiting, in the order they were passed
  std::set<std::pair<int, int>> passed;
  bool has_last = false;
  glm::ivec2 last_tile{0};
  bool working = false;  // a tile's timed work is running
  bool stopped = false;  // ran out: nothing more this hold
  int worked_count = 0;  // tiles worked in this hold

  // The tile of a ground point: tiles are the 1-unit grid that tilled soil snaps to.
  static glm::ivec2 TileOf(glm::vec3 pos);
  static glm::vec3 TileCentre(glm::ivec2 tile, float y);

  // What the player's hand or selection would do to a row, None when nothing.
  Work CurrentWork() const;
  // A hold is lining tiles up: the pointer's hold walk and the hoe's walk-end hoeing give way.
  bool IsActive() const { return work != Work::None; }
  // The pointer is held but not yet long enough to tell a click from a row: what a click's walk
  // does on arrival (drop or sow the selected item, hoe, use the object) waits meanwhile.
  bool Deciding() const;
  // The body keeps its tile's timed work while the keys still push it along the row.
  bool KeepsAction() const { return IsActive() && working && !by_pointer; }

  // Lines up the tiles from the last one passed to this one (none skipped between frames).
  void PassOver(glm::ivec2 tile);
  void Stop();

  void OnCreate() override;
  void OnFrame() override;

  template <class F>
  static void Describe(F& f) {
    f.Field("reach", &PlayerCharacterRow::reach, {0.1, 10})
        .Field("hold_delay", &PlayerCharacterRow::hold_delay, {0, 5})
        .Field("max_tiles", &PlayerCharacterRow::max_tiles, {1, 1000});
  }

 private:
  bool HeldInput(bool& pointer, glm::vec3& point) const;
  void Begin(Work what, bool pointer);
  void Step();
  // True when the tile was worked or skipped (the queue moves on); false to wait (walking).
  bool WorkTile(glm::ivec2 tile);
  bool Done(glm::ivec2 tile) const;
  bool Hoe(glm::vec3 centre);
  bool Sow(glm::vec3 centre);
  bool Water(glm::vec3 centre);
  void RunOut(const std::string& why);
  const ActionPlant* SeedAction(const ItemSlot* slot) const;
  bool notified_no_soil_ = false;
  glm::vec3 press_point_{0.0f};
  glm::vec2 last_screen_{0.0f};
};

}  // namespace tw
