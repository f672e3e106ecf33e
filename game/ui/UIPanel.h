#pragma once
// A fading panel: the base of every screen element. Show and Hide switch the logical state at
// once; the opacity of the panel's group follows at display_speed per second, and a panel that
// has faded out deactivates its object, which ends its per-frame work. Every panel starts
// hidden.
#include <vector>

#include "engine/assets/Field.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIGroup.h"

namespace tw {

class UIPanel : public engine::Component {
 public:
  static constexpr float kInstantSpeed = 0.01f;  // below this every show or hide is instant
  static constexpr float kHiddenAlpha = 0.01f;
  static constexpr float kFullAlpha = 0.99f;

  float display_speed = 4.0f;
  engine::Event<> onShow;
  engine::Event<> onHide;
  engine::Ref<engine::UIGroup> canvas_group;
  bool visible = false;

  virtual void Toggle(bool instant = false);
  virtual void Show(bool instant = false);
  virtual void Hide(bool instant = false);
  // The end of a fade-out: the base deactivates the panel's object.
  virtual void AfterHide();

  void SetVisible(bool visi);
  bool IsVisible() const { return visible; }
  bool IsFullyVisible() const { return visible && GetAlpha() > kFullAlpha; }
  float GetAlpha() const;

  // Every live panel, in creation order (the blocking tests look panels up by kind).
  static const std::vector<UIPanel*>& GetAllPanels();

  void OnCreate() override;
  void OnFrame() override;
  void OnDestroy() override;

  template <class F>
  static void Describe(F& f) {
    f.Field("display_speed", &UIPanel::display_speed, {0.01, 1000});
  }

 protected:
  void SetAlpha(float alpha);
};

}  // namespace tw
