/*
 * Drives one player's HUD from its frame update: gold, item panels, hints, notice, damage flash,
 * craft key and worn bag are refreshed there in turn. Each HUD adds itself to the shared ui_list
 * at creation, and static calls find it by player id. The player is looked up by that id at each
 * use instead of being stored, so a missing player yields zero gold, no build mode and no bag.
 * Hits, right clicks and the two buttons arrive through events connected in OnStart.
 */
#include "game/ui/PlayerUI.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/content/ItemData.h"
#include "game/controls/Bindings.h"
#include "game/controls/PlayerControls.h"
#include "game/controls/PlayerControlsMouse.h"
#include "game/controls/TheCamera.h"
#include "game/core/PlayerCharacterData.h"
#include "game/inventory/InventoryData.h"
#include "game/player/PlayerCharacter.h"
#include "game/player/PlayerCharacterAttribute.h"
#include "game/player/PlayerCharacterCombat.h"
#include "game/player/PlayerCharacterCraft.h"
#include "game/player/PlayerCharacterInventory.h"
#include "game/ui/ActionSelectorBase.h"
#include "game/ui/BagPanel.h"
#include "game/ui/CraftPanel.h"
#include "game/ui/ItemSlotPanel.h"

namespace tw {

TW_REGISTER_COMPONENT(PlayerUI, 0)

namespace {

// The registry empties when the runtime shuts down, so tests do not leak into each other.
const bool kResetRegistered = [] {
  engine::Runtime::AddShutdownHook([] { PlayerUI::ui_list.clear(); });
  return true;
}();

}  // namespace

PlayerUI* PlayerUI::Get(int id) {
  // The list is in creation order, so if two HUDs carry the same id the earlier one answers.
  for (PlayerUI* ui : ui_list)
    if (ui->player_id == id) return ui;
  return nullptr;
}

PlayerUI* PlayerUI::GetFirst() {
  const PlayerCharacter* first = PlayerCharacter::GetFirst();
  return first ? Get(first->player_id) : nullptr;
}

void PlayerUI::ShowUI() {
  for (PlayerUI* ui : ui_list) ui->Show();
}

void PlayerUI::HideUI() {
  for (PlayerUI* ui : ui_list) ui->Hide();
}

// The first HUD speaks for the rest, since ShowUI and HideUI treat the whole list alike. With no
// HUD the answer is false.
bool PlayerUI::IsUIVisible() { return !ui_list.empty() && ui_list.front()->IsVisible(); }

PlayerCharacter* PlayerUI::GetPlayer() const { return PlayerCharacter::Get(player_id); }

void PlayerUI::OnCreate() {
  UIPanel::OnCreate();
  ui_list.push_back(this);
  // Panels inactive at this moment are left out, and the list is not built again later.
  for (ItemSlotPanel* panel : object().GetComponentsInChildren<ItemSlotPanel>())
    if (panel->object().IsActiveInHierarchy()) item_slot_panels.emplace_back(panel);
  if (engine::UIText* hint = build_mode_text.Get()) hint->object().SetActive(false);
  if (engine::UIButton* cancel = build_cancel_button.Get()) cancel->object().SetActive(false);
  if (engine::UIText* line = notice_text.Get()) line->object().SetActive(false);
  Show(true);
}

void PlayerUI::OnDestroy() {
  UIPanel::OnDestroy();
  // The list holds raw pointers, so a destroyed HUD has to leave it before the next ShowUI or Get
  // walks it.
  std::erase(ui_list, this);
}

void PlayerUI::OnStart() {
  // The subscription is made to the player found now, so that player and its combat component must
  // exist by the time this runs.
  if (PlayerCharacter* player = GetPlayer())
    if (PlayerCharacterCombat* combat = player->Combat()) combat->onDamaged.Add(*this, [this] { DoDamageFX(); });
  if (PlayerControlsMouse* mouse = PlayerControlsMouse::Get())
    mouse->onRightClick.Add(*this, [this](glm::vec3) { CancelSelection(); });
  if (engine::UIButton* button = craft_button.Get()) button->onClick.Add(*this, [this] { OnClickCraft(); });
  if (engine::UIButton* cancel = build_cancel_button.Get()) cancel->onClick.Add(*this, [this] { CancelBuild(); });
}

void PlayerUI::OnFrame() {
  UIPanel::OnFrame();
  PlayerCharacter* player = GetPlayer();
  if (engine::UIText* gold = gold_value.Get()) {
    const PlayerCharacterData* data = player ? player->Data() : nullptr;
    gold->SetText(std::to_string(data ? data->gold : 0));
  }
  // Hidden panels do not run their own frames, so the HUD keeps them bound.
  for (const auto& panel : item_slot_panels)
    if (panel) panel->InitPanel();
  damage_fx_timer += engine::DeltaTime();
  // This comes before ShowHints so that the hint wording and the cancel button follow the input of
  // the same frame.
  FollowPointer();
  ShowHints();
  UpdateNotice();
  if (player && !player->IsDead()) {
    const PlayerCharacterAttribute* attrs = player->Attributes();
    if (attrs && attrs->IsDepletingHP()) DoDamageFXInterval();
  }
  // The craft key leaves the item selection alone and closes only the action menus; the craft
  // button goes through CancelSelection first.
  if (const PlayerControls* controls = PlayerControls::Get(player_id); controls && controls->press_craft) {
    ToggleCraftPanel();
    ActionSelectorBase::HidePlayerMenus(player_id);
  }
  BindBag();
}

void PlayerUI::FollowPointer() {
  const engine::Input* input = engine::Input::Find();
  if (!input) return;
  // A finger is tested first, so pointer movement reported in the same frame cannot switch the
  // device back to the mouse. With no input at all the last device stays.
  if (input->TouchCount() > 0) touch_ = true;
  else if (input->PointerDelta() != glm::vec2(0.0f) || input->GetMouseButtonDown(0) || input->GetMouseButtonDown(1))
    touch_ = false;
}

PlayerUI::Device PlayerUI::GetDevice() const {
  // Gamepad mode outranks whatever pointer was used last.
  if (const PlayerControls* controls = PlayerControls::Get(player_id); controls && controls->IsGamePad()) return Device::Pad;
  return touch_ ? Device::Touch : Device::Mouse;
}

std::string PlayerUI::BuildHint(Device device) {
  switch (device) {
    case Device::Pad: {
      const Bindings& keys = Bindings::Get();
      return "Press " + Bindings::PadLabel(keys.Pad("accept")) + " to build here, " + Bindings::PadLabel(keys.Pad("cancel")) +
             " to cancel";
    }
    case Device::Touch:
      return kBuildHintTouch;
    case Device::Mouse:
      break;
  }
  return kBuildHintMouse;
}

void PlayerUI::ShowHints() {
  if (engine::UIText* hint = build_mode_text.Get()) {
    const bool building = IsBuildMode();
    hint->object().SetActive(building);
    if (building) hint->SetText(BuildHint(GetDevice()));
  }
  // Mouse and pad have a cancel input of their own, which the hint names; a finger needs this
  // button.
  if (engine::UIButton* cancel = build_cancel_button.Get())
    cancel->object().SetActive(IsBuildMode() && GetDevice() == Device::Touch);
  if (engine::UIImage* cursor = tps_cursor.Get()) {
    const TheCamera* camera = TheCamera::Get();
    cursor->object().SetActive(camera && camera->IsLocked());
  }
}

bool PlayerUI::IsBuildMode() const {
  const PlayerCharacter* player = GetPlayer();
  const PlayerCharacterCraft* craft = player ? player->Crafting() : nullptr;
  return craft && craft->IsBuildMode();
}

void PlayerUI::CancelBuild() {
  PlayerCharacter* player = GetPlayer();
  if (PlayerCharacterCraft* craft = player ? player->Crafting() : nullptr) craft->CancelBuilding();
}

void PlayerUI::OnClickCraft() {
  CancelSelection();
  ToggleCraftPanel();
}

void PlayerUI::ToggleCraftPanel() {
  if (CraftPanel* panel = CraftPanel::Get(player_id)) panel->Toggle();
}

void PlayerUI::ShowNotice(const std::string& text) {
  // The text is kept even when there is no line widget, so GetNotice still works. A repeated
  // notice restarts the full duration, and an empty text hides the line at once.
  notice_ = text;
  notice_timer_ = kNoticeDuration;
  if (engine::UIText* line = notice_text.Get()) {
    line->SetText(text);
    line->object().SetActive(!text.empty());
  }
}

void PlayerUI::Notice(int player_id, const std::string& text) {
  spdlog::info("player {}: {}", player_id, text);
  if (PlayerUI* hud = Get(player_id)) hud->ShowNotice(text);
}

void PlayerUI::UpdateNotice() {
  // An empty notice_ doubles as the idle state, so the timer stops counting once the line has been
  // cleared.
  if (notice_.empty()) return;
  notice_timer_ -= engine::DeltaTime();
  if (notice_timer_ > 0.0f) return;
  notice_.clear();
  if (engine::UIText* line = notice_text.Get()) line->object().SetActive(false);
}

void PlayerUI::DoDamageFX() {
  if (!damage_fx) return;
  // The running flash is stopped so that its pending hide cannot cut the new one short. With hits
  // at 0 and 0.6 seconds the overlay hides at about 1.6, not 1.0.
  flash_.Stop();
  flash_ = StartRoutine(DamageFlash());
}

void PlayerUI::DoDamageFXInterval() {
  // The timer climbs from -3 after a flash starts and passes zero three seconds later. A hit
  // resets it too, so a drain flash waits the full spacing after a hit. It starts at 0, so the
  // first drain flash need not wait.
  if (damage_fx && damage_fx_timer > 0.0f) DoDamageFX();
}

engine::Routine PlayerUI::DamageFlash() {
  damage_fx_timer = -kDamageFXSpacing;
  if (UIPanel* fx = damage_fx.Get()) fx->Show();
  co_await engine::WaitSeconds{kDamageFXDuration};
  // The reference is resolved again because the overlay may have been destroyed during the wait.
  if (UIPanel* fx = damage_fx.Get()) fx->Hide();
}

void PlayerUI::BindBag() {
  PlayerCharacter* player = GetPlayer();
  BagPanel* bag = player ? BagPanel::Get(player_id) : nullptr;
  if (!bag) return;
  const PlayerCharacterInventory* items = player->Inventory();
  // Any missing link, from the inventory to the bag's item data, ends in HideBag. As this runs
  // every frame, changing or taking off a bag shows on the next one.
  const InventoryItemData* best = items ? items->GetBestEquippedBag() : nullptr;
  const ItemData* idata = best ? best->GetItem() : nullptr;
  if (idata) bag->ShowBag(player, best->uid, idata->bag_size);
  else bag->HideBag();
}

void PlayerUI::CancelSelection() {
  ItemSlotPanel::CancelSelectionAll();
  if (CraftPanel* panel = CraftPanel::Get(player_id)) panel->CancelSelection();
  ActionSelectorBase::HidePlayerMenus(player_id);
  // Listeners are told last, after the item and recipe selections and the action menus have been
  // dealt with.
  onCancelSelection.Invoke();
}

ItemSlot* PlayerUI::GetSelectedSlot() const { return ItemSlotPanel::GetSelectedSlotInAllPanels(); }

int PlayerUI::GetSelectedSlotIndex() const {
  const ItemSlot* slot = GetSelectedSlot();
  return slot ? slot->index : -1;
}

InventoryData* PlayerUI::GetSelectedSlotInventory() const {
  const ItemSlot* slot = GetSelectedSlot();
  return slot ? slot->GetInventory() : nullptr;
}

}  // namespace tw
