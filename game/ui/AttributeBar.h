#pragma once
// One of the player's attributes (health, hunger, ...) on the HUD: keeps the progress bar on
// the same object at the attribute's value and maximum.
#include "engine/assets/Field.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/content/AttributeType.h"

namespace tw {

class PlayerUI;
class ProgressBar;

class AttributeBar : public engine::Component {
 public:
  AttributeType attribute = AttributeType::Health;

  engine::Ref<PlayerUI> parent_ui;  // found at creation
  engine::Ref<ProgressBar> bar;     // found at creation

  void OnCreate() override;
  void OnFrame() override;

  template <class F>
  static void Describe(F& f) {
    f.Field("attribute", &AttributeBar::attribute);
  }
};

}  // namespace tw
