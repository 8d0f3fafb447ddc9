#include "frontend/MainMenu.h"

#include "data/Localization.h"
#include "frontend/GarageCamera.h"
#include "frontend/GarageParking.h"
#include "frontend/ResetProgress.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/io/Application.h"
#include "platform/io/LocalClock.h"
#include "platform/render/OnDemandRendering.h"
#include "progress/Energy.h"
#include "progress/LevelsInfo.h"
#include "screen2d/MExit.h"
#include "services/AdsHandler.h"

namespace cs {
namespace {

// A panel the scene leaves unassigned is skipped.
void Show(const Ref<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

}  // namespace

void MainMenu::Awake() {
    Instance = this;
    // Also published under the base type, so code that knows only LevelLoader can reach this
    // class's LoadLevel.
    LevelLoader::Instance = this;
    Localization::setDictionary("xml/localisation");
    Localization::setLanguage("language");
}

void MainMenu::OnDestroy() {
    // Each pointer is cleared only while it still names this object; if another menu's Awake has
    // already replaced it, the newer one stays.
    if (Instance.get() == this) Instance = nullptr;
    if (LevelLoader::Instance.get() == this) LevelLoader::Instance = nullptr;
    // Undoes what Start switched on. The setting is global, so without this line the next scene
    // would inherit it.
    OnDemandRendering::setRedrawOnlyOnChange(false);
    // The counter's W and S test keys belong to the menu; a level leaves the count alone.
    if (Energy::Instance) Energy::Instance->setEnabled(false);
}

void MainMenu::Start() {
    garageCamera_ = FindObjectOfType<GarageCamera>();
    if (garageCamera_) garageCamera_->setEnabled(false);
    if (tutorialPanel) garage_ = tutorialPanel->GetComponentInChildren<GarageParking>(true);
    if (settingsPanel) reset_ = settingsPanel->GetComponentInChildren<ResetProgress>(true);
    // The menu stands still between clicks: draw it again only when it changes.
    OnDemandRendering::setRedrawOnlyOnChange(true);
    // The exit prompt closes itself on cancel; the menu then comes back.
    if (exitPanel)
        if (auto* prompt = exitPanel->GetComponentInChildren<MExit>(true))
            prompt->onClosed = [this] { BackButton(); };
    StartupChecks();
}

void MainMenu::StartupChecks() {
    state = State::Init;
    Application::setSleepTimeout(Application::kNeverSleep);
    Application::setRunInBackground(true);
    // A level left through its pause menu keeps time frozen; the menu starts it again.
    Time::setTimeScale(1);
    ShowStartPanels();
    if (notify) notify->setText(Localization::getText("loading"));
    Show(confirmButton, false);
    SwitchEnergy();

    if (requireInternet &&
        Application::internetReachability() == NetworkReachability::NotReachable) {
        ShowNotice("no_internet");
        Show(confirmButton, true);
        return;
    }
    if (useEnergy && Energy::Instance) {
        // The refill has to have run before the count means anything.
        Energy::Instance->Refill();
        if (Energy::Instance->count() <= 0) {
            ShowNotice("low_energy");
            waitingForEnergy_ = true;
            shownWaitSeconds_ = -1;
            FollowEnergyWait();
            return;
        }
    }
    BackButton();
}

// The message goes to the log even when the scene has no notify label.
void MainMenu::ShowNotice(const char* key) {
    const std::string message = Localization::getText(key);
    if (notify) notify->setText(message);
    Log::Info("MENU: " + message);
}

void MainMenu::ShowStartPanels() {
    Show(initPanel, true);
    Show(mainPanel, false);
    Show(settingsPanel, false);
    Show(levelsPanel, false);
    Show(exitPanel, false);
    Show(loadingPanel, false);
    Show(tutorialPanel, false);
}

// The bar and the counter follow the same flag, so with useEnergy false the count is neither shown
// nor enabled.
void MainMenu::SwitchEnergy() {
    Show(energyBar, useEnergy);
    if (Energy::Instance) Energy::Instance->setEnabled(useEnergy);
}

void MainMenu::Update() {
    if (Input::GetKeyDown(KeyCode::Escape)) BackButton();
    if (waitingForEnergy_) FollowEnergyWait();
}

void MainMenu::FollowEnergyWait() {
    Energy* energy = Energy::Instance.get();
    if (state != State::Init || !energy) {
        waitingForEnergy_ = false;
        return;
    }
    energy->Refill();
    if (energy->count() > 0) {
        // The unit came while the player waited: in they go.
        waitingForEnergy_ = false;
        Log::Info("MENU: energy is back");
        BackButton();
        return;
    }
    // The notice counts down to the next unit; a new text only once a second.
    const std::optional<int64_t> wait = energy->TicksToNextUnit();
    const int64_t seconds = wait ? (*wait + kTicksPerSecond - 1) / kTicksPerSecond : -2;
    if (seconds == shownWaitSeconds_ || !notify) return;
    shownWaitSeconds_ = seconds;
    std::string text = Localization::getText("low_energy");
    if (wait) text += "\n" + energy->WithCountdown("energy_next_in", "low_energy");
    notify->setText(text);
}

// Two clicks lead from the menu to a level: the first opens the garage and turns on its camera,
// the second finds state at Tutorial and loads level 1. In any other state a click does nothing.
void MainMenu::PlayButton() {
    if (state == State::Menu) {
        state = State::Tutorial;
        if (garageCamera_) garageCamera_->setEnabled(true);
        Show(tutorialPanel, true);
        Show(mainPanel, false);
    } else if (state == State::Tutorial) {
        LoadLevel(1);
    }
}

// Hides the main and the garage panel without asking which was open; BackButton returns to the
// main menu in either case.
void MainMenu::LevelsButton() {
    Show(mainPanel, false);
    Show(tutorialPanel, false);
    Show(levelsPanel, true);
    state = State::Levels;
    AskForInterstitial();
}

void MainMenu::SettingsButton() {
    Show(mainPanel, false);
    Show(settingsPanel, true);
    state = State::Settings;
}

void MainMenu::ExitButton() {
    Application::Quit();
}

void MainMenu::BackButton() {
    switch (state) {
        case State::Init:
            Show(initPanel, false);
            break;
        case State::Menu:
            AskForInterstitial();
            Show(mainPanel, false);
            Show(exitPanel, true);
            state = State::Exit;
            return;
        case State::Tutorial:
            if (garage_ && garage_->Back()) return;  // the question or the control choice
            Show(tutorialPanel, false);
            break;
        case State::Settings:
            if (reset_ && reset_->Back()) return;  // the reset question
            Show(settingsPanel, false);
            break;
        case State::Levels:
            Show(levelsPanel, false);
            break;
        case State::Exit:
            Show(exitPanel, false);
            break;
        case State::Loading:
            return;  // loading a level is final for this scene
    }
    Show(mainPanel, true);
    state = State::Menu;
    // The menu is drawn over the car park, wherever the garage left the camera.
    if (garageCamera_) garageCamera_->ReturnHome();
}

void MainMenu::LoadLevel(int id) {
    // Set before the load starts, so an Escape pressed meanwhile reaches BackButton's Loading case
    // and changes nothing.
    state = State::Loading;
    Show(loadingPanel, true);
    Show(mainPanel, false);
    Show(levelsPanel, false);
    Show(tutorialPanel, false);
    LevelsInfo::LoadLevel(id);
}

void MainMenu::AskForInterstitial() {
    if (AdsHandler::Instance) AdsHandler::Instance->ShowInterstitial();
}

}  // namespace cs
