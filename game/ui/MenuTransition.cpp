/*
 * Runs the fade, the wait and the load as one coroutine, which its caller has to start.
 */
#include "game/ui/MenuTransition.h"

#include "game/core/TheAudio.h"
#include "game/core/TheGame.h"
#include "game/ui/BlackPanel.h"
#include "game/ui/TheUI.h"

namespace tw {

namespace {
void ShowFade() {
  if (BlackPanel* fade = BlackPanel::Get()) fade->ShowText("", false);
}
}  // namespace

// The name is taken by value because the coroutine reads it after the wait, when the caller's
// string may be gone.
engine::Routine MenuTransition::Load(std::string filename) {
  ShowFade();
  co_await engine::WaitSeconds{kWait};
  if (filename.empty()) TheGame::Load();
  else TheGame::Load(filename);
}

engine::Routine MenuTransition::NewGame() {
  ShowFade();
  co_await engine::WaitSeconds{kWait};
  TheGame::NewGame();
}

void MenuTransition::PlayClick() {
  const TheUI* ui = TheUI::Get();
  TheAudio* audio = TheAudio::Get();
  if (ui && audio && ui->ui_sound) audio->PlaySFX(TheUI::kSoundChannel, ui->ui_sound.ptr, TheUI::kSoundVolume, true);
}

}  // namespace tw
