/*
 * Places children in rows of equal cells, filled left to right and then top to bottom. Arrange
 * works in canvas units: it takes the padding off the rectangle, asks ColumnsFor for the column
 * count, and aligns the grid as a block in the space left.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RectTransform.h"
#include "platform/ui/UiChanges.h"

namespace cs {

void GridLayoutGroup::setCellSize(Vector2 s) {
    UiChanges::Set(*this, cellSize_, s);
}
void GridLayoutGroup::setSpacing(Vector2 s) {
    UiChanges::Set(*this, spacing_, s);
}
void GridLayoutGroup::setConstraint(GridConstraint c) {
    UiChanges::Set(*this, constraint_, c);
}
void GridLayoutGroup::setConstraintCount(int n) {
    UiChanges::Set(*this, constraintCount_, std::max(n, 1));
}

int GridLayoutGroup::ColumnsFor(int n, float innerWidth) const {
    if (n <= 0) return 1;
    const int count = std::max(constraintCount_, 1);
    switch (constraint_) {
        case GridConstraint::FixedColumnCount:
            return count;
        case GridConstraint::FixedRowCount:
            // Rounds up: 7 children in 3 rows need 3 columns.
            return (n + count - 1) / count;
        case GridConstraint::Flexible:
        default: {
            const float step = cellSize_.x + spacing_.x;
            // The last column needs no gap after it, so one spacing is added to the width: 320
            // wide with cells of 100 and gaps of 10 gives 330 / 110 = 3. The small extra keeps an
            // exact fit from rounding down to 2.
            const int fit =
                step > 0 ? static_cast<int>(std::floor((innerWidth + spacing_.x + 1e-3f) / step))
                         : n;
            return std::clamp(fit, 1, n);
        }
    }
}

void GridLayoutGroup::Arrange(const Rect& pixels, float scale) {
    const auto& children = Children();
    const int n = static_cast<int>(children.size());
    if (n == 0 || scale <= 0) return;
    // In padding_, x and y are the left and right sides, z and w the top and bottom.
    const float innerW = pixels.width / scale - padding_.x - padding_.y;
    const float innerH = pixels.height / scale - padding_.z - padding_.w;
    const int cols = ColumnsFor(n, innerW);
    const int rows = (n + cols - 1) / cols;
    // With fewer children than columns only the filled ones count, so a short single row is still
    // aligned by its real width.
    const int usedCols = std::min(cols, n);
    const float gridW = usedCols * cellSize_.x + (usedCols - 1) * spacing_.x;
    const float gridH = rows * cellSize_.y + (rows - 1) * spacing_.y;
    const float left = padding_.x + (innerW - gridW) * AlignX();
    const float top = padding_.z + (innerH - gridH) * AlignY();
    for (int i = 0; i < n; ++i) {
        const int col = i % cols, row = i / cols;
        Place(*children[i], left + col * (cellSize_.x + spacing_.x),
              top + row * (cellSize_.y + spacing_.y), cellSize_);
    }
}

void FieldCodec<GridConstraint, void>::Read(const nlohmann::json& j, GridConstraint& out,
                                            ReadContext&) {
    static constexpr const char* kNames[] = {"Flexible", "FixedColumnCount", "FixedRowCount"};
    // The order of the names must match the enum's values, because the index is cast directly.
    out = static_cast<GridConstraint>(ui_fields::ReadEnum(j, kNames, 3));
}

}  // namespace cs
