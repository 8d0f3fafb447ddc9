#pragma once
// "Reset progress" on the settings screen: Ask() shows the confirmation
// ("Delete all progress?"); only Confirm() while it is shown opens the Reset
// scene, whose DeleteStoredSettings wipes the store. Cancel() hides the
// question and changes nothing.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/serialize/ComponentRegistry.h"

namespace cs {

class ResetProgress : public Component {
public:
    CS_COMPONENT(ResetProgress)

    Ref<GameObject> confirmPanel;
    std::string resetScene = "Reset";

    void Start() override;

    // Bound to the buttons.
    void Ask();
    void Confirm();
    void Cancel();
    // Closes the question when it is shown (the back step); false when it is not.
    bool Back();
};

// In the Reset scene: back to the main menu once the scene has started.
class BackToMainMenu : public Component {
public:
    CS_COMPONENT(BackToMainMenu)

    void Start() override;
};

}  // namespace cs
