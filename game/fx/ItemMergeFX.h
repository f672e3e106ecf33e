#pragma once
// The hint over a world object of what the selected item would do to it: the item's icon and
// the merge action's title (water the carrot, fill the bucket at the well), shown while an item
// with a merge action for the object is selected and a player could do it. One per grouped
// selectable, made by it at start under the shared "FX" object.
//
// Nothing can show while no item is selected, so the hints sleep then, and their canvas is off
// (a big farm has thousands); one keeps watch and wakes the others when an item is selected.
#include <vector>
#include <glm/vec3.hpp>

#include "engine/assets/Field.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/world/RegistryWatch.h"

namespace tw {

class MAction;
class ItemData;
class ItemSlot;
class Selectable;

class ItemMergeFX : public engine::Component {
 public:
  engine::Ref<engine::Object> icon_group;
  engine::Ref<engine::UIImage> icon;
  engine::Ref<engine::UIText> title;
  engine::Ref<Selectable> target;
  glm::vec3 offset{0.0f, 1.6f, 0.0f};  // where the hint floats over the target

  static inline ItemMergeFX* _instance = nullptr;
  static inline std::vector<ItemMergeFX*> hints;  // oldest first

  // The merge action the selected item would do on the target now, or none.
  const MAction* ShownAction(ItemSlot*& slot) const;

  void OnCreate() override;
  void OnFrame() override;
  void OnDeactivate() override;
  void OnDestroy() override;

  template <class F>
  static void Describe(F& f) {
    f.Field("icon_group", &ItemMergeFX::icon_group)
        .Field("icon", &ItemMergeFX::icon)
        .Field("title", &ItemMergeFX::title)
        .Field("offset", &ItemMergeFX::offset, {-100, 100});
  }

 private:
  void SetShown(bool show);

  static inline RegistryWatch<ItemMergeFX> watch_;

  engine::Ref<engine::Object> canvas_;  // the hint's own canvas, off while it is hidden
};

}  // namespace tw
