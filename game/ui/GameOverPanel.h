#pragma once
// Shown when the player has died (TheUI.ShowGameOver): load the last save or start again.
#include "engine/assets/Field.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/ui/MenuButton.h"
#include "game/ui/UISlotPanel.h"

namespace tw {

class GameOverPanel : public UISlotPanel {
 public:
  engine::Ref<MenuButton> load_btn, new_btn;

  static inline GameOverPanel* _instance = nullptr;
  static GameOverPanel* Get() { return _instance; }

  void OnClickLoad();
  void OnClickNew();

  void OnCreate() override;
  void OnFrame() override;
  void OnDestroy() override;

  template <class F>
  static void Describe(F& f) {
    UISlotPanel::Describe(f);
    f.Field("load_btn", &GameOverPanel::load_btn).Field("new_btn", &GameOverPanel::new_btn);
  }

 private:
  engine::RoutineHandle transition_;
};

}  // namespace tw
