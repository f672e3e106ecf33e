/*
 * Fills and arranges the buttons for both action menus. A menu first frees its buttons with
 * HideButtons, then claims them one by one with AddButton, then calls one of the two placing
 * methods, which consider only active buttons. PlaceButtons uses a single upward arc, while
 * PlaceButtonsClear tries a list of arrangements and scores each with CountCovered. Input events
 * are wired in OnStart to the handlers each menu defines.
 */
#include "game/ui/ActionSelectorBase.h"

#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIService.h"
#include "game/content/SAction.h"
#include "game/controls/PlayerControlsMouse.h"
#include "game/ui/ActionSelector.h"
#include "game/ui/ActionSelectorButton.h"
#include "game/ui/ActionSelectorUI.h"

namespace tw {

namespace {

// Climbs the parent chain, counting the root as under itself; a null object gives false.
bool IsUnder(const engine::Object* o, const engine::Object& root) {
  for (; o; o = o->parent())
    if (o == &root) return true;
  return false;
}

}  // namespace

void ActionSelectorBase::HidePlayerMenus(int player_id) {
  if (ActionSelector* menu = ActionSelector::Get(player_id)) menu->Hide();
  if (ActionSelectorUI* menu = ActionSelectorUI::Get(player_id)) menu->Hide();
}

void ActionSelectorBase::OnCreate() {
  UISlotPanel::OnCreate();
  animator = GetComponent<engine::Animator>();
  // Being inactive does not hide the menu from ActionSelector::Get, which searches its own list.
  object().SetActive(false);
}

void ActionSelectorBase::OnStart() {
  if (PlayerControlsMouse* mouse = PlayerControlsMouse::Get())
    mouse->onRightClick.Add(*this, [this](glm::vec3 pos) { OnMouseClick(pos); });
  onClickSlot.Add(*this, [this](UISlot* s) { OnClick(s); });
  onPressAccept.Add(*this, [this](UISlot* s) { OnAccept(s); });
  onPressCancel.Add(*this, [this](UISlot* s) { OnCancel(s); });
  // The use button closes an open menu just as cancel does.
  onPressUse.Add(*this, [this](UISlot* s) { OnCancel(s); });
}

ActionSelectorButton* ActionSelectorBase::GetButton(UISlot* slot) const {
  return dynamic_cast<ActionSelectorButton*>(slot);
}

void ActionSelectorBase::HideButtons() {
  for (const auto& slot : slots)
    if (slot) slot->Hide();
}

bool ActionSelectorBase::AddButton(const SAction* action) { return AddButton(action, action ? action->title : ""); }

bool ActionSelectorBase::AddButton(const SAction* action, const std::string& label) {
  for (const auto& slot : slots) {
    ActionSelectorButton* button = GetButton(slot.Get());
    // An inactive button counts as free. SetButton activates it, so the next call moves on to the
    // following one and the slots fill in order.
    if (button && !button->object().IsActiveSelf()) {
      button->SetButton(action, label);
      return true;
    }
  }
  return false;
}

void ActionSelectorBase::PlaceButtons(glm::vec2 point) {
  if (!ring) return;
  std::vector<engine::UIRect*> shown;
  for (const auto& slot : slots)
    if (slot && slot->object().IsActiveSelf())
      if (auto* r = slot->GetComponent<engine::UIRect>()) shown.push_back(r);
  RadialLayout layout;
  layout.radius = radius;
  layout.spread = spread;
  layout.max_arc = max_arc;
  layout.lift = lift;
  PlaceRadially(*ring, shown, layout, point, button_size * 0.5f);
}

void ActionSelectorBase::PlaceButtonsClear(glm::vec2 point) {
  if (!ring) return;
  std::vector<engine::UIRect*> shown;
  for (const auto& slot : slots)
    if (slot && slot->object().IsActiveSelf())
      if (auto* r = slot->GetComponent<engine::UIRect>()) shown.push_back(r);
  RadialLayout layout;
  layout.radius = radius;
  layout.spread = spread;
  layout.max_arc = max_arc;
  layout.lift = lift;
  const glm::vec2 half = button_size * 0.5f;
  RingSpace space;
  // With no buttons or no resolved ring space there is nothing to compare, so the plain upward arc
  // is used.
  if (shown.empty() || !RingSpace::Of(*ring, space)) {
    PlaceRadially(*ring, shown, layout, point, half);
    return;
  }
  const int count = static_cast<int>(shown.size());
  // The arc up first, then turned ever further round, towards the middle of the screen first;
  // then the buttons in a column beside the point or a row below or above it.
  const float middle = point.x > space.size.x * 0.5f ? -1.0f : 1.0f;
  // Order is preference, since the first clear candidate wins: 24 arcs, then four columns, then
  // two rows.
  std::vector<std::vector<glm::vec2>> candidates;
  for (int step = 0; step <= 12; ++step)
    for (const float side : {middle, -middle}) {
      // Steps 0 and 12 are straight up and straight down (12 x 15 = 180 degrees), where both sides
      // give the same arc, so each is added once.
      if ((step == 0 || step == 12) && side != middle) continue;
      layout.direction = side * 15.0f * static_cast<float>(step);
      candidates.push_back(layout.Offsets(count));
    }
  // Ten units of gap between neighbours: buttons of 76 stand 86 apart.
  const glm::vec2 apart = button_size + glm::vec2(10.0f);
  for (const float side : {middle, -middle})
    for (const float way : {1.0f, -1.0f})
      candidates.push_back(LineOffsets(count, {side * apart.x, 0.0f}, {0.0f, way * apart.y}));
  for (const float way : {1.0f, -1.0f}) {
    // Centres the row on the point: three buttons 86 apart start at -86 and end at 86.
    const float left = -apart.x * static_cast<float>(count - 1) * 0.5f;
    candidates.push_back(LineOffsets(count, {left, way * apart.y}, {apart.x, 0.0f}));
  }

  size_t best = 0;
  // -1 means nothing has been scored yet; 0 ends the search, as no later candidate could do
  // better.
  int best_covered = -1;
  for (size_t c = 0; c < candidates.size() && best_covered != 0; ++c) {
    // The same shift PlaceAtOffsets applies at the end, so the spots tested are the spots used.
    const glm::vec2 at = KeepOnCanvas(candidates[c], point, half, space.size, layout.margin);
    std::vector<glm::vec2> centres;
    for (const glm::vec2& o : candidates[c]) centres.push_back(at + o);
    const int covered = CountCovered(centres);
    // Strictly less, so on a tie the earlier, preferred arrangement stays.
    if (best_covered < 0 || covered < best_covered) {
      best_covered = covered;
      best = c;
    }
  }
  PlaceAtOffsets(*ring, shown, candidates[best], point, half, layout.margin);
}

int ActionSelectorBase::CountCovered(const std::vector<glm::vec2>& centres) const {
  const engine::UIService* ui = engine::UIService::Find();
  RingSpace space;
  // Without a way to test, everything counts as clear and the caller keeps its first candidate.
  if (!ui || !ring || !RingSpace::Of(*ring, space)) return 0;
  // Nine points over each round button, well inside its square.
  const glm::vec2 reach = button_size * 0.36f;
  // Counts points, not buttons: one button can add up to nine, so a slight overlap scores lower
  // than a full one.
  int covered = 0;
  for (const glm::vec2& centre : centres)
    for (int y = -1; y <= 1; ++y)
      for (int x = -1; x <= 1; ++x) {
        const glm::vec2 at = centre + reach * glm::vec2(static_cast<float>(x), static_cast<float>(y));
        const engine::UIHit hit = ui->Raycast(space.ToScreen(at));
        // Hits on this menu's own widgets do not count, because its buttons may still lie where
        // they were last placed.
        if (hit && !IsUnder(hit.object, object())) ++covered;
      }
  return covered;
}

void ActionSelectorBase::ResetAnimator() {
  if (animator) animator->Rebind();
}

void ActionSelectorBase::FireHide() {
  if (animator) animator->SetTrigger(kHideTrigger);
}

}  // namespace tw
