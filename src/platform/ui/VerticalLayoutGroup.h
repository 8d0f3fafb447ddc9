#pragma once
// Stacks children from the top, each keeping its own height, with spacing
// between them; the stack and each child's width are placed by
// childAlignment, or the children take the full inner width with
// childControlWidth.
#include "platform/ui/LayoutGroup.h"

namespace cs {

class VerticalLayoutGroup final : public LayoutGroup {
public:
    CS_COMPONENT(VerticalLayoutGroup)

    float spacing() const { return spacing_; }
    void setSpacing(float s);
    bool childControlWidth() const { return childControlWidth_; }
    void setChildControlWidth(bool on);

    void Arrange(const Rect& pixels, float scale) override;

private:
    friend void RegisterUiComponents();
    float spacing_ = 0;
    bool childControlWidth_ = false;
};

}  // namespace cs
