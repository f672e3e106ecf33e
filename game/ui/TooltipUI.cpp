/*
 * Fills the hover tooltip, keeps it beside the pointer and takes it down again. Set stores the
 * target, writes the texts, picks a layout and shows the panel; OnFrame then refreshes it for as
 * long as the target resolves. A refresh hides it once the target is no longer hovered or the
 * pointer has just moved. Hide drops the target, so a fading tooltip stays where it last stood.
 */
#include "game/ui/TooltipUI.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UICanvas.h"
#include "game/content/CraftData.h"
#include "game/controls/PlayerControlsMouse.h"
#include "game/ui/TheUI.h"
#include "game/world/Selectable.h"

namespace tw {

TW_REGISTER_COMPONENT(TooltipUI, 0)

namespace {
const bool kResetOnShutdown = [] {
  engine::Runtime::AddShutdownHook([] { TooltipUI::_instance = nullptr; });
  return true;
}();

void SetText(const engine::Ref<engine::UIText>& widget, const std::string& text) {
  if (engine::UIText* t = widget.Get()) t->SetText(text);
}

void SetShown(const engine::Ref<engine::Object>& object, bool shown) {
  if (engine::Object* o = object.Get(); o && o->IsActiveSelf() != shown) o->SetActive(shown);
}
}  // namespace

void TooltipUI::OnCreate() {
  UIPanel::OnCreate();
  _instance = this;
  if (!rect) rect = GetComponent<engine::UIRect>();
  // It sits over the world and must never take the pointer from what it describes.
  if (canvas_group) canvas_group->blocks_raycasts = false;
}

void TooltipUI::OnDestroy() {
  UIPanel::OnDestroy();
  // Another tooltip created later may have taken the slot; it keeps it.
  if (_instance == this) _instance = nullptr;
}

void TooltipUI::Set(Selectable* atarget, const CraftData* data) {
  if (!data) return;
  Set(atarget, data->title, data->desc, data->icon.ptr);
}

void TooltipUI::Set(Selectable* atarget, const std::string& atitle, const std::string& adesc,
                    std::shared_ptr<engine::Texture> aicon) {
  target = atarget;
  // Both layouts get the texts, so either can be shown without asking which widgets belong to it.
  SetText(title, atitle);
  SetText(title2, atitle);
  SetText(desc, adesc);
  SetText(desc2, adesc);
  // Read before aicon is moved away below, after which it would test as empty.
  const bool has_icon = aicon != nullptr;
  if (engine::UIImage* img = icon.Get()) img->SetSprite(std::move(aicon));
  SetShown(text_only_group, !has_icon);
  SetShown(icon_group, has_icon);
  Show(false);
  // Places the panel in this same call, and may hide it again at once if the pointer has moved
  // within the last 0.1 s.
  RefreshTooltip();
}

void TooltipUI::RefreshTooltip() {
  const Selectable* t = target.Get();
  if (!t) return;
  PlaceAtPointer();
  const PlayerControlsMouse* mouse = PlayerControlsMouse::Get();
  if (!t->IsHovered() || (mouse && mouse->IsMovingMouse(kHideMoveTime))) Hide();
}

void TooltipUI::PlaceAtPointer() {
  const PlayerControlsMouse* mouse = PlayerControlsMouse::Get();
  const TheUI* ui = TheUI::Get();
  engine::UIRect* r = rect.Get();
  if (!mouse || !ui || !r) return;
  const glm::vec2 pos = ui->ScreenPointToCanvasPos(mouse->GetPointer());
  const engine::UICanvas* canvas = ui->canvas.Get();
  // Canvas positions count from the centre, so the right edge lies at half.x. With half.x 640, a
  // pointer at 500 and a width of 200, 500 + 18 + 200 = 718 runs over: the pivot turns to 1 and
  // the right edge lands at 482.
  const glm::vec2 half = canvas ? canvas->CanvasSize() * 0.5f : glm::vec2(640.0f, 360.0f);
  // Below and to the right of the pointer, unless that runs off the canvas.
  const bool flip_x = pos.x + kPointerGap + r->size_delta.x > half.x;
  const bool flip_y = pos.y + kPointerGap + r->size_delta.y > half.y;
  r->pivot = {flip_x ? 1.0f : 0.0f, flip_y ? 1.0f : 0.0f};
  r->anchored_position = pos + glm::vec2(flip_x ? -kPointerGap : kPointerGap, flip_y ? -kPointerGap : kPointerGap);
}

void TooltipUI::OnFrame() {
  UIPanel::OnFrame();
  // A target that no longer resolves hides the panel. The visibility test keeps onHide from firing
  // again on each frame of the fade.
  if (target.Get()) RefreshTooltip();
  else if (IsVisible()) Hide();
}

void TooltipUI::Hide(bool instant) {
  UIPanel::Hide(instant);
  target = nullptr;
}

}  // namespace tw
