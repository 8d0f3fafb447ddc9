#pragma once
// Places children in a grid of equal cells, row by row from the top left.
// Columns: as many as fit the width (Flexible), a fixed count
// (FixedColumnCount) or as many as a fixed row count needs (FixedRowCount).
// The whole grid is placed inside the padding by childAlignment.
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/UiFields.h"

namespace cs {

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

class GridLayoutGroup final : public LayoutGroup {
public:
    CS_COMPONENT(GridLayoutGroup)

    Vector2 cellSize() const { return cellSize_; }
    void setCellSize(Vector2 s);
    Vector2 spacing() const { return spacing_; }
    void setSpacing(Vector2 s);
    GridConstraint constraint() const { return constraint_; }
    void setConstraint(GridConstraint c);
    int constraintCount() const { return constraintCount_; }
    void setConstraintCount(int n);

    // Columns used for n children inside a width (canvas units).
    int ColumnsFor(int n, float innerWidth) const;
    void Arrange(const Rect& pixels, float scale) override;

private:
    friend void RegisterUiComponents();
    Vector2 cellSize_{100, 100};
    Vector2 spacing_{0, 0};
    GridConstraint constraint_ = GridConstraint::Flexible;
    int constraintCount_ = 2;
};

CS_UI_ENUM_FIELD(GridConstraint)

}  // namespace cs
