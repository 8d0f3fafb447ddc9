#include "screen2d/MUIComponent.h"

#include "platform/render/Camera.h"
#include "screen2d/MApplication.h"

namespace cs {
namespace {

// Which coordinates a row of the table sets, and where on the view area its
// screen point lies: fx, fy are the fractions of the width and height.
struct Pin {
    bool setsX, setsY;
    float fx, fy;
    float sideX, sideY;  // +1: pushed right/up by half the size, -1 left/down
};

Pin PinOf(MUIComponent::AligmentType a) {
    using A = MUIComponent;
    switch (a) {
        case A::LEFT:
            return {true, false, 0, 0, 1, 0};
        case A::RIGHT:
            return {true, false, 1, 0, -1, 0};
        case A::BOTTOM:
            return {false, true, 0, 0, 0, 1};
        case A::TOP:
            return {false, true, 0, 1, 0, -1};
        case A::LEFT_CENTER:
            return {true, true, 0, 0.5f, 1, 0};
        case A::RIGHT_CENTER:
            return {true, true, 1, 0.5f, -1, 0};
        case A::BOTTOM_CENTER:
            return {true, true, 0.5f, 0, 0, 1};
        case A::TOP_CENTER:
            return {true, true, 0.5f, 1, 0, -1};
        case A::BOTTOM_LEFT:
            return {true, true, 0, 0, 1, 1};
        case A::BOTTOM_RIGHT:
            return {true, true, 1, 0, -1, 1};
        case A::TOP_LEFT:
            return {true, true, 0, 1, 1, -1};
        case A::TOP_RIGHT:
            return {true, true, 1, 1, -1, -1};
        case A::CENTER:
            return {true, true, 0.5f, 0.5f, 0, 0};
        default:
            return {false, false, 0, 0, 0, 0};
    }
}

}  // namespace

void MUIComponent::setAligment(AligmentType type, Vector2 padding) {
    aligment = type;
    aligmentPadding = padding;
    OnResize();
}

void MUIComponent::setAligment(AligmentType type) {
    setAligment(type, Vector2(0, 0));
}

void MUIComponent::Start() {
    OnResize();
    OnInit();
}

void MUIComponent::OnResize() {
    const Pin pin = PinOf(aligment);
    if (!pin.setsX && !pin.setsY) return;
    const Camera* cam = MApplication::camera();
    if (!cam) return;
    const MApplication& app = MApplication::instance();
    const Rect& V = app.viewArea;
    const float s = app.scaleFactor;
    // An edge row (x only or y only) takes the other screen coordinate as 0.
    const float sx = pin.setsX ? V.x + pin.fx * V.width + aligmentPadding.x * s : 0.f;
    const float sy = pin.setsY ? V.y + pin.fy * V.height + aligmentPadding.y * s : 0.f;
    const Vector3 P = cam->ScreenToWorldPoint({sx, sy, 0});
    if (pin.setsX) setX(P.x + pin.sideX * 0.5f * width());
    if (pin.setsY) setY(P.y + pin.sideY * 0.5f * height());
}

}  // namespace cs
