/*
 * Draws one button of the level grid from the stored progress and turns its clicks into level
 * loads. Start hooks up the clicks and finds the label, then ApplyLevelInfo sets the look once.
 * Both click handlers go through LevelLoader::Instance and do nothing while none is registered.
 */
#include "progress/Level.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "progress/Energy.h"
#include "progress/LevelLoader.h"
#include "progress/LevelsInfo.h"

namespace cs {

void Level::Start() {
    if (auto* button = GetComponent<Button>()) button->onClick().Subscribe([this] { OnClick(); });
    if (GameObject* replay = replayButton.get())
        if (auto* button = replay->GetComponent<Button>())
            button->onClick().Subscribe([this] { OnReplay(); });
    levelLabel = GetComponentInChildren<Text>();
    ApplyLevelInfo();
}

void Level::ApplyLevelInfo() {
    // Levels below 2 need no stored status, so level 1 is open on a fresh install.
    unlocked = levelID < 2 || LevelsInfo::GetStatus(levelID);
    if (levelLabel) {
        levelLabel->setText(std::to_string(levelID));
        levelLabel->gameObject().SetActive(unlocked);
    }
    if (useStars && unlocked) {
        const int earned = LevelsInfo::GetProgress(levelID);
        // With 2 earned, stars 0 and 1 get the filled sprite and star 2 the empty one.
        for (size_t k = 0; k < 3 && k < stars.size(); ++k)
            if (stars[k]) stars[k]->setSprite(static_cast<int>(k) < earned ? fill : empty);
    } else {
        for (const Ref<Image>& star : stars)
            if (star) star->gameObject().SetActive(false);
    }
    if (auto* image = GetComponent<Image>()) image->setSprite(unlocked ? unlockImage : lockImage);
    if (GameObject* replay = replayButton.get())
        replay->SetActive(unlocked && LevelsInfo::HasBestDrive(levelID));
}

void Level::OnReplay() {
    if (!unlocked || !LevelLoader::Instance || !LevelsInfo::HasBestDrive(levelID)) return;
    LevelsInfo::replayRequested = true;
    LevelLoader::Instance->LoadLevel(levelID);
}

void Level::OnClick() {
    if (!unlocked || !LevelLoader::Instance) return;
    // Energy in use (the main menu switches the counter on): a start costs one.
    if (Energy* energy = Energy::Instance.get(); energy && energy->enabled()) {
        // Must come before the count is read: it adds a unit that has just come due, and on the
        // first call it loads the stored count.
        energy->Refill();
        if (energy->count() <= 0) {
            energy->ShowEmptyNotice();  // says why nothing starts, and when it can
            return;
        }
        // The unit is spent and saved before the load begins.
        energy->ChangeEnergy(-1);
    }
    LevelLoader::Instance->LoadLevel(levelID);
}

}  // namespace cs
