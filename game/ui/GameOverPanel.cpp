/*
 * Offers two buttons, load and new game, each of which starts a menu transition routine. A gamepad
 * accept is passed on as a click of the button, and a mouse click arrives through onClickSlot.
 */
#include "game/ui/GameOverPanel.h"

#include "engine/core/Runtime.h"
#include "game/controls/PlayerControls.h"
#include "game/ui/MenuTransition.h"

namespace tw {

TW_REGISTER_COMPONENT(GameOverPanel, 0)

namespace {
const bool kResetOnShutdown = [] {
  engine::Runtime::AddShutdownHook([] { GameOverPanel::_instance = nullptr; });
  return true;
}();
}  // namespace

void GameOverPanel::OnCreate() {
  UISlotPanel::OnCreate();
  _instance = this;
  onClickSlot.Add(*this, [this](UISlot* slot) {
    MenuTransition::PlayClick();
    if (slot && slot == load_btn.Get()) OnClickLoad();
    else if (slot && slot == new_btn.Get()) OnClickNew();
  });
  onPressAccept.Add(*this, [](UISlot* slot) {
    if (auto* button = dynamic_cast<MenuButton*>(slot)) button->Click();
  });
}

// Nothing else holds the cursor once the player is down: the gamepad goes to the menu.
void GameOverPanel::OnFrame() {
  UISlotPanel::OnFrame();
  if (visible && !focused && PlayerControls::IsAnyGamePad()) Focus();
}

void GameOverPanel::OnDestroy() {
  UISlotPanel::OnDestroy();
  // Clears the pointer only if it is still this panel, so a newer instance that has taken over
  // stays registered.
  if (_instance == this) _instance = nullptr;
}

void GameOverPanel::OnClickLoad() {
  // Both buttons share one handle: while it is set, a further press of either starts nothing.
  if (!transition_) transition_ = StartRoutine(MenuTransition::Load(""));
}

void GameOverPanel::OnClickNew() {
  if (!transition_) transition_ = StartRoutine(MenuTransition::NewGame());
}

}  // namespace tw
