#pragma once
// Lays its active children out as a grid of equal cells, left to right and top to bottom from
// the top-left corner inside the padding: slot grids without a position per slot. A child's
// own UIRect keeps only its pivot (what its scale turns about); inactive children take no cell,
// so the rest close up.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/assets/Field.h"
#include "engine/core/Component.h"
#include "engine/ui/UIRect.h"

namespace tw::engine {

class UIGridLayout : public Component {
 public:
  glm::vec2 cell_size{64.0f};
  glm::vec2 spacing{0.0f};
  glm::vec4 padding{0.0f};  // left, top, right, bottom
  int columns = 0;          // 0: as many as fit the width

  int ColumnCount(const Rect2& area) const;
  // The rectangle of cell `index` inside the area.
  Rect2 CellRect(const Rect2& area, int index) const;
  // The size that holds `count` cells in `cols` columns, padding included.
  glm::vec2 SizeFor(int count, int cols) const;

  template <class F>
  static void Describe(F& f) {
    f.Field("cell_size", &UIGridLayout::cell_size, {0, 1e5})
        .Field("spacing", &UIGridLayout::spacing, {-10000, 10000})
        .Field("padding", &UIGridLayout::padding, {-10000, 10000})
        .Field("columns", &UIGridLayout::columns, {0, 1000});
  }
};

}  // namespace tw::engine
