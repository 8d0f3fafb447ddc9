#pragma once
// Fades a whole subtree (alpha multiplies every colour below it) and can
// make it ignore pointers (blocksRaycasts) or disable its controls
// (interactable: presses are still caught but do nothing).
#include "platform/core/Component.h"

namespace cs {

class CanvasGroup final : public Component {
public:
    CS_COMPONENT(CanvasGroup)

    float alpha() const { return alpha_; }
    void setAlpha(float a);
    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void setBlocksRaycasts(bool on);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend void RegisterUiComponents();
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

}  // namespace cs
