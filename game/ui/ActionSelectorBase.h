#pragma once
// What the two action menus share: a fixed set of buttons on a ring widget, filled in menu order
// with the actions that can be done now and laid out on an arc opening upwards from the point
// where the menu opens. Each menu starts hidden and inactive.
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/anim/Animator.h"
#include "engine/assets/Field.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIRect.h"
#include "game/ui/ActionSelectorLayout.h"
#include "game/ui/UISlotPanel.h"

namespace tw {

class ActionSelectorButton;
class SAction;

class ActionSelectorBase : public UISlotPanel {
 public:
  static constexpr const char* kHideTrigger = "Hide";

  // ---- designer fields: the radial layout
  engine::Ref<engine::UIRect> ring;  // parent of the buttons, pinned where the menu opens
  float radius = 92.0f;
  float spread = 60.0f;    // degrees between neighbouring buttons
  float max_arc = 300.0f;  // degrees the arc may span at most
  float lift = 0.0f;       // the arc's centre above the opening point
  glm::vec2 button_size{76.0f, 76.0f};

  engine::Ref<engine::Animator> animator;  // found at creation; optional

  ActionSelectorButton* GetButton(UISlot* slot) const;
  int CountButtons() const { return CountActiveSlots(); }

  // Closes both menus of that player, the world menu and the item menu.
  static void HidePlayerMenus(int player_id);

  void OnCreate() override;
  // Both menus answer their buttons and a world right-click the same way.
  void OnStart() override;

  virtual void OnClick(UISlot* button) = 0;
  virtual void OnAccept(UISlot* button) = 0;
  virtual void OnCancel(UISlot* button) = 0;
  virtual void OnMouseClick(glm::vec3 pos) = 0;

  template <class F>
  static void Describe(F& f) {
    UISlotPanel::Describe(f);
    f.Field("ring", &ActionSelectorBase::ring)
        .Field("radius", &ActionSelectorBase::radius, {0, 10000})
        .Field("spread", &ActionSelectorBase::spread, {0, 360})
        .Field("max_arc", &ActionSelectorBase::max_arc, {0, 360})
        .Field("lift", &ActionSelectorBase::lift, {-10000, 10000})
        .Field("button_size", &ActionSelectorBase::button_size, {0, 10000});
  }

 protected:
  void HideButtons();
  // Onto the next free button (with its own title, or the label given); false when every
  // button is taken.
  bool AddButton(const SAction* action);
  bool AddButton(const SAction* action, const std::string& label);
  // The shown buttons around the point (in the ring's space, RingSpace).
  void PlaceButtons(glm::vec2 point);
  // The same, on the arc nearest to upwards (turning first towards the screen's middle) whose
  // buttons cover no other widget that takes the pointer: a cell's menu then never hides the
  // clock, the pause button or the other cells. The arc covering least, when none is clear.
  void PlaceButtonsClear(glm::vec2 point);
  void ResetAnimator();
  // How many of the test points on those buttons (centres in the ring's space) hit another widget.
  int CountCovered(const std::vector<glm::vec2>& centres) const;
  void FireHide();
};

}  // namespace tw
