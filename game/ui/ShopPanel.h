#pragma once
// The shop: one full-screen panel, opened by a shopkeeper with its title and its goods. The buy
// column lists the goods at their buy_cost, the sell column every stack of the player's main
// inventory at its sell_cost. Selecting a cell shows the item's title, description and price
// and one button, "BUY" or "SELL", that trades exactly one unit against the player's gold;
// the selection stays, so each press trades one more. While the shop shows, the player's
// controls are off (TheUI::IsFullPanelOpened).
#include <string>
#include <vector>

#include "engine/assets/Field.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "game/ui/ShopSlot.h"
#include "game/ui/UISlotPanel.h"

namespace tw::engine {
class Object;
}  // namespace tw::engine

namespace tw {

class ItemData;
class PlayerCharacter;

class ShopPanel : public UISlotPanel {
 public:
  static constexpr const char* kSoundChannel = "shop";
  static constexpr float kSoundVolume = 0.8f;
  static constexpr const char* kBuyLabel = "BUY";
  static constexpr const char* kSellLabel = "SELL";

  // ---- widgets (designer set)
  engine::Ref<engine::UIText> shop_title;
  engine::Ref<engine::UIText> gold_value;
  std::vector<engine::Ref<ShopSlot>> buy_slots;
  std::vector<engine::Ref<ShopSlot>> sell_slots;
  engine::Media<engine::AudioClip> buy_sell_audio;
  engine::Ref<engine::UIText> title;
  engine::Ref<engine::UIText> desc;
  engine::Ref<engine::UIText> buy_cost;
  engine::Ref<engine::UIButton> button;
  engine::Ref<engine::UIText> button_text;
  engine::Ref<engine::Object> desc_group;  // active only while a cell with an item is selected
  engine::Ref<engine::UIButton> close_button;  // optional: closes the shop

  // ---- state
  engine::Ref<PlayerCharacter> current_player;
  std::vector<const ItemData*> buy_items;
  engine::Ref<ShopSlot> selected;

  static inline ShopPanel* instance = nullptr;
  static ShopPanel* Get() { return instance; }
  static bool IsAnyVisible() { return instance && instance->IsVisible(); }

  void ShowShop(PlayerCharacter* player, const std::string& atitle, std::vector<const ItemData*> items);
  // The trade button: one unit of the selected cell's item, bought or sold.
  void OnClickBuy();
  void OnClickSlot(UISlot* slot);
  void OnRightClickSlot(UISlot* slot);
  void OnAccept(UISlot* slot);
  void OnCancel(UISlot* slot);
  PlayerCharacter* GetPlayer() const { return current_player.Get(); }

  // Why the selected trade cannot be done now ("not enough gold: 40 needed, 12 held"); empty
  // when it can, or when nothing is selected.
  std::string WhyNotTrade() const;
  // The first shown cell of the buy or the sell column that holds the item, or null.
  ShopSlot* FindSlot(const ItemData* item, bool sell) const;
  ShopSlot* GetSelected() const { return selected.Get(); }
  // Selects that cell (none clears the selection), as a first click on it does, without the click.
  void Select(ShopSlot* slot);

  void RefreshPanel() override;
  void Hide(bool instant = false) override;
  void OnCreate() override;
  void OnDestroy() override;

  template <class F>
  static void Describe(F& f) {
    UISlotPanel::Describe(f);
    f.Field("shop_title", &ShopPanel::shop_title)
        .Field("gold_value", &ShopPanel::gold_value)
        .Field("buy_slots", &ShopPanel::buy_slots)
        .Field("sell_slots", &ShopPanel::sell_slots)
        .Field("buy_sell_audio", &ShopPanel::buy_sell_audio)
        .Field("title", &ShopPanel::title)
        .Field("desc", &ShopPanel::desc)
        .Field("buy_cost", &ShopPanel::buy_cost)
        .Field("button", &ShopPanel::button)
        .Field("button_text", &ShopPanel::button_text)
        .Field("desc_group", &ShopPanel::desc_group)
        .Field("close_button", &ShopPanel::close_button);
  }

 private:
  int Gold() const;
  // The selected cell, when it still shows an item.
  ShopSlot* SelectedWithItem() const;
  bool CanTrade(const ShopSlot& slot) const;
  void RefreshDetails();
  void PlayClick() const;
};

}  // namespace tw
