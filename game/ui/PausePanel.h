#pragma once
// The pause menu: resume, save, load (from the list of saves when the layout has one, else the
// last save), a new game, the sound on or off, the options, back to the farm (away from it: the
// advert button, `ads`, which shows an interstitial advert when one is ready and loads the farm
// without waiting for it), and quit where a build can. The game's pause
// shows and hides it (TheUI); a click or the gamepad's select runs an entry.
#include "engine/assets/Field.h"
#include "engine/assets/Media.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Texture.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/ui/MenuButton.h"
#include "game/ui/UISlotPanel.h"

namespace tw {

class LoadPanel;
class OptionsPanel;

class PausePanel : public UISlotPanel {
 public:
  static constexpr float kSoundOnAbove = 0.1f;  // master volume
  static constexpr const char* kSaved = "Game saved";
  static constexpr const char* kSaveFailed = "The game could not be saved";

  engine::Ref<engine::UIImage> speaker_btn;
  engine::Media<engine::Texture> speaker_on;
  engine::Media<engine::Texture> speaker_off;
  engine::Ref<MenuButton> resume_btn, save_btn, load_btn, new_btn, sound_btn, options_btn, quit_btn;
  engine::Ref<MenuButton> farm_btn;  // optional: shown away from the farm
  engine::Ref<engine::UIText> status_text;  // optional: how the last save went
  engine::Ref<LoadPanel> load_panel;        // optional: the list of saves
  engine::Ref<OptionsPanel> options_panel;  // optional: the options

  static inline PausePanel* _instance = nullptr;
  static PausePanel* Get() { return _instance; }

  void OnClickResume();
  void OnClickSave();
  void OnClickLoad();
  void OnClickNew();
  void OnClickMusicToggle();
  void OnClickOptions();
  // The advert button's ShowInterstitialAd; without one on the button, straight to the farm.
  void OnClickFarm();
  // The pause menu and the panels opened from it (saves, options, controls) keep the cursor.
  bool HoldsCursor(const UISlotPanel* panel) const;
  void OnClickQuit();
  static bool IsSoundOn();

  void Hide(bool instant = false) override;
  void OnCreate() override;
  void OnFrame() override;
  void OnDestroy() override;

  template <class F>
  static void Describe(F& f) {
    UISlotPanel::Describe(f);
    f.Field("speaker_btn", &PausePanel::speaker_btn)
        .Field("speaker_on", &PausePanel::speaker_on)
        .Field("speaker_off", &PausePanel::speaker_off)
        .Field("resume_btn", &PausePanel::resume_btn)
        .Field("save_btn", &PausePanel::save_btn)
        .Field("load_btn", &PausePanel::load_btn)
        .Field("new_btn", &PausePanel::new_btn)
        .Field("sound_btn", &PausePanel::sound_btn)
        .Field("options_btn", &PausePanel::options_btn)
        .Field("quit_btn", &PausePanel::quit_btn)
        .Field("farm_btn", &PausePanel::farm_btn)
        .Field("status_text", &PausePanel::status_text)
        .Field("load_panel", &PausePanel::load_panel)
        .Field("options_panel", &PausePanel::options_panel);
  }

 private:
  void Run(UISlot* slot);
  void SetStatus(const char* text);
  engine::RoutineHandle transition_;
};

}  // namespace tw
