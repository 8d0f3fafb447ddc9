#pragma once
// The exit prompt: "Exit the game?" over a dimmed backdrop, with a confirm
// button that tells the advert control the game is being left and quits, and
// a cancel button that closes the prompt. While it is open no advert covers
// it.
#include <functional>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "screen2d/MButton.h"

namespace cs {

class MLabel;

class MExit : public Component {
public:
    CS_COMPONENT(MExit)

    Ref<MButton> accessBtn;
    Ref<MButton> cancelBtn;
    Ref<MLabel> text;
    Ref<GameObject> back;
    // Runs after cancel has hidden the prompt, so the screen that owns it
    // can show itself again; may be absent.
    std::function<void()> onClosed;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    // The confirm action, one for the whole process.
    static const MButton::Func& ConfirmAction();
};

}  // namespace cs
