/*
 * Runs a trade window with one column of goods to buy and one of the player's stacks to sell. The
 * state is the current player, the list of goods and the selected slot; clicks, presses and trades
 * change it and then call RefreshPanel, which rebuilds both columns and the details from it.
 * ShowShop sets the state before showing the window, and Hide drops the player, without whom gold
 * reads as zero and nothing can be traded.
 */
#include "game/ui/ShopPanel.h"

#include <fmt/format.h>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "game/content/ItemData.h"
#include "game/controls/PlayerControls.h"
#include "game/core/PlayerCharacterData.h"
#include "game/core/TheAudio.h"
#include "game/inventory/InventoryData.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerCharacterInventory.h"
#include "game/ui/TheUI.h"

namespace tw {

TW_REGISTER_COMPONENT(ShopPanel, 0)

namespace {
const bool kResetOnShutdown = [] {
  // The static pointer outlives the runtime, so shutdown clears it.
  engine::Runtime::AddShutdownHook([] { ShopPanel::instance = nullptr; });
  return true;
}();

template <class W>
void SetText(const engine::Ref<W>& widget, const std::string& text) {
  // Every text widget of the panel may be unset; the call then does nothing.
  if (W* w = widget.Get()) w->SetText(text);
}
}  // namespace

// ---- life ---------------------------------------------------------------------------------------

void ShopPanel::OnCreate() {
  UISlotPanel::OnCreate();
  instance = this;
  for (const engine::Ref<UISlot>& slot : slots)
    if (UISlot* s = slot.Get()) s->object().SetActive(false);
  onClickSlot.Add(*this, [this](UISlot* s) { OnClickSlot(s); });
  onRightClickSlot.Add(*this, [this](UISlot* s) { OnRightClickSlot(s); });
  onPressAccept.Add(*this, [this](UISlot* s) { OnAccept(s); });
  onPressCancel.Add(*this, [this](UISlot* s) { OnCancel(s); });
  if (engine::UIButton* b = button.Get()) b->onClick.Add(*this, [this] { OnClickBuy(); });
  if (engine::UIButton* b = close_button.Get()) b->onClick.Add(*this, [this] {
    PlayClick();
    Hide();
  });
}

void ShopPanel::OnDestroy() {
  UISlotPanel::OnDestroy();
  if (instance == this) instance = nullptr;
}

// ---- opening and closing ------------------------------------------------------------------------

void ShopPanel::ShowShop(PlayerCharacter* player, const std::string& atitle, std::vector<const ItemData*> items) {
  current_player = player;
  buy_items = std::move(items);
  SetText(shop_title, atitle);
  // The selection points to a slot, not an item, so one left from an earlier shop would mark
  // whatever now fills that slot.
  selected = nullptr;
  RefreshPanel();
  Show(false);
}

void ShopPanel::Hide(bool instant) {
  UISlotPanel::Hide(instant);
  current_player = nullptr;
}

// ---- the columns --------------------------------------------------------------------------------

int ShopPanel::Gold() const {
  const PlayerCharacter* player = current_player.Get();
  const PlayerCharacterData* data = player ? player->Data() : nullptr;
  return data ? data->gold : 0;
}

void ShopPanel::RefreshPanel() {
  SetText(gold_value, "0");
  // All slots are hidden before filling, so those used by a longer list last time do not linger.
  for (const auto& column : {&buy_slots, &sell_slots})
    for (const engine::Ref<ShopSlot>& slot : *column)
      if (ShopSlot* s = slot.Get()) s->object().SetActive(false);

  PlayerCharacter* player = current_player.Get();
  if (!player) {
    RefreshDetails();
    return;
  }
  SetText(gold_value, std::to_string(Gold()));

  size_t next = 0;
  for (const ItemData* item : buy_items) {
    // Goods beyond the number of slots are not shown.
    if (next >= buy_slots.size()) break;
    if (ShopSlot* s = buy_slots[next++].Get()) {
      s->SetSlot(item, item ? item->buy_cost : 0, 1, false);
      s->SetSelected(s == selected.Get());
    }
  }

  next = 0;
  if (const InventoryData* inventory = player->GetInventoryData()) {
    // Stacks fill the sell slots one after another, so a slot's position here need not equal the
    // stack's inventory index.
    for (const auto& [slot_index, stack] : inventory->items) {
      if (next >= sell_slots.size()) break;
      const ItemData* item = stack.GetItem();
      if (ShopSlot* s = sell_slots[next++].Get()) {
        s->SetSlot(item, item ? item->sell_cost : 0, stack.quantity, true);
        // The selection stays with the slot, whatever item a refresh puts in it.
        s->SetSelected(s == selected.Get());
      }
    }
  }

  RefreshDetails();

  const PlayerControls* controls = PlayerControls::Get(player->player_id);
  // Focus is taken only for a visible panel in gamepad mode that does not have it yet, as this
  // runs after every click and trade.
  if (IsVisible() && controls && controls->gamepad_controls && GetFocusedPanel() != this) Focus();
}

// ---- the selected item --------------------------------------------------------------------------

ShopSlot* ShopPanel::SelectedWithItem() const {
  ShopSlot* s = selected.Get();
  // RefreshPanel hides slots without emptying them, so a hidden slot can still hold an old item;
  // the active check rules it out.
  return s && s->GetItem() && s->object().IsActiveSelf() ? s : nullptr;
}

bool ShopPanel::CanTrade(const ShopSlot& slot) const {
  const int price = slot.GetCost();
  // Selling needs a price above zero, while buying allows a price equal to the gold held: 50 gold
  // buys an item costing 50, and a free item can be had with none.
  return slot.IsSell() ? price > 0 : price <= Gold();
}

void ShopPanel::RefreshDetails() {
  const ShopSlot* slot = current_player ? SelectedWithItem() : nullptr;
  // The group is switched only when its state differs, and it is hidden when nothing is selected
  // or no player is present.
  if (engine::Object* group = desc_group.Get(); group && group->IsActiveSelf() != (slot != nullptr))
    group->SetActive(slot != nullptr);
  if (!slot) return;
  const ItemData* item = slot->GetItem();
  SetText(title, item->title);
  SetText(desc, item->desc);
  SetText(buy_cost, std::to_string(slot->IsSell() ? item->sell_cost : item->buy_cost));
  SetText(button_text, slot->IsSell() ? kSellLabel : kBuyLabel);
  if (engine::UIButton* b = button.Get()) b->interactable = CanTrade(*slot);
}

std::string ShopPanel::WhyNotTrade() const {
  const ShopSlot* slot = SelectedWithItem();
  PlayerCharacter* player = current_player.Get();
  // An empty answer means either that the trade can go ahead or that there is nothing to judge, so
  // callers cannot tell the two apart.
  if (!slot || !player) return "";
  const ItemData* item = slot->GetItem();
  if (slot->IsSell()) {
    const InventoryData* inventory = player->GetInventoryData();
    // The inventory is asked again because the stack may have gone since the slot was filled.
    if (!inventory || !inventory->HasItem(item->id)) return fmt::format("there is no {} left to sell", item->id);
    if (item->sell_cost < 1) return fmt::format("the shop pays nothing for {}", item->id);
    return "";
  }
  // With a price of 30 and 20 gold held, the answer ends in "costs 30, 20 held".
  if (item->buy_cost > Gold())
    return fmt::format("not enough gold: {} costs {}, {} held", item->id, item->buy_cost, Gold());
  return "";
}

ShopSlot* ShopPanel::FindSlot(const ItemData* item, bool sell) const {
  for (const engine::Ref<ShopSlot>& slot : sell ? sell_slots : buy_slots) {
    ShopSlot* s = slot.Get();
    // A null item finds nothing, and hidden slots are passed over because they may hold items from
    // an earlier fill.
    if (s && item && s->GetItem() == item && s->object().IsActiveSelf()) return s;
  }
  return nullptr;
}

// ---- clicks and presses -------------------------------------------------------------------------

void ShopPanel::OnClickSlot(UISlot* slot) {
  auto* shop_slot = dynamic_cast<ShopSlot*>(slot);
  // Clicking the selected slot again clears the selection, as does clicking one without an item.
  if (shop_slot && shop_slot->GetItem() && shop_slot != selected.Get()) selected = shop_slot;
  else selected = nullptr;
  PlayClick();
  RefreshPanel();
}

void ShopPanel::Select(ShopSlot* slot) {
  // Unlike a click, this does not toggle: selecting the same slot twice keeps it selected, and no
  // sound is played.
  selected = slot && slot->GetItem() ? slot : nullptr;
  RefreshPanel();
}

void ShopPanel::OnRightClickSlot(UISlot*) {}

void ShopPanel::OnAccept(UISlot* slot) {
  // The first accept selects a slot and the second, on the same slot, trades it.
  if (slot && slot == selected.Get()) OnClickBuy();
  else OnClickSlot(slot);
}

void ShopPanel::OnCancel(UISlot*) {
  // Cancel works in two steps, first dropping the selection and then closing. After Hide the
  // player is gone, so the refresh below empties the columns.
  if (selected) selected = nullptr;
  else Hide();
  RefreshPanel();
}

void ShopPanel::OnClickBuy() {
  // The conditions are tested here as well as on the button, because OnAccept calls this directly
  // and does not pass through the button's interactable state.
  ShopSlot* slot = SelectedWithItem();
  PlayerCharacter* player = current_player.Get();
  if (slot && player) {
    const ItemData* item = slot->GetItem();
    PlayerCharacterData* data = player->Data();
    InventoryData* inventory = player->GetInventoryData();
    bool traded = false;
    if (slot->IsSell()) {
      // One unit is sold per call, found by item id rather than by the stack shown in the slot.
      // Selling at a price of 5 with 20 gold leaves 25.
      if (data && inventory && inventory->HasItem(item->id) && item->sell_cost >= 1) {
        data->gold += item->sell_cost;
        inventory->RemoveItem(item->id, 1);
        traded = true;
      }
    } else if (data && data->gold >= item->buy_cost) {
      data->gold -= item->buy_cost;
      if (PlayerCharacterInventory* inv = player->Inventory()) inv->GainItem(item, 1);
      traded = true;
    }
    TheAudio* audio = TheAudio::Get();
    // A refused trade makes no sound.
    if (traded && audio && buy_sell_audio) audio->PlaySFX(kSoundChannel, buy_sell_audio.ptr, kSoundVolume, true);
  }
  // Gold, stacks and the button state may all have changed, and the refresh runs after a refused
  // trade too.
  RefreshPanel();
}

void ShopPanel::PlayClick() const {
  const TheUI* ui = TheUI::Get();
  TheAudio* audio = TheAudio::Get();
  // The click uses the sound and channel of TheUI, and stays silent when the interface, the audio
  // or the sound is absent.
  if (ui && audio && ui->ui_sound) audio->PlaySFX(TheUI::kSoundChannel, ui->ui_sound.ptr, TheUI::kSoundVolume, true);
}

}  // namespace tw
