#pragma once
// The main menu scene's controller: a small state machine over its panels
// (the start notice, the main menu, the garage, settings, the level grid,
// the exit confirmation and the loading screen). On start it resets the time
// scale, keeps the screen awake and gates entry behind the internet check
// and the play energy; the back key (Escape) steps back one screen.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"
#include "progress/LevelLoader.h"

namespace cs {

class GarageCamera;
class GarageParking;
class ResetProgress;

class MainMenu : public LevelLoader {
public:
    CS_COMPONENT(MainMenu)

    enum class State {
        Init = 0,
        Menu = 1,
        Tutorial = 2,
        Settings = 3,
        Levels = 4,
        Loading = 5,
        Exit = 6
    };

    static inline Ref<MainMenu> Instance;

    Ref<GameObject> initPanel;  // loading and notice screen, shown first
    Ref<GameObject> mainPanel;
    Ref<GameObject> settingsPanel;
    Ref<GameObject> levelsPanel;
    Ref<GameObject> exitPanel;
    Ref<GameObject> loadingPanel;   // shown while a level scene loads
    Ref<GameObject> tutorialPanel;  // the garage
    bool requireInternet = false;
    bool useEnergy = false;
    Ref<Text> notify;               // message line of initPanel
    Ref<GameObject> confirmButton;  // shown only with the internet message
    Ref<GameObject> energyBar;
    State state = State::Init;

    void PlayButton();
    void LevelsButton();
    void SettingsButton();
    void ExitButton();
    void BackButton();
    // Starts level id (0: the main menu) behind the loading panel.
    void LoadLevel(int id) override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void StartupChecks();
    void ShowStartPanels();
    // A start-up notice on initPanel, also written to the log.
    void ShowNotice(const char* key);
    void SwitchEnergy();
    // On the low-energy notice: counts down to the next unit and opens the
    // menu once it has come.
    void FollowEnergyWait();
    static void AskForInterstitial();
    Ref<GarageCamera> garageCamera_;  // switched on when the garage opens
    bool waitingForEnergy_ = false;   // the low-energy notice is up
    int64_t shownWaitSeconds_ = -1;   // the countdown it shows, in whole seconds
    // Screens with questions or steps of their own: the back step closes those first.
    Ref<GarageParking> garage_;
    Ref<ResetProgress> reset_;
};

}  // namespace cs
