#include "game/player/PlayerCharacterRow.h"

#include <cmath>
#include <cstdlib>

#include <glm/geometric.hpp>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/actions/ActionPlant.h"
#include "game/actions/ActionWaterPlant.h"
#include "game/actions/FarmingAccess.h"
#include "game/content/EquipSlot.h"
#include "game/content/ItemData.h"
#include "game/controls/PlayerControls.h"
#include "game/controls/PlayerControlsMouse.h"
#include "game/core/TheGame.h"
#include "game/inventory/InventoryData.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerCharacterCraft.h"
#include "game/player/PlayerCharacterHoe.h"
#include "game/ui/ItemSlot.h"
#include "game/ui/PlayerUI.h"
#include "game/ui/TheUI.h"
#include "game/world/Construction.h"
#include "game/world/Plant.h"
#include "game/world/Selectable.h"
#include "game/world/Soil.h"

namespace tw {

// After the character (-20) and the hoe (0): it sees this frame's walk and takes over from both.
TW_REGISTER_COMPONENT(PlayerCharacterRow, 5)

namespace {

constexpr float kTileRadius = 0.45f;  // what stands on a tile is within this of its centre
constexpr float kFacingSlack = 0.75f;  // the point ahead may lie this far from its tile's centre
constexpr float kPointerSlop = 1.0f;   // pixels the pointer moves before it picks a new tile

glm::vec2 PointerOnScreen() {
  const PlayerControlsMouse* mouse = PlayerControlsMouse::Get();
  return mouse ? mouse->GetPointer() : glm::vec2(0.0f);
}

bool HoldsSeeds(const ItemSlot* slot) {
  const ItemData* item = slot ? slot->GetItem() : nullptr;
  return item && item->plant_data;
}

ItemSlot* SelectedSeeds(const PlayerCharacter& body) {
  const PlayerUI* hud = PlayerUI::Get(body.player_id);
  ItemSlot* slot = hud ? hud->GetSelectedSlot() : nullptr;
  return HoldsSeeds(slot) ? slot : nullptr;
}

const ItemData* HandItem(PlayerCharacter& body) {
  InventoryData* equip = body.GetEquipData();
  const InventoryItemData* stack = equip ? equip->GetEquippedItem(EquipSlot::Hand) : nullptr;
  return stack ? stack->GetItem() : nullptr;
}

// The watering action a tile offers the body's hand, or null.
const ActionWaterPlant* WaterAction(const Selectable* select) {
  if (!select) return nullptr;
  for (const SAction* action : select->actions)
    if (const auto* water = dynamic_cast<const ActionWaterPlant*>(action)) return water;
  return nullptr;
}

Soil* SoilAt(glm::vec3 centre) {
  Soil* soil = Soil::GetNearest(centre, kTileRadius);
  return soil;
}

}  // namespace

glm::ivec2 PlayerCharacterRow::TileOf(glm::vec3 pos) {
  return {static_cast<int>(std::lround(pos.x)), static_cast<int>(std::lround(pos.z))};
}

glm::vec3 PlayerCharacterRow::TileCentre(glm::ivec2 tile, float y) {
  return {static_cast<float>(tile.x), y, static_cast<float>(tile.y)};
}

void PlayerCharacterRow::OnCreate() { character = engine::Ref<PlayerCharacter>(GetComponent<PlayerCharacter>()); }

PlayerCharacterRow::Work PlayerCharacterRow::CurrentWork() const {
  PlayerCharacter* body = character.Get();
  if (!body) return Work::None;
  // A selection is a deliberate choice: it wins over the tool in hand.
  if (HoldsSeeds(seeds_slot.Get())) return Work::Sow;
  const ItemData* hand = HandItem(*body);
  if (!hand) return Work::None;
  const PlayerCharacterHoe* hoe = body->GetComponent<PlayerCharacterHoe>();
  if (hoe && hand->HasGroup(hoe->hoe_item)) return Work::Hoe;
  for (const Soil* soil : Soil::GetAll()) {
    const Selectable* select = soil->GetComponent<Selectable>();
    if (const ActionWaterPlant* water = WaterAction(select)) return hand->HasGroup(water->required_item) ? Work::Water : Work::None;
  }
  return Work::None;
}

bool PlayerCharacterRow::HeldInput(bool& pointer, glm::vec3& point) const {
  PlayerCharacter* body = character.Get();
  if (PlayerControlsMouse* mouse = PlayerControlsMouse::Get(); mouse && mouse->IsMouseHold()) {
    pointer = true;
    mouse->MobileCheckRaycast();
    point = mouse->GetPointingPos();
    return true;
  }
  const PlayerControls* controls = body ? PlayerControls::Get(body->player_id) : nullptr;
  if (controls && controls->IsHoldAction()) {
    pointer = false;
    point = body->GetPosition() + body->GetFacing() * reach;
    return true;
  }
  return false;
}

void PlayerCharacterRow::OnFrame() {
  PlayerCharacter* body = character.Get();
  const TheGame* game = TheGame::Get();
  const TheUI* ui = TheUI::Get();
  // Build mode owns the held pointer: it moves the preview.
  const PlayerCharacterCraft* craft = body ? body->Crafting() : nullptr;
  if (!body || (game && game->paused) || (ui && ui->IsBlockingPanelOpened()) || !body->IsControlsEnabled() ||
      (craft && craft->IsBuildMode())) {
    Stop();
    held_time = 0.0f;
    return;
  }
  bool pointer = false;
  glm::vec3 point(0.0f);
  if (!HeldInput(pointer, point)) {
    held_time = 0.0f;
    seeds_slot = engine::Ref<ItemSlot>(SelectedSeeds(*body));
    // Released: the tile in hand finishes, nothing more is lined up.
    if (IsActive()) Stop();
    return;
  }
  if (held_time == 0.0f) {
    press_point_ = point;
    last_screen_ = PointerOnScreen();
  }
  held_time += runtime().time.delta_time;
  if (!IsActive()) {
    if (held_time < hold_delay) return;
    const Work what = CurrentWork();
    if (what == Work::None) return;
    Begin(what, pointer);
  }
  if (pointer != by_pointer) return;  // the other device's hold does not steer this row
  // The camera follows the body along the row: a pointer held still picks no new tiles.
  const glm::vec2 screen = PointerOnScreen();
  if (!stopped && (!pointer || glm::distance(screen, last_screen_) > kPointerSlop)) {
    PassOver(TileOf(point));
    last_screen_ = screen;
  }
  Step();
}

bool PlayerCharacterRow::Deciding() const {
  const PlayerControlsMouse* mouse = PlayerControlsMouse::Get();
  const PlayerCharacter* body = character.Get();
  const PlayerCharacterCraft* craft = body ? body->Crafting() : nullptr;
  if (craft && craft->IsBuildMode()) return false;
  return !IsActive() && mouse && mouse->IsMouseHold() && held_time < hold_delay && CurrentWork() != Work::None;
}

void PlayerCharacterRow::Begin(Work what, bool pointer) {
  work = what;
  by_pointer = pointer;
  queue.clear();
  passed.clear();
  has_last = false;
  working = false;
  stopped = false;
  worked_count = 0;
  notified_no_soil_ = false;
  // The click that started the hold walked to its spot (to hoe it, or to drop a selected item):
  // the row walks from tile to tile instead.
  if (PlayerCharacter* body = character.Get(); body && !body->IsDoingAction()) body->StopAutoAction();
  // The row starts where the button went down, not where the hold delay found the pointer.
  PassOver(TileOf(press_point_));
}

void PlayerCharacterRow::Stop() {
  if (work == Work::None) return;
  work = Work::None;
  queue.clear();
  passed.clear();
  has_last = false;
  if (PlayerCharacter* body = character.Get(); body && by_pointer && !working) body->StopAutoAction();
  working = false;
}

void PlayerCharacterRow::PassOver(glm::ivec2 tile) {
  // Every tile on the line from the last one, so a quick sweep skips none.
  const glm::ivec2 from = has_last ? last_tile : tile;
  const glm::ivec2 d = tile - from;
  const int steps = std::max(std::abs(d.x), std::abs(d.y));
  for (int i = has_last ? 1 : 0; i <= steps; ++i) {
    const float t = steps == 0 ? 0.0f : static_cast<float>(i) / static_cast<float>(steps);
    const glm::ivec2 step(static_cast<int>(std::lround(from.x + d.x * t)), static_cast<int>(std::lround(from.y + d.y * t)));
    if (static_cast<int>(passed.size()) >= max_tiles) break;
    if (passed.insert({step.x, step.y}).second) queue.push_back(step);
  }
  has_last = true;
  last_tile = tile;
}

void PlayerCharacterRow::Step() {
  PlayerCharacter* body = character.Get();
  if (!body || body->IsDoingAction()) return;
  working = false;
  while (!queue.empty() && !stopped) {
    if (!WorkTile(queue.front())) return;
    queue.pop_front();
    if (working) return;  // one timed tile at a time
  }
}

bool PlayerCharacterRow::Done(glm::ivec2 tile) const {
  const glm::vec3 centre = TileCentre(tile, 0.0f);
  switch (work) {
    case Work::Hoe: return Construction::GetNearest(centre, kTileRadius) != nullptr;  // tilled, or built on
    case Work::Sow: {
      const Soil* soil = SoilAt(centre);
      return !soil || soil->GetPlant() || Plant::GetNearest(centre, kTileRadius);
    }
    case Work::Water: {
      const Soil* soil = SoilAt(centre);
      return !soil || soil->IsWatered();
    }
    case Work::None: break;
  }
  return true;
}

bool PlayerCharacterRow::WorkTile(glm::ivec2 tile) {
  PlayerCharacter* body = character.Get();
  const glm::vec3 pos = body->transform().GetPosition();
  const glm::vec3 centre = TileCentre(tile, pos.y);
  // Checked with the true height below, so a tile on a slope is found as well.
  if (Done(tile)) {
    if (work == Work::Sow && !SoilAt(TileCentre(tile, 0.0f)) && !notified_no_soil_) {
      notified_no_soil_ = true;
      PlayerUI::Notice(body->player_id, "Cannot sow here: needs tilled soil");
    }
    return true;
  }
  glm::vec3 to = centre - pos;
  to.y = 0.0f;
  // The facing's tile is any tile the point ahead falls in; the pointer's is walked to.
  if (!by_pointer) {
    if (glm::length(to) > reach + kFacingSlack) return true;  // the body turned away meanwhile
  } else if (glm::length(to) > reach + 0.05f) {
    if (!body->IsAutoMove() || TileOf(body->GetAutoMoveTarget()) != tile) body->MoveTo(centre);
    return false;
  }
  if (body->IsAutoMove()) body->StopMove();
  bool ok = false;
  switch (work) {
    case Work::Hoe: ok = Hoe(centre); break;
    case Work::Sow: ok = Sow(centre); break;
    case Work::Water: ok = Water(centre); break;
    case Work::None: break;
  }
  if (ok) ++worked_count;
  return true;
}

bool PlayerCharacterRow::Hoe(glm::vec3 centre) {
  PlayerCharacter* body = character.Get();
  PlayerCharacterHoe* hoe = body->GetComponent<PlayerCharacterHoe>();
  if (!hoe) return false;
  if (!hoe->CanHoe()) {
    const ItemData* hand = HandItem(*body);
    RunOut(hand && hand->HasGroup(hoe->hoe_item) ? "Too tired to hoe on" : "The hoe is worn out");
    return false;
  }
  hoe->HoeGroundAuto(centre);
  working = body->IsDoingAction();
  return working;
}

const ActionPlant* PlayerCharacterRow::SeedAction(const ItemSlot* slot) const {
  const ItemData* item = slot ? slot->GetItem() : nullptr;
  if (!item) return nullptr;
  for (const SAction* action : item->actions)
    if (const auto* plant = dynamic_cast<const ActionPlant*>(action)) return plant;
  return nullptr;
}

bool PlayerCharacterRow::Sow(glm::vec3 centre) {
  PlayerCharacter* body = character.Get();
  ItemSlot* slot = seeds_slot.Get();
  const ActionPlant* plant = HoldsSeeds(slot) ? SeedAction(slot) : nullptr;
  if (!slot || !plant) {
    RunOut("Out of seeds");
    return false;
  }
  if (!plant->CanDoAction(body, slot)) {
    RunOut("Too tired to sow on");
    return false;
  }
  body->FaceTorward(centre);
  const bool sown = plant->SowAt(body, slot, centre);
  if (sown && !HoldsSeeds(slot)) RunOut("Out of seeds");
  return sown;
}

bool PlayerCharacterRow::Water(glm::vec3 centre) {
  PlayerCharacter* body = character.Get();
  Soil* soil = SoilAt(centre);
  Selectable* tile = soil ? Soil::StandIn(soil->GetComponent<Selectable>()) : nullptr;
  const ActionWaterPlant* water = WaterAction(soil ? soil->GetComponent<Selectable>() : nullptr);
  if (!tile || !water) return false;
  if (farming::EquippedSlotInGroup(body, water->required_item) < 0) {
    RunOut("Out of water");
    return false;
  }
  if (farming::Energy(body) < water->energy) {
    RunOut("Too tired to water on");
    return false;
  }
  water->DoAction(body, tile);
  working = body->IsDoingAction();
  return working;
}

void PlayerCharacterRow::RunOut(const std::string& why) {
  if (stopped) return;
  stopped = true;
  queue.clear();
  if (PlayerCharacter* body = character.Get()) PlayerUI::Notice(body->player_id, why);
}

}  // namespace tw
