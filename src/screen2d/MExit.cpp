#include "screen2d/MExit.h"

#include "data/Localization.h"
#include "platform/io/Application.h"
#include "screen2d/MLabel.h"
#include "services/AdsHandler.h"
#include "services/ModalPanel.h"

namespace cs {
namespace {

std::string QuestionText() {
    // Says what it asks: a bare "Are you sure?" leaves the player guessing.
    const std::string text = Localization::getText("exit_prompt");
    return text == "exit_prompt" ? "Exit the game?" : text;
}

}  // namespace

const MButton::Func& MExit::ConfirmAction() {
    static const MButton::Func confirm = [](MButton&) {
        // No advert on the way out: the game quits this frame, so a card
        // could never show, and a player who chose to leave is not held.
        if (AdsHandler::Instance) AdsHandler::Instance->exitAds = true;
        // Confirming the exit leaves the game (the store is saved on the way out).
        Application::Quit();
    };
    return confirm;
}

// The question is open while its object is: no advert may cover it.
void MExit::OnEnable() {
    ModalPanel::Opened(this);
}

void MExit::OnDisable() {
    ModalPanel::Closed(this);
}

void MExit::Start() {
    if (text) text->setText(QuestionText());
    if (accessBtn) accessBtn->onClick = ConfirmAction();
    if (cancelBtn)
        cancelBtn->onClick = [this](MButton&) {
            gameObject().SetActive(false);
            if (onClosed) onClosed();
        };
    if (back)
        if (auto* sprite = back->GetComponent<MSpriteParking>()) sprite->setAlpha(0.5f);
}

}  // namespace cs
