#pragma once
// A sprite that pins its centre to an edge, a corner or the centre of the
// usable screen area (viewArea), offset by a padding in design pixels. The
// padding keeps its sign: an inward margin from the right or top is negative.
#include "platform/core/Math.h"
#include "platform/serialize/FieldCodecFwd.h"
#include "screen2d/MSpriteParking.h"

namespace cs {

class MUIComponent : public MSpriteParking {
public:
    CS_COMPONENT(MUIComponent)

    enum AligmentType {
        LEFT = 0,
        RIGHT = 1,
        BOTTOM = 2,
        TOP = 3,
        LEFT_CENTER = 4,
        RIGHT_CENTER = 5,
        BOTTOM_CENTER = 6,
        TOP_CENTER = 7,
        BOTTOM_LEFT = 8,
        BOTTOM_RIGHT = 9,
        TOP_LEFT = 10,
        TOP_RIGHT = 11,
        CENTER = 12,
        NONE = 13
    };

    AligmentType aligment = NONE;
    Vector2 aligmentPadding{0, 0};  // design pixels

    void setAligment(AligmentType type, Vector2 padding);
    void setAligment(AligmentType type);
    // Places the component by its aligment, from the screen as it is now.
    virtual void OnResize();

    void Start() override;

protected:
    // Runs once after the first alignment on start.
    virtual void OnInit() {}
};

// Scene files give the aligment as its number.
template <>
struct EnumReadAsNumber<MUIComponent::AligmentType> : std::true_type {};

}  // namespace cs
