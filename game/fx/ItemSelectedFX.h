#pragma once
// The selected item at the pointer: while a cell is selected (mouse and keyboard only), its icon
// follows the pointer's point on the ground, with the title of what it would do to the object
// under the pointer when the player can do it there. Made by the interface on non-touch builds.
#include "engine/assets/Field.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

namespace tw {

class ItemSlot;
class Selectable;

class ItemSelectedFX : public engine::Component {
 public:
  engine::Ref<engine::Object> icon_group;
  engine::Ref<engine::UIImage> icon;
  engine::Ref<engine::UIText> title;
  float refresh_rate = 0.1f;  // seconds between looks for the selection and the hovered object
  engine::Ref<ItemSlot> current_slot;
  engine::Ref<Selectable> current_select;
  float timer = 0.0f;

  static inline ItemSelectedFX* _instance = nullptr;
  static ItemSelectedFX* Get() { return _instance; }

  void OnCreate() override;
  void OnFrame() override;
  void OnDestroy() override;

  template <class F>
  static void Describe(F& f) {
    f.Field("icon_group", &ItemSelectedFX::icon_group)
        .Field("icon", &ItemSelectedFX::icon)
        .Field("title", &ItemSelectedFX::title)
        .Field("refresh_rate", &ItemSelectedFX::refresh_rate, {0, 60});
  }

 private:
  void Refresh();
};

}  // namespace tw
