#pragma once
// Base of the UI elements that draw (Image, Text): a colour, whether the
// element catches pointers, and the tint a button puts on its target.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace cs {

class UiPainter;

class Graphic : public Component {
public:
    Color color() const { return color_; }
    void setColor(Color c);
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool on);
    // Multiplies the colour; set by a Button for its pressed/disabled looks.
    Color stateTint() const { return tint_; }
    void setStateTint(Color c);

    // Adds this element's geometry for its rectangle in screen pixels.
    virtual void Fill(UiPainter& painter, const Rect& pixels) = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    friend void RegisterUiComponents();
    Color drawColor() const {
        return Color(color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b,
                     color_.a * tint_.a);
    }
    Color color_{1, 1, 1, 1};
    bool raycastTarget_ = true;
    Color tint_{1, 1, 1, 1};
};

}  // namespace cs
