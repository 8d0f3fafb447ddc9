#pragma once
// A touch button: a sprite with a 2D collider, hit through the "UICamera".
// It shrinks while pressed and calls back on press and on release; any
// number of buttons work at once, one per finger, or one with the mouse
// when no finger is down. A press that slides off its button is abandoned:
// the button grows back and releasing clicks nothing.
#include <functional>
#include <map>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "screen2d/MUIComponent.h"

namespace cs {

struct Touch;

class MButton : public MUIComponent {
public:
    CS_COMPONENT(MButton)
    using Func = std::function<void(MButton&)>;

    Func onClick;
    Func onDown;
    Vector2 baseScale{1, 1};
    bool flagNoResizeCollider = false;

    bool enable() const { return _enable; }
    void setEnable(bool on);

    void OnTouchBegan();
    void OnTouchEnded();
    void OnTouchCanceled() { flagCancel = true; }
    void OnTouchMoved() {}
    bool cancelling() const { return flagCancel; }

    void Start() override;
    void Update() override;

    // Which button object each finger has pressed; shared by every button.
    static std::map<int, Ref<GameObject>>& mapForTouch();
    // The button object pressed with the mouse.
    static inline Ref<GameObject> button;

    // The object of the 2D collider under a screen point, seen through "UICamera".
    static GameObject* HitAt(Vector2 screenPoint);

private:
    // False when the touch's finger is still registered from a lost release:
    // the press is lost and the rest of this frame's update is skipped.
    bool HandleTouch(const Touch& touch);
    void HandleMouse();
    void AnimateCancel();

    bool _enable = true;
    bool flagCancel = false;
};

}  // namespace cs
