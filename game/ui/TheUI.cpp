/*
 * Runs the pause flow each frame and answers which panels are open. OnFrame first copies the
 * game's paused_by_player onto the pause panel, then handles the pause key, and last moves the
 * panel focus to match. The open-panel queries combine this object's own panels with the static
 * state of the shop, storage and reading panels. A single shared instance is set at creation, and
 * OnStart sets the canvas camera before any point is converted through it.
 */
#include "game/ui/TheUI.h"

#include "engine/assets/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/content/AssetData.h"
#include "game/controls/PlayerControls.h"
#include "game/controls/TheCamera.h"
#include "game/core/TheAudio.h"
#include "game/core/TheGame.h"
#include "game/fx/ItemSelectedFX.h"
#include "game/ui/LoadPanel.h"
#include "game/ui/PausePanel.h"
#include "game/ui/PlayerUI.h"
#include "game/ui/ReadPanel.h"
#include "game/ui/ShopPanel.h"
#include "game/ui/StoragePanel.h"

namespace tw {

TW_REGISTER_COMPONENT(TheUI, 0)

namespace {

// The registry empties when the runtime shuts down, so tests do not leak into each other.
const bool kResetRegistered = [] {
  engine::Runtime::AddShutdownHook([] { TheUI::_instance = nullptr; });
  return true;
}();

}  // namespace

void TheUI::OnCreate() {
  _instance = this;
  canvas = object().GetComponentInParent<engine::UICanvas>();
  rect = GetComponent<engine::UIRect>();
  // Each material is optional; when set, it replaces the material of the images or texts found
  // under this object at this moment, so widgets added later keep their own.
  if (ui_material)
    for (engine::UIImage* img : object().GetComponentsInChildren<engine::UIImage>()) img->material = ui_material;
  if (text_material)
    for (engine::UIText* text : object().GetComponentsInChildren<engine::UIText>()) text->material = text_material;
  if (engine::UIButton* b = pause_button.Get()) b->onClick.Add(*this, [this] { OnClickPause(); });
}

void TheUI::OnDestroy() {
  // A newer TheUI may already have taken the slot; destroying the old one must not clear it.
  if (_instance == this) _instance = nullptr;
}

void TheUI::OnStart() {
  if (engine::UICanvas* c = canvas.Get()) c->camera = TheCamera::GetCamera();

  if (!TheGame::IsMobile()) {
    const AssetData* assets = AssetData::Get();
    // Created only when none exists yet, so a second start does not add another. The quaternion
    // lists w first and means no rotation.
    if (assets && assets->item_select_fx && !ItemSelectedFX::Get())
      engine::Instantiate(assets->item_select_fx, transform().GetPosition(), glm::quat(1, 0, 0, 0));
  }

  if (object().GetComponentsInChildren<PlayerUI>(true).empty()) spdlog::error(kMissingPlayerUI);

  StartAdvert();
}

// The service is started first, as its result is the argument of the interstitial call.
void TheUI::StartAdvert() { ads::ShowInterstitial(ads::StartService(runtime(), gameId)); }

void TheUI::OnFrame() {
  TheGame* game = TheGame::Get();
  if (!game) return;
  // Follows paused_by_player, not paused, so a pause that leaves that flag unset does not open the
  // menu.
  if (UISlotPanel* pause = pause_panel.Get()) pause->SetVisible(game->paused_by_player);

  for (const PlayerControls* controls : PlayerControls::GetAll()) {
    if (!controls->IsPressPause()) continue;
    if (!game->paused_by_player) game->Pause();
    else game->Unpause();
  }

  UISlotPanel* pause = pause_panel.Get();
  UISlotPanel* focused = UISlotPanel::GetFocusedPanel();
  // The panels opened from the pause menu (saves, options, controls) keep the cursor while open.
  const auto* menu = dynamic_cast<const PausePanel*>(pause);
  // The null test on focused comes first, otherwise no focus and no pause panel would compare
  // equal and count as being in the menu.
  const bool in_pause = focused && (focused == pause || (menu && menu->HoldsCursor(focused)));
  // With a gamepad present, focus is pulled back to the pause panel whenever it lies outside the
  // menu. Once play resumes, focus still held there is released.
  if (pause && !in_pause && game->paused_by_player && PlayerControls::IsAnyGamePad()) pause->Focus();
  else if (pause && in_pause && !game->paused_by_player) UISlotPanel::UnfocusAll();
}

void TheUI::OnClickPause() {
  if (TheGame* game = TheGame::Get()) {
    if (game->paused) game->Unpause();
    else game->Pause();
  }
  if (TheAudio* audio = TheAudio::Get(); audio && ui_sound) audio->PlaySFX(kSoundChannel, ui_sound.ptr, kSoundVolume, true);
}

void TheUI::ShowGameOver() {
  for (PlayerUI* hud : PlayerUI::GetAll()) hud->CancelSelection();
  if (UISlotPanel* panel = game_over_panel.Get()) panel->Show(false);
}

// Wider than IsFullPanelOpened: an open chest or reading panel counts here but not there.
bool TheUI::IsBlockingPanelOpened() const {
  return StoragePanel::IsAnyVisible() || ShopPanel::IsAnyVisible() || ReadPanel::IsAnyVisible() ||
         Visible(pause_panel) || Visible(game_over_panel);
}

bool TheUI::IsFullPanelOpened() const {
  return ShopPanel::IsAnyVisible() || Visible(pause_panel) || Visible(game_over_panel);
}

bool TheUI::IsMenuOpened() const { return Visible(pause_panel) || Visible(game_over_panel); }

glm::vec2 TheUI::ScreenPointToCanvasPos(glm::vec2 pos) const {
  const engine::UICanvas* c = canvas.Get();
  if (!c) return pos;
  // The root rectangle is the whole canvas; its pivot is where local points start.
  const glm::vec2 pivot = rect ? rect->pivot : glm::vec2(0.5f);
  // With a canvas of 1920 by 1080 and a centred pivot, the canvas point (1920, 1080) becomes (960,
  // 540). Without a canvas the screen point is returned unchanged.
  return c->ScreenToCanvas(pos) - c->CanvasSize() * pivot;
}

}  // namespace tw
