#pragma once
// The screen rectangle of a UI element, beside its object's Transform. All
// values are in canvas units (screen pixels divided by the canvas scale
// factor):
//   anchorMin/anchorMax  corners of the anchor box as fractions of the parent
//                        rectangle (equal: a point; apart: the box stretches);
//   pivot                the point of this rectangle (0 ... 1 each) that is
//                        placed, and that rotation and scale turn about;
//   anchoredPosition     the pivot's offset from the anchor box's reference point;
//   sizeDelta            width and height added to the anchor box's size.
// The Transform adds only rotation about z and x/y scale; its position is
// not used under a canvas.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace cs {

class RectTransform final : public Component {
public:
    CS_COMPONENT(RectTransform)

    Vector2 anchorMin() const { return anchorMin_; }
    void setAnchorMin(Vector2 v);
    Vector2 anchorMax() const { return anchorMax_; }
    void setAnchorMax(Vector2 v);
    Vector2 pivot() const { return pivot_; }
    void setPivot(Vector2 v);
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    void setAnchoredPosition(Vector2 v);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void setSizeDelta(Vector2 v);

    // This rectangle in screen pixels (origin bottom-left), from the fields as
    // they are now, before any rotation or scale of the Transform. The root
    // of a canvas covers the whole screen.
    Rect screenRect() const;
    // The rectangle inside a parent rectangle of screen pixels, at a scale
    // factor (screen pixels per canvas unit).
    Rect RectIn(const Rect& parentPixels, float scale) const;
    // The scale factor of the canvas this element is under (1 outside any).
    float canvasScale() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend void RegisterUiComponents();
    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{0, 0};
    Vector2 sizeDelta_{100, 100};
};

}  // namespace cs
