#pragma once
// The root of the game's interface, on the UI canvas. It knows the pause and game-over panels,
// mirrors the game's pause onto the pause panel and toggles the pause on the pause key or the
// on-screen button, shows the game-over panel, and tells the controls, the camera and the
// player whether a panel that blocks play is open. It also converts screen points to points of
// the canvas.
#include <string>

#include <glm/vec2.hpp>

#include "engine/assets/Field.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIRect.h"
#include "game/ads/ads.h"
#include "game/ui/UISlotPanel.h"

namespace tw {

class TheUI : public engine::Component {
 public:
  static constexpr const char* kSoundChannel = "UI";
  static constexpr float kSoundVolume = 0.8f;
  static constexpr const char* kMissingPlayerUI = "Warning: Missing PlayerUI script on the Gameplay tab in the UI prefab";
  static constexpr const char* kAdNotReady = ads::kAdNotReady;

  engine::Ref<UISlotPanel> pause_panel;
  engine::Ref<UISlotPanel> game_over_panel;
  engine::Ref<engine::UIButton> pause_button;  // the on-screen pause button, when the layout has one
  std::string gameId;
  engine::Media<engine::Material> ui_material;
  engine::Media<engine::Material> text_material;
  engine::Media<engine::AudioClip> ui_sound;
  engine::Color filter_red{0.9f, 0.25f, 0.2f, 0.55f};
  engine::Color filter_yellow{0.95f, 0.8f, 0.2f, 0.5f};

  engine::Ref<engine::UICanvas> canvas;
  engine::Ref<engine::UIRect> rect;

  static inline TheUI* _instance = nullptr;
  static TheUI* Get() { return _instance; }

  void ShowGameOver();
  void OnClickPause();
  bool IsBlockingPanelOpened() const;
  bool IsFullPanelOpened() const;
  bool IsMenuOpened() const;
  // A screen point as a point of the root canvas rectangle, from its pivot, in canvas units.
  glm::vec2 ScreenPointToCanvasPos(glm::vec2 pos) const;

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;

  template <class F>
  static void Describe(F& f) {
    f.Field("pause_panel", &TheUI::pause_panel)
        .Field("game_over_panel", &TheUI::game_over_panel)
        .Field("pause_button", &TheUI::pause_button)
        .Field("gameId", &TheUI::gameId)
        .Field("ui_material", &TheUI::ui_material)
        .Field("text_material", &TheUI::text_material)
        .Field("ui_sound", &TheUI::ui_sound)
        .Field("filter_red", &TheUI::filter_red)
        .Field("filter_yellow", &TheUI::filter_yellow);
  }

 private:
  static bool Visible(const engine::Ref<UISlotPanel>& panel) { return panel && panel->IsVisible(); }
  void StartAdvert();
};

}  // namespace tw
