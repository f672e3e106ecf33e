#pragma once
// One recipe category of the crafting panel: the group's icon, and a highlight while the
// category is open or under the gamepad cursor.
#include "engine/assets/Field.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIImage.h"
#include "game/ui/UISlot.h"

namespace tw {

class GroupData;

class CategorySlot : public UISlot {
 public:
  const GroupData* group = nullptr;
  engine::Ref<engine::UIImage> icon;
  engine::Ref<engine::UIImage> highlight;

  void SetSlot(const GroupData* slot_group);
  const GroupData* GetGroup() const { return group; }

  void OnStart() override;
  void OnFrame() override;

  template <class F>
  static void Describe(F& f) {
    UISlot::Describe(f);
    f.Field("group", &CategorySlot::group)
        .Field("icon", &CategorySlot::icon)
        .Field("highlight", &CategorySlot::highlight);
  }

 private:
  void ShowIcon();
};

}  // namespace tw
