/*
 * Computes where grid cells go and how large a grid must be, from the cell size, spacing and
 * padding alone.
 */
#include "engine/ui/UIGridLayout.h"

#include <algorithm>
#include <cmath>

namespace tw::engine {

TW_REGISTER_COMPONENT(UIGridLayout, 0)

int UIGridLayout::ColumnCount(const Rect2& area) const {
  if (columns > 0) return columns;
  const float inner = area.Size().x - padding.x - padding.z;
  const float step = cell_size.x + spacing.x;
  if (step <= 0.0f) return 1;
  // n cells have n - 1 gaps, so one spacing is added before dividing: 200 wide with cells of 64
  // and gaps of 4 gives 204 / 68 = 3. The small epsilon keeps an exact fit from rounding down to
  // 2.
  return std::max(1, static_cast<int>(std::floor((inner + spacing.x) / step + 1e-4f)));
}

Rect2 UIGridLayout::CellRect(const Rect2& area, int index) const {
  const int cols = ColumnCount(area);
  // ColumnCount returns at least 1, so the division is defined.
  const int col = index % cols, row = index / cols;
  const glm::vec2 min = area.min + glm::vec2(padding.x, padding.y) +
                        glm::vec2(static_cast<float>(col), static_cast<float>(row)) * (cell_size + spacing);
  return {min, min + cell_size};
}

glm::vec2 UIGridLayout::SizeFor(int count, int cols) const {
  cols = std::max(cols, 1);
  // Rounds up: 7 cells in 3 columns need 3 rows.
  const int rows = (std::max(count, 0) + cols - 1) / cols;
  const glm::vec2 n(static_cast<float>(std::min(count, cols)), static_cast<float>(rows));
  return n * cell_size + glm::max(n - 1.0f, glm::vec2(0.0f)) * spacing + glm::vec2(padding.x + padding.z, padding.y + padding.w);
}

}  // namespace tw::engine
