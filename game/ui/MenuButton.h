#pragma once
// An entry of a vertical menu (pause, game over, the save list): a push-button that is also a
// slot, so the gamepad cursor can stand on it. Its panel runs it on a click or on the gamepad's
// select; the arrow beside it shows where the cursor is.
#include <string>
#include <vector>

#include "engine/assets/Field.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"
#include "game/ui/UISlot.h"

namespace tw {

class MenuButton : public UISlot {
 public:
  std::string group;      // the buttons of one menu
  bool starting = false;  // where the cursor starts in its menu
  engine::Ref<engine::UIRect> arrow;   // optional: shown while the cursor is on the button
  engine::Ref<engine::UIText> label;   // optional

  static inline std::vector<MenuButton*> button_list;

  // The click of the push-button, when it takes clicks (the same as a pointer click).
  void Click();
  void SetArrow(bool visible);
  void SetLabel(const std::string& text);

  static std::vector<MenuButton*> GetGroup(const std::string& group);
  static MenuButton* GetGroupStart(const std::string& group);

  void OnCreate() override;
  void OnFrame() override;
  void OnDestroy() override;

  template <class F>
  static void Describe(F& f) {
    UISlot::Describe(f);
    f.Field("group", &MenuButton::group)
        .Field("starting", &MenuButton::starting)
        .Field("arrow", &MenuButton::arrow)
        .Field("label", &MenuButton::label);
  }
};

}  // namespace tw
