#pragma once
// The pointer controls and the camera ask the interface a few questions (is the pointer over a
// widget, is the first player's HUD placing a construction, is a blocking panel open). The
// interface library links against this one, so it answers through these slots, filled when it
// loads. An empty slot answers "no", so the controls work on their own in tools, tests and
// scenes without an interface.
#include <functional>

#include <glm/vec2.hpp>

namespace tw {

struct ControlsHooks {
  // The interface's own pointer raycast at a screen point (window pixels from the top-left)
  // hits at least one widget (TheUI).
  std::function<bool(glm::vec2 screen_point)> pointer_over_ui;
  // The first player's HUD is in build mode (PlayerUI.GetFirst, IsBuildMode).
  std::function<bool()> build_mode;
  // A storage, reading, shop, pause or game-over panel is showing (TheUI.IsBlockingPanelOpened).
  std::function<bool()> blocking_panel_opened;

  // The slots of this process.
  static ControlsHooks& Get();
};

}  // namespace tw
