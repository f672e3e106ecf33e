/*
 * Feeds the hover tooltip from the object's components. OnCreate caches the ones that can supply
 * content, GetData picks the first that has any, and GetStateLines gathers state text. OnFrame
 * sleeps while the object is not hovered, waits for the mouse to rest, then sets the tooltip again
 * each frame, so changing state stays current.
 */
#include "game/ui/TooltipTarget.h"

#include "engine/core/Object.h"
#include "game/content/CraftData.h"
#include "game/controls/PlayerControlsMouse.h"
#include "game/creatures/AnimalLivestock.h"
#include "game/creatures/Character.h"
#include "game/ui/TooltipUI.h"
#include "game/world/Construction.h"
#include "game/world/Door.h"
#include "game/world/Firepit.h"
#include "game/world/Furnace.h"
#include "game/world/Item.h"
#include "game/world/Plant.h"
#include "game/world/Selectable.h"
#include "game/world/Trap.h"

namespace tw {

TW_REGISTER_COMPONENT(TooltipTarget, 0)

void TooltipTarget::OnCreate() {
  select = GetComponent<Selectable>();
  construct = GetComponent<Construction>();
  plant = GetComponent<Plant>();
  item = GetComponent<Item>();
  character = GetComponent<Character>();
}

// A component without data does not end the search; the next kind is tried.
const CraftData* TooltipTarget::GetData() const {
  if (const Construction* c = construct.Get(); c && c->data) return c->data;
  if (const Plant* p = plant.Get(); p && p->data) return p->data;
  if (const Item* i = item.Get(); i && i->data) return i->data;
  if (const Character* c = character.Get(); c && c->data) return c->data;
  return nullptr;
}

std::string TooltipTarget::GetStateLines() const {
  std::string lines;
  // Skips empty lines and puts the break before a line, so the result never starts or ends with a
  // blank one.
  auto add = [&lines](const std::string& line) {
    if (line.empty()) return;
    if (!lines.empty()) lines += '\n';
    lines += line;
  };
  if (const Plant* p = plant.Get()) add(p->GetTooltipInfo());
  if (const AnimalLivestock* animal = GetComponent<AnimalLivestock>()) add(animal->GetTooltipInfo());
  if (const Firepit* f = GetComponent<Firepit>()) add(f->GetTooltipInfo());
  if (const Furnace* f = GetComponent<Furnace>()) add(f->GetTooltipInfo());
  if (const Trap* t = GetComponent<Trap>()) add(t->GetTooltipInfo());
  if (const Door* d = GetComponent<Door>()) add(d->GetTooltipInfo());
  return lines;
}

void TooltipTarget::OnFrame() {
  TooltipUI* tooltip = TooltipUI::Get();
  const Selectable* s = select.Get();
  if (s && !s->IsHovered()) {
    SleepFrames();  // its selectable wakes it when the pointer comes onto the object
    return;
  }
  const PlayerControlsMouse* mouse = PlayerControlsMouse::Get();
  if (!tooltip || !s || (mouse && mouse->IsMovingMouse(kRestTime))) return;

  // Automatic without any content falls back to the component's own title, text and icon, just as
  // Custom does.
  const CraftData* data = type == TooltipTargetType::Automatic ? GetData() : nullptr;
  std::string atitle = data ? data->title : title;
  std::string adesc = data ? data->desc : text;
  std::shared_ptr<engine::Texture> aicon = data ? data->icon.ptr : icon.ptr;
  // State is added for both types; with no description it stands alone, without a leading line
  // break.
  if (const std::string state = GetStateLines(); !state.empty()) adesc = adesc.empty() ? state : adesc + "\n" + state;
  tooltip->Set(select.Get(), atitle, adesc, std::move(aicon));
}

}  // namespace tw
