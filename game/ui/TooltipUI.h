#pragma once
// The hover tooltip: a small panel beside the pointer naming the world object it rests on, with
// its description and, for the objects that have one, a line about their state. It has two
// layouts, with an icon and text only; the one that fits the texts is shown. The pointer must
// rest 0.25 s on the object before it shows (TooltipTarget), and a move of it hides it.
#include <memory>
#include <string>

#include "engine/assets/Field.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"
#include "game/ui/UIPanel.h"

namespace tw::engine {
class Object;
}  // namespace tw::engine

namespace tw {

class CraftData;
class Selectable;

class TooltipUI : public UIPanel {
 public:
  static constexpr float kHideMoveTime = 0.1f;  // a pointer move this recent hides it
  // From the pointer to the tooltip's corner, canvas units.
  static constexpr float kPointerGap = 18.0f;

  // ---- widgets (designer set)
  engine::Ref<engine::Object> icon_group;
  engine::Ref<engine::Object> text_only_group;
  engine::Ref<engine::UIText> title;
  engine::Ref<engine::UIText> desc;
  engine::Ref<engine::UIText> title2;
  engine::Ref<engine::UIText> desc2;
  engine::Ref<engine::UIImage> icon;
  engine::Ref<engine::UIRect> rect;  // found at creation when not set

  engine::Ref<Selectable> target;

  static inline TooltipUI* _instance = nullptr;
  static TooltipUI* Get() { return _instance; }

  void Set(Selectable* atarget, const CraftData* data);
  void Set(Selectable* atarget, const std::string& atitle, const std::string& adesc,
           std::shared_ptr<engine::Texture> aicon);
  void RefreshTooltip();
  Selectable* GetTarget() const { return target.Get(); }
  void Hide(bool instant = false) override;

  void OnCreate() override;
  void OnFrame() override;
  void OnDestroy() override;

  TooltipUI() { display_speed = 4.0f; }

  template <class F>
  static void Describe(F& f) {
    UIPanel::Describe(f);
    f.Field("icon_group", &TooltipUI::icon_group)
        .Field("text_only_group", &TooltipUI::text_only_group)
        .Field("title", &TooltipUI::title)
        .Field("desc", &TooltipUI::desc)
        .Field("title2", &TooltipUI::title2)
        .Field("desc2", &TooltipUI::desc2)
        .Field("icon", &TooltipUI::icon)
        .Field("rect", &TooltipUI::rect);
  }

 private:
  // Beside the pointer, turned to the other side near the right and bottom edges.
  void PlaceAtPointer();
};

}  // namespace tw
