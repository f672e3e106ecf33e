#pragma once
// One cell of an item panel: an item's icon, its quantity (above 1 only), its title while the
// cell is selected, its durability and a spoilage tint, a placeholder while empty, and a
// highlight for the selection and the gamepad cursor. A cell whose item or quantity changes
// plays "Gain": the trigger of its Animator when it has one, else a short pop of the icon.
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/render/Texture.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/ui/GainPop.h"
#include "game/ui/UISlot.h"

namespace tw {

class ConstructionData;
class CraftData;
class InventoryData;
class ItemData;

class ItemSlot : public UISlot {
 public:
  static constexpr float kCursorOpacity = 0.8f;  // of the highlight under the gamepad cursor only

  // ---- widgets (designer set; all but icon and value optional)
  engine::Ref<engine::UIImage> icon;
  engine::Ref<engine::UIText> value;
  engine::Ref<engine::UIText> title;
  engine::Ref<engine::UIText> dura;
  engine::Ref<engine::UIImage> default_icon;
  engine::Ref<engine::UIImage> highlight;
  engine::Ref<engine::UIImage> filter;
  engine::Ref<engine::Animator> animator;  // found at start

  // ---- what the cell shows
  const CraftData* item = nullptr;
  int quantity = 0;
  float durability = 0.0f;  // percent
  float highlight_opacity = 1.0f;

  void SetSlot(const CraftData* item_data, int item_quantity, bool is_selected);
  void SetSlotCustom(std::shared_ptr<engine::Texture> sicon, const std::string& stitle, int item_quantity,
                     bool is_selected);
  void SetDurability(int percent, bool show_value);
  void SetFilter(int filter_level);
  void ShowTitle();
  void Select();
  void Unselect();
  void AnimateGain();

  const CraftData* GetCraftable() const { return item; }
  const ItemData* GetItem() const;
  const ConstructionData* GetConstruction() const;
  int GetQuantity() const { return quantity; }
  float GetDurability() const { return durability; }
  // Of the item panel that owns the cell; empty or null without one.
  std::string GetInventoryUID() const;
  InventoryData* GetInventory() const;

  void OnStart() override;
  void OnFrame() override;

  template <class F>
  static void Describe(F& f) {
    UISlot::Describe(f);
    f.Field("icon", &ItemSlot::icon)
        .Field("value", &ItemSlot::value)
        .Field("title", &ItemSlot::title)
        .Field("dura", &ItemSlot::dura)
        .Field("default_icon", &ItemSlot::default_icon)
        .Field("highlight", &ItemSlot::highlight)
        .Field("filter", &ItemSlot::filter);
  }

 private:
  void ShowIcon(std::shared_ptr<engine::Texture> texture);
  void ShowQuantity(int item_quantity);
  void UpdateHighlight();

  GainPop gain_pop_;
};

}  // namespace tw
