#pragma once
// Where a HUD widget stands when the screen is held upright. A HUD layer (HudFit) laid out for a
// portrait screen is narrower than the 1248 units the landscape bar needs, so the widgets that
// would not fit or would cover the middle of the view move: each carries its portrait rectangle
// here, and a slot grid may wrap into fewer columns (the bar's fifteen cells in two rows). The
// landscape placement is the widget's own UIRect, kept the first time the portrait one is put in
// its place, so landscape stays exactly as laid out.
#include <vector>

#include <glm/vec2.hpp>

#include "engine/assets/Field.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIGridLayout.h"
#include "game/ui/UISlot.h"

namespace tw {

class PortraitRect : public engine::Component {
 public:
  glm::vec2 anchor_min{0.5f};
  glm::vec2 anchor_max{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 anchored_position{0.0f};
  glm::vec2 size_delta{100.0f};
  engine::Ref<engine::UIGridLayout> grid;  // optional: the widget's cells
  int columns = 0;                         // the grid's columns upright (and its panel's row); 0 keeps them

  // Puts the widget in its portrait or its landscape place. Its HUD layer calls it when the
  // screen turns; the widget asks the layer when it is made.
  void Apply(bool portrait);
  bool IsPortrait() const { return portrait_; }

  void OnCreate() override;

  template <class F>
  static void Describe(F& f) {
    f.Field("anchor_min", &PortraitRect::anchor_min, {-10, 10})
        .Field("anchor_max", &PortraitRect::anchor_max, {-10, 10})
        .Field("pivot", &PortraitRect::pivot, {-10, 10})
        .Field("anchored_position", &PortraitRect::anchored_position, {-1e6, 1e6})
        .Field("size_delta", &PortraitRect::size_delta, {-1e6, 1e6})
        .Field("grid", &PortraitRect::grid)
        .Field("columns", &PortraitRect::columns, {0, 100});
  }

 private:
  struct Place {
    glm::vec2 anchor_min, anchor_max, pivot, anchored_position, size_delta;
    int columns = 0;
    int slots_per_row = 0;
  };
  // A column laid out as a row upright: its cells' pad links up and down become left and right.
  struct Links {
    engine::Ref<UISlot> top, down, left, right;
  };
  void Keep();
  void TurnLinks(bool portrait);
  std::vector<Links> landscape_links_;
  bool kept_ = false;
  bool portrait_ = false;
  Place landscape_{};
};

}  // namespace tw
