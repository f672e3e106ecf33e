#pragma once
// The gamepad cursor of one player: one focused slot panel and its selected slot, moved by the
// controls' slot-navigation pulses. A move follows the selected slot's explicit neighbour in
// that direction when it has one, else steps through the panel's array (left and right by
// one, up and down by a row); from nowhere it enters the navigator's default panel for that
// direction. The select, use and cancel buttons press the selected slot.
#include <vector>

#include <glm/vec2.hpp>

#include "engine/assets/Field.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace tw {

class UISlot;
class UISlotPanel;

class KeyControlsUI : public engine::Component {
 public:
  // Explicit neighbours may lead through hidden panels; a loop of them must not recurse for ever.
  static constexpr int kMaxNavigateDepth = 32;

  int player_id = 0;
  engine::Ref<UISlotPanel> default_top;
  engine::Ref<UISlotPanel> default_down;
  engine::Ref<UISlotPanel> default_left;
  engine::Ref<UISlotPanel> default_right;

  static inline std::vector<KeyControlsUI*> controls_ui_list;

  static KeyControlsUI* Get(int player_id);
  static const std::vector<KeyControlsUI*>& GetAll() { return controls_ui_list; }

  void Navigate(glm::vec2 dir);
  void Navigate(UISlotPanel* panel, glm::vec2 dir);
  void NavigateTo(UISlot* slot, glm::vec2 dir);
  void NavigateAuto(UISlotPanel* panel, glm::vec2 dir);
  void StopNavigate();

  UISlotPanel* GetFocusedPanel() const;
  UISlot* GetSelectedSlot() const;
  int GetSelectedIndex() const;
  bool IsPanelFocus() const { return GetFocusedPanel() != nullptr; }
  bool IsPanelFocusItem() const;
  bool IsGamePad() const;

  static bool IsLeft(glm::vec2 dir) { return dir.x < -0.1f; }
  static bool IsRight(glm::vec2 dir) { return dir.x > 0.1f; }
  static bool IsUp(glm::vec2 dir) { return dir.y > 0.1f; }
  static bool IsDown(glm::vec2 dir) { return dir.y < -0.1f; }

  void OnCreate() override;
  void OnFrame() override;
  void OnDestroy() override;

  template <class F>
  static void Describe(F& f) {
    f.Field("player_id", &KeyControlsUI::player_id)
        .Field("default_top", &KeyControlsUI::default_top)
        .Field("default_down", &KeyControlsUI::default_down)
        .Field("default_left", &KeyControlsUI::default_left)
        .Field("default_right", &KeyControlsUI::default_right);
  }

 private:
  void NavigateFrom(UISlotPanel* panel, glm::vec2 dir, int depth);
  void NavigateToFrom(UISlot* slot, glm::vec2 dir, int depth);
  void NavigateAutoFrom(UISlotPanel* panel, glm::vec2 dir, int depth);
};

}  // namespace tw
