#pragma once
// Base of the components that place their children: when the canvas is laid
// out, the group sets the anchors (top-left), size and position of each
// active child that has a RectTransform, in hierarchy order. Values in
// canvas units; padding is (left, right, top, bottom).
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Font.h"

namespace cs {

class RectTransform;

class LayoutGroup : public Component {
public:
    Vector4 padding() const { return padding_; }
    void setPadding(Vector4 leftRightTopBottom);
    TextAnchor childAlignment() const { return childAlignment_; }
    void setChildAlignment(TextAnchor a);

    // Places the children inside this element's rectangle (screen pixels).
    virtual void Arrange(const Rect& pixels, float scale) = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    friend void RegisterUiComponents();
    // Active children with a RectTransform, in order (scratch kept between layouts).
    const std::vector<RectTransform*>& Children();
    // Puts a child's top-left corner at (x, y) below the top-left of this rectangle, with a size.
    static void Place(RectTransform& child, float x, float y, Vector2 size);
    float AlignX() const {
        return static_cast<float>(static_cast<int>(childAlignment_) % 3) * 0.5f;
    }
    float AlignY() const {
        return static_cast<float>(static_cast<int>(childAlignment_) / 3) * 0.5f;
    }

    Vector4 padding_{0, 0, 0, 0};
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;

private:
    std::vector<RectTransform*> children_;
};

}  // namespace cs
