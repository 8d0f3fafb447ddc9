#include "level/GameMenuParking.h"

#include <algorithm>

#include "data/Localization.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "progress/LevelsInfo.h"
#include "screen2d/MApplication.h"
#include "services/AdsHandler.h"

namespace cs {
namespace {
void Show(const Ref<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

void GameMenuParking::Awake() {
    Instance = this;
}

void GameMenuParking::Start() {
    Time::setTimeScale(1);
}

void GameMenuParking::Update() {
    if (Input::GetKeyDown(KeyCode::R)) {
        LeavingLevel();
        SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex);
    }
    if (Input::GetKeyDown(KeyCode::Escape)) {
        switch (state) {
            case State::Normal:
                OnPause();
                break;
            case State::Complete:
                OnMenu();
                break;
            case State::Pause:
                OnBack();
                break;
            case State::Loading:
                break;
        }
    }
    if (debug) {
        if (Input::GetKeyDown(KeyCode::F1)) OnEnd(true);
        if (Input::GetKeyDown(KeyCode::F2)) OnEnd(false);
    }
}

void GameMenuParking::OnPause() {
    tScale = Time::timeScale();
    Time::setTimeScale(0);
    Show(gamePanel, false);
    Show(pausePanel, true);
    Show(userPanel, false);
    state = State::Pause;
    MApplication::instance().pause = true;
}

void GameMenuParking::OnBack() {
    Time::setTimeScale(tScale);
    Show(gamePanel, true);
    Show(pausePanel, false);
    Show(userPanel, true);
    state = State::Normal;
    MApplication::instance().pause = false;
}

void GameMenuParking::OnMenu() {
    LeavingLevel();
    LevelsInfo::LoadLevel(0);
    state = State::Loading;
    Show(endPanel, false);
    Show(pausePanel, false);
    Show(loadingPanel, true);
}

void GameMenuParking::OnRestart() {
    LeavingLevel();
    LevelsInfo::LoadLevel(LevelsInfo::GetCurrentLevel());
}

void GameMenuParking::OnNextLevel() {
    if (isLastLevel()) return;
    LeavingLevel();
    LevelsInfo::LoadLevel(LevelsInfo::GetCurrentLevel() + 1);
}

void GameMenuParking::LeavingLevel() {
    if (state == State::Pause) MApplication::instance().pause = false;
}

bool GameMenuParking::isLastLevel() const {
    return LevelsInfo::GetCurrentLevel() == LevelsInfo::LevelsCount;
}

bool GameMenuParking::BeginEnd(bool won) {
    if (state == State::Complete || endRequested_) return false;
    endRequested_ = true;
    StartCoroutine(WaitForEndGame(won));
    return true;
}

void GameMenuParking::OnEnd(bool won) {
    if (BeginEnd(won)) scores = -1;
}

void GameMenuParking::OnLost(const std::string& reason) {
    if (BeginEnd(false)) {
        scores = -1;
        lossReason_ = reason;
    }
}

void GameMenuParking::OnEnd(int newScores) {
    if (BeginEnd(true)) scores = newScores;
}

void GameMenuParking::OnEnd(int newScores, int newProgress) {
    if (!BeginEnd(true)) return;
    scores = newScores;
    progress = newProgress;
}

Routine GameMenuParking::WaitForEndGame(bool won) {
    co_await WaitForSeconds(endDelay);
    state = State::Complete;
    Show(gamePanel, false);
    Show(pausePanel, false);
    Show(userPanel, false);
    Show(endPanel, true);
    Show(nextLevelButton, !isLastLevel() && LevelsInfo::HasLevels && won);
    // A message that is a key of the translation table shows translated; any
    // other text shows as it is.
    if (finalLabel) finalLabel->setText(Localization::getText(won ? winMessage : lostMessage));
    if (Text* reason = reasonLabel.get()) {
        const bool says = !won && !lossReason_.empty();
        if (says) reason->setText(Localization::getText(lossReason_));
        reason->gameObject().SetActive(says);
    }
    if (AdsHandler::Instance) AdsHandler::Instance->ShowInterstitial();
    Show(winDetails, won);
    int earned = 0;
    if (won) {
        const int level = LevelsInfo::GetCurrentLevel();
        if (!isLastLevel()) LevelsInfo::SetStatus(level + 1, true);
        if (LevelsInfo::UseStars) {
            earned = std::clamp(progress, 0, static_cast<int>(stars.size()));
            // The level keeps its best count: a replay with fewer stars shows
            // them but leaves the record.
            if (earned > LevelsInfo::GetProgress(level)) LevelsInfo::SetProgress(level, earned);
            for (const Ref<Image>& star : stars)
                if (star) star->setSprite(empty);
        }
    }
    // The earned stars fill one by one, so the player sees them being earned.
    for (int i = 0; i < earned; ++i) {
        co_await WaitForSeconds(starInterval);
        if (stars[i]) stars[i]->setSprite(fill);
    }
    if (earned > 0) co_await WaitForSeconds(starInterval);
    endScreenSettled_ = true;
}

}  // namespace cs
