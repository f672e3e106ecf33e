/*
 * Slot clicks reach the entry handlers through one event subscribed at creation, while the
 * per-frame update keeps the farm button, the speaker picture and the sound label in step with the
 * current scene and master volume. The save, load and options handlers work through optional
 * widgets and do without them when a reference is unset. Loading and starting a new game share one
 * routine handle, so one transition at a time can be started from here.
 */
#include "game/ui/PausePanel.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "game/ads/ads.h"
#include "game/core/PlayerData.h"
#include "game/core/SceneNav.h"
#include "game/core/TheAudio.h"
#include "game/core/TheGame.h"
#include "game/ui/LoadPanel.h"
#include "game/ui/ControlsPanel.h"
#include "game/ui/MenuTransition.h"
#include "game/ui/OptionsPanel.h"

namespace tw {

TW_REGISTER_COMPONENT(PausePanel, 0)

namespace {
const bool kResetOnShutdown = [] {
  // The static pointer outlives a runtime, so it is cleared at shutdown; a later runtime in the
  // same process would otherwise find a panel that is gone.
  engine::Runtime::AddShutdownHook([] { PausePanel::_instance = nullptr; });
  return true;
}();
}  // namespace

void PausePanel::OnCreate() {
  UISlotPanel::OnCreate();
  _instance = this;
  onClickSlot.Add(*this, [this](UISlot* slot) { Run(slot); });
  onPressAccept.Add(*this, [](UISlot* slot) {
    // Accept goes through the button's own Click instead of calling Run, and a slot that is not a
    // MenuButton ignores it.
    if (auto* button = dynamic_cast<MenuButton*>(slot)) button->Click();
  });
  SetStatus("");
}

void PausePanel::OnDestroy() {
  UISlotPanel::OnDestroy();
  // A panel created later may already have taken _instance, and destroying the older one must not
  // unregister it.
  if (_instance == this) _instance = nullptr;
}

void PausePanel::Run(UISlot* slot) {
  if (!slot) return;
  MenuTransition::PlayClick();
  // Entries are matched by address. An unset button reference gives null, which cannot match
  // because a null slot has already returned.
  if (slot == resume_btn.Get()) OnClickResume();
  else if (slot == save_btn.Get()) OnClickSave();
  else if (slot == load_btn.Get()) OnClickLoad();
  else if (slot == new_btn.Get()) OnClickNew();
  else if (slot == sound_btn.Get()) OnClickMusicToggle();
  else if (slot == options_btn.Get()) OnClickOptions();
  else if (slot == quit_btn.Get()) OnClickQuit();
  else if (slot == farm_btn.Get()) OnClickFarm();
}

void PausePanel::OnFrame() {
  UISlotPanel::OnFrame();
  if (MenuButton* farm = farm_btn.Get()) {
    const bool away = SceneNav::GetCurrentScene() != ads::kFarmScene;
    if (farm->object().IsActiveSelf() != away) farm->object().SetActive(away);
  }
  const bool on = IsSoundOn();
  if (engine::UIImage* speaker = speaker_btn.Get()) {
    const auto& picture = on ? speaker_on : speaker_off;
    // The pointer comparison avoids setting the same sprite every frame, and an unset picture
    // leaves the current sprite alone.
    if (picture && speaker->sprite.ptr != picture.ptr) speaker->SetSprite(picture.ptr);
  }
  if (MenuButton* sound = sound_btn.Get()) sound->SetLabel(on ? "Sound on" : "Sound off");
}

void PausePanel::Hide(bool instant) {
  UISlotPanel::Hide(instant);
  if (LoadPanel* list = load_panel.Get(); list && list->IsVisible()) list->Hide(instant);
  if (OptionsPanel* options = options_panel.Get(); options && options->IsVisible()) options->Hide(instant);
  SetStatus("");
}

bool PausePanel::IsSoundOn() {
  const PlayerData* pdata = PlayerData::Get();
  // Without player data the sound counts as on. The threshold is exclusive: a volume of exactly
  // kSoundOnAbove is off.
  return !pdata || pdata->master_volume > kSoundOnAbove;
}

void PausePanel::OnClickResume() {
  if (TheGame* game = TheGame::Get()) game->Unpause();
}

void PausePanel::OnClickSave() {
  TheGame* game = TheGame::Get();
  SetStatus(game && game->Save() ? kSaved : kSaveFailed);
}

void PausePanel::OnClickLoad() {
  if (LoadPanel* list = load_panel.Get()) {
    list->ShowSaves();
    return;
  }
  if (!transition_) transition_ = StartRoutine(MenuTransition::Load(""));
}

void PausePanel::OnClickNew() {
  if (!transition_) transition_ = StartRoutine(MenuTransition::NewGame());
}

void PausePanel::OnClickMusicToggle() {
  PlayerData* pdata = PlayerData::Get();
  if (!pdata) return;
  // The level before muting is not remembered: 0.6 becomes 0, and the next click gives 1.
  pdata->master_volume = pdata->master_volume > kSoundOnAbove ? 0.0f : 1.0f;
  if (TheAudio* audio = TheAudio::Get()) audio->RefreshVolume();
}

void PausePanel::OnClickOptions() {
  if (OptionsPanel* options = options_panel.Get()) options->ShowOptions();
}

bool PausePanel::HoldsCursor(const UISlotPanel* panel) const {
  if (!panel) return false;
  const OptionsPanel* options = options_panel.Get();
  // The controls panel is reached through the options panel, so it is compared only when that one
  // exists.
  return panel == this || panel == load_panel.Get() || panel == options ||
         (options && panel == options->controls_panel.Get());
}

void PausePanel::OnClickFarm() {
  if (ads* advert = farm_btn ? farm_btn->GetComponent<ads>() : nullptr) advert->ShowInterstitialAd();
  else SceneNav::GoTo(ads::kFarmScene);
}

void PausePanel::OnClickQuit() { runtime().quit_requested = true; }

void PausePanel::SetStatus(const char* text) {
  if (engine::UIText* status = status_text.Get()) status->SetText(text);
}

}  // namespace tw
