/*
 * Keeps no flag of its own: the panel's active state is the whole question, which Start hides, Ask
 * shows and Confirm hides again before loading resetScene.
 */
#include "frontend/ResetProgress.h"

#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "progress/LevelsInfo.h"

namespace cs {

void ResetProgress::Start() {
    if (confirmPanel) confirmPanel->SetActive(false);
}

void ResetProgress::Ask() {
    if (confirmPanel) confirmPanel->SetActive(true);
}

void ResetProgress::Confirm() {
    // With no panel set, nothing can have been asked, so a missing panel refuses the reset too.
    if (!confirmPanel || !confirmPanel->activeInHierarchy()) {
        Log::Error("SETTINGS: reset without its confirmation shown; nothing is deleted");
        return;
    }
    confirmPanel->SetActive(false);
    SceneManager::LoadScene(resetScene);
}

void ResetProgress::Cancel() {
    if (confirmPanel) confirmPanel->SetActive(false);
}

bool ResetProgress::Back() {
    if (!confirmPanel || !confirmPanel->activeSelf()) return false;
    Cancel();
    return true;
}

void BackToMainMenu::Start() {
    LevelsInfo::LoadLevel(0);
}

}  // namespace cs
