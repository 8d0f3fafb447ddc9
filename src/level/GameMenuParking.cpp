/*
 * Runs the level scene's screens as a small state machine: normal play, pause, end screen and
 * loading. Pausing stops scaled time and resuming puts the saved scale back. The end requests go
 * through BeginEnd, which accepts one per scene, stores a win the player earned and starts the
 * routine that shows the end screen after a delay. Callers add their scores or loss reason only
 * when BeginEnd accepts, and the routine reads the reason after that delay.
 */
#include "level/GameMenuParking.h"

#include <algorithm>

#include "data/Localization.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/io/Store.h"
#include "platform/ui/Canvas.h"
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
    // Restarting or going to the menu from the pause screen leaves the time scale at 0, so a new
    // level has to set it running again.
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
            // A load is already under way, so the key must not ask for another.
            case State::Loading:
                break;
        }
    }
    if (debug) {
        // F1 takes the same path as a real win, so it unlocks the next level too.
        if (Input::GetKeyDown(KeyCode::F1)) OnEnd(true);
        if (Input::GetKeyDown(KeyCode::F2)) OnEnd(false);
    }
    // The window may change size (F11, a phone turning) while paused.
    if (state == State::Pause) FitPauseWindow();
}

float GameMenuParking::BannerRoom(int screenWidth, int screenHeight) {
    if (!AdsHandler::Instance || !AdsHandler::Instance->AdsEnabled()) return 0;
    // 0.15625 is 50 / 320: a 1080 x 1920 screen gives up 168.75 pixels.
    return 0.15625f * static_cast<float>(std::min(screenWidth, screenHeight));
}

float GameMenuParking::PauseWindowOffset(float canvasHeight, float banner, float windowHeight,
                                         float margin) {
    // Centred in the room above the banner; where the room is too short,
    // the top stays on screen.
    const float centred = banner * 0.5f;
    // With a canvas of 720, a banner of 100 and a margin of 12, a window of 400 needs 424 of the
    // 620 free and goes to 50. A window of 640 needs 664, so it goes to 360 - 12 - 320 = 28: its
    // top keeps the margin and its foot overlaps the banner. Both formulas agree where the window
    // just fits, so resizing causes no jump.
    const float topFirst = canvasHeight * 0.5f - margin - windowHeight * 0.5f;
    return windowHeight + 2 * margin <= canvasHeight - banner ? centred : topFirst;
}

void GameMenuParking::FitPauseWindow() {
    RectTransform* window = pauseWindow.get();
    if (!window) return;
    const Canvas* canvas = Canvas::RootOf(window->transform());
    const float scale = canvas ? canvas->scaleFactor() : 1.f;
    // The scale divides the pixel sizes below, turning them into canvas units.
    if (scale <= 0) return;
    const float height = static_cast<float>(Screen::height()) / scale;
    const float banner = BannerRoom(Screen::width(), Screen::height()) / scale;
    const Vector2 at = window->anchoredPosition();
    window->setAnchoredPosition(
        {at.x, PauseWindowOffset(height, banner, window->sizeDelta().y, bannerMargin)});
}

void GameMenuParking::OnPause() {
    // Saved before the scale is zeroed, or OnBack would resume at 0. A second call while paused
    // would save that 0.
    tScale = Time::timeScale();
    Time::setTimeScale(0);
    Show(gamePanel, false);
    Show(pausePanel, true);
    Show(userPanel, false);
    state = State::Pause;
    MApplication::instance().pause = true;
    FitPauseWindow();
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
    // Must come before the state changes, because LeavingLevel clears the pause flag only while
    // the state is still Pause.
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

void GameMenuParking::OnReplay() {
    LeavingLevel();
    // Set before the load, since the new run looks at it to choose between replaying and
    // recording.
    LevelsInfo::replayRequested = true;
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

bool GameMenuParking::BeginEnd(bool won, int newProgress, bool assisted) {
    // The state stays Normal during the end delay, so endRequested_ is what turns away a second
    // request there.
    if (state == State::Complete || endRequested_) return false;
    endRequested_ = true;
    progress = newProgress;
    assisted_ = assisted;
    // Stored before the delay starts, so leaving the level early does not lose the win.
    if (won && !assisted) RecordWin();
    StartCoroutine(WaitForEndGame(won));
    return true;
}

void GameMenuParking::RecordWin() {
    const int level = LevelsInfo::GetCurrentLevel();
    PrefsBatch together;
    if (!isLastLevel()) LevelsInfo::SetStatus(level + 1, true);
    if (LevelsInfo::UseStars) {
        // The clamp keeps the end screen's star loop within the vector: a progress of 5 with three
        // stars earns 3.
        earned_ = std::clamp(progress, 0, static_cast<int>(stars.size()));
        // The level keeps its best count: a replay with fewer stars shows
        // them but leaves the record.
        if (earned_ > LevelsInfo::GetProgress(level)) LevelsInfo::SetProgress(level, earned_);
    }
}

void GameMenuParking::OnEnd(bool won) {
    if (BeginEnd(won, progress)) scores = -1;
}

void GameMenuParking::OnLost(const std::string& reason) {
    if (BeginEnd(false, progress)) {
        scores = -1;
        lossReason_ = reason;
    }
}

// An assisted win does not unlock the next level: otherwise "Show me" would
// walk the player through every level without one parked by hand, and
// nothing is gained by watching. Only a level the player has reached
// already stays open to them.
void GameMenuParking::OnReplayEnd() {
    // Tells a replay apart from an assisted win, as both set assisted_: it selects the replay
    // title and suppresses the autopilot line.
    replayed_ = true;
    if (BeginEnd(true, 0, true)) scores = -1;
}

void GameMenuParking::OnAssistedWin() {
    if (BeginEnd(true, 0, true)) scores = -1;
}

void GameMenuParking::OnEnd(int newScores) {
    if (BeginEnd(true, progress)) scores = newScores;
}

void GameMenuParking::OnEnd(int newScores, int newProgress) {
    if (BeginEnd(true, newProgress)) scores = newScores;
}

std::string GameMenuParking::ReasonLine(bool won) const {
    if (won) return assisted_ && !replayed_ ? assistedMessage : std::string();
    return lossReason_;
}

bool GameMenuParking::OffersNextLevel(bool won) const {
    if (!won || isLastLevel() || !LevelsInfo::HasLevels) return false;
    // A win of the player's own needs no lookup, as RecordWin has just unlocked the next level.
    return !assisted_ || LevelsInfo::GetStatus(LevelsInfo::GetCurrentLevel() + 1);
}

Routine GameMenuParking::WaitForEndGame(bool won) {
    co_await WaitForSeconds(endDelay);
    // From here the back key leaves for the menu instead of pausing.
    state = State::Complete;
    Show(gamePanel, false);
    Show(pausePanel, false);
    Show(userPanel, false);
    Show(endPanel, true);
    Show(nextLevelButton, OffersNextLevel(won));
    Show(replayButton, won && LevelsInfo::HasBestDrive(LevelsInfo::GetCurrentLevel()));
    // A message that is a key of the translation table shows translated; any
    // other text shows as it is.
    if (finalLabel)
        finalLabel->setText(Localization::getText(replayed_ ? replayMessage
                                                  : won     ? winMessage
                                                            : lostMessage));
    if (Text* reason = reasonLabel.get()) {
        const std::string line = ReasonLine(won);
        if (!line.empty()) reason->setText(Localization::getText(line));
        reason->gameObject().SetActive(!line.empty());
    }
    if (AdsHandler::Instance) AdsHandler::Instance->ShowInterstitial();
    const bool paid = won && !assisted_;
    Show(winDetails, paid);
    const int earned = paid ? earned_ : 0;
    if (paid && LevelsInfo::UseStars) {
        for (const Ref<Image>& star : stars)
            if (star) star->setSprite(empty);
    }
    // The earned stars fill one by one, so the player sees them being earned.
    for (int i = 0; i < earned; ++i) {
        co_await WaitForSeconds(starInterval);
        if (stars[i]) stars[i]->setSprite(fill);
    }
    if (earned > 0) co_await WaitForSeconds(starInterval);
    // Reached without further waiting after a loss or a win with no stars.
    endScreenSettled_ = true;
}

}  // namespace cs
