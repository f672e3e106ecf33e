#pragma once
// One cell of the shop: an item's icon, its quantity (a stack of the player's, above 1 only),
// its unit price, its title while selected, and the highlight of the selection and of the
// gamepad cursor. A cell that starts showing another item plays "Gain" (its Animator's
// trigger, or a short pop of the icon without one).
#include "engine/anim/Animator.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/ui/GainPop.h"
#include "game/ui/UISlot.h"

namespace tw {

class CraftData;
class ItemData;

class ShopSlot : public UISlot {
 public:
  static constexpr float kCursorOpacity = 0.8f;  // of the highlight under the gamepad cursor only

  // ---- widgets (designer set; all optional)
  engine::Ref<engine::UIImage> icon;
  engine::Ref<engine::UIText> quantity;
  engine::Ref<engine::UIText> title;
  engine::Ref<engine::UIText> cost;
  engine::Ref<engine::UIImage> highlight;
  engine::Ref<engine::Animator> animator;  // found at start

  // ---- what it shows
  const ItemData* item = nullptr;
  int price = 0;
  int amount = 0;
  bool is_sell = false;

  // With no item the cell shows nothing and is unselected; either way it is active.
  void SetSlot(const ItemData* item_data, int item_cost, int item_quantity, bool sell);
  void SetBuySlot(const ItemData* item_data, int item_cost) { SetSlot(item_data, item_cost, 1, false); }
  void SetSellSlot(const ItemData* item_data, int item_cost, int item_quantity) {
    SetSlot(item_data, item_cost, item_quantity, true);
  }
  void AnimateGain();

  const ItemData* GetItem() const { return item; }
  const CraftData* GetCraftable() const;
  bool IsSell() const { return is_sell; }
  int GetCost() const { return price; }
  int GetQuantity() const { return amount; }

  void OnStart() override;
  void OnFrame() override;

  template <class F>
  static void Describe(F& f) {
    UISlot::Describe(f);
    f.Field("icon", &ShopSlot::icon)
        .Field("quantity", &ShopSlot::quantity)
        .Field("title", &ShopSlot::title)
        .Field("cost", &ShopSlot::cost)
        .Field("highlight", &ShopSlot::highlight);
  }

 private:

  const ItemData* shown_ = nullptr;  // the item of the last SetSlot, for the gain animation
  float highlight_opacity_ = 1.0f;
  GainPop gain_pop_;
};

}  // namespace tw
