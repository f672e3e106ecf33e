#pragma once
// One button of an action menu: the action it runs, its title, and a highlight shown while the
// gamepad cursor stands on it.
#include <string>

#include "engine/assets/Field.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/ui/UISlot.h"

namespace tw {

class SAction;

class ActionSelectorButton : public UISlot {
 public:
  engine::Ref<engine::UIText> title;
  engine::Ref<engine::UIImage> highlight;
  const SAction* action = nullptr;

  // Shows the button for the action, with its title or the label given.
  void SetButton(const SAction* saction);
  void SetButton(const SAction* saction, const std::string& label);
  const SAction* GetAction() const { return action; }

  void OnCreate() override;
  void OnFrame() override;

  template <class F>
  static void Describe(F& f) {
    UISlot::Describe(f);
    f.Field("title", &ActionSelectorButton::title).Field("highlight", &ActionSelectorButton::highlight);
  }
};

}  // namespace tw
