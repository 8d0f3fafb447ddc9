#pragma once
// The level scene's screen controller: the in-game overlays, the pause menu,
// the end screen and the loading panel; pause and resume through the time
// scale, the back key, and the end of the level.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace cs {

class GameMenuParking : public Component {
public:
    CS_COMPONENT(GameMenuParking)

    enum class State { Normal = 0, Pause = 1, Complete = 2, Loading = 3 };

    static inline Ref<GameMenuParking> Instance;
    Ref<GameObject> gamePanel;
    Ref<GameObject> pausePanel;
    Ref<GameObject> endPanel;
    Ref<GameObject> userPanel;
    Ref<GameObject> loadingPanel;
    Ref<Text> finalLabel;
    std::string winMessage = "Complete";
    std::string lostMessage = "Complete";
    Ref<GameObject> nextLevelButton;
    // The end screen's Replay: after a win of the player's own, once the
    // level has a best drive stored (may be absent).
    Ref<GameObject> replayButton;
    // The end screen's title after a replay: a key of the translation table or a text.
    std::string replayMessage = "Replay";
    float endDelay = 3.f;  // seconds of scaled time before the end screen
    std::vector<Ref<Image>> stars;
    SpriteRef empty;
    SpriteRef fill;
    float starInterval = 0.4f;  // seconds of scaled time between stars filling, and after the last
    // The part of the end screen that only a win fills (stars, their goals,
    // the reward); hidden after a loss.
    Ref<GameObject> winDetails;
    // The end screen's line that says why a level was lost, or that the
    // autopilot parked the car; hidden after a win of the player's own.
    Ref<Text> reasonLabel;
    // That line after a win the autopilot drove: a key of the translation
    // table or a text.
    std::string assistedMessage = "Parked by the autopilot: no reward";
    // The pause menu's window: kept clear of the advert banner at the
    // bottom of the screen (shown while paused), centred in the room above
    // it. May be absent.
    Ref<RectTransform> pauseWindow;
    float bannerMargin = 12;  // canvas units between the window and the banner or the top
    bool debug = false;
    State state = State::Normal;

    void Awake() override;
    void Start() override;
    void Update() override;

    void OnPause();
    void OnBack();
    void OnMenu();
    void OnRestart();
    void OnNextLevel();
    // Runs the level again replaying the player's best drive of it.
    void OnReplay();
    // A replay reached its win: the end screen comes back, with no reward.
    void OnReplayEnd();
    void OnEnd(bool won);
    // A loss with its reason: a key of the translation table ("time_up",
    // "car_wrecked") or a text, shown under the title.
    void OnLost(const std::string& reason);
    void OnEnd(int scores);
    void OnEnd(int scores, int progress);
    // A win the autopilot drove ("Show me"): the end screen says so and shows
    // no stars or reward, and nothing is unlocked or stored.
    void OnAssistedWin();
    bool isLastLevel() const;
    Routine WaitForEndGame(bool won);

    int reportedScores() const { return scores; }
    // True from the first end request on: a second request while the end
    // screen's delay runs is ignored, so one routine decides the end screen.
    bool endRequested() const { return endRequested_; }
    // True once the end screen is up and has shown the stars it fills: the
    // money counts up on the end screen from then on.
    bool endScreenSettled() const { return endScreenSettled_; }

    // Screen pixels at the bottom the banner takes while paused: the
    // 320 x 50 strip scaled to the screen's shorter side, once adverts are on.
    static float BannerRoom(int screenWidth, int screenHeight);
    // Where the pause window's centre goes (canvas units above the canvas's
    // centre) for a canvas `canvasHeight` high with `banner` units at the
    // bottom taken.
    static float PauseWindowOffset(float canvasHeight, float banner, float windowHeight,
                                   float margin);

private:
    bool BeginEnd(bool won, int newProgress, bool assisted = false);
    // The end screen's line under the title: why the level was lost, that
    // the autopilot parked the car, or nothing.
    std::string ReasonLine(bool won) const;
    // The next-level button: after a win of the player's own, or after an
    // assisted one when the player has already unlocked the next level.
    bool OffersNextLevel(bool won) const;
    // Unlocks the next level and keeps the best stars of this one, saved at
    // once: the end screen only shows what is stored already.
    void RecordWin();
    // Leaving the level clears the game's pause flag, so the next scene does
    // not start out looking paused to the adverts.
    void LeavingLevel();
    void FitPauseWindow();

    float tScale = 1.f;
    int scores = 0;
    int progress = 0;
    std::string lossReason_;
    int earned_ = 0;  // stars the end screen fills
    bool assisted_ = false;
    bool replayed_ = false;
    bool endRequested_ = false;
    bool endScreenSettled_ = false;
};

}  // namespace cs
