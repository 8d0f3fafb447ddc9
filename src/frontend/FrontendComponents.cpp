/*
 * Tells the scene loader which menu components exist, which of their members it can fill by name,
 * and which MainMenu methods buttons can call. The garage's registrations are made from here as
 * well, so one call covers both.
 */
#include "frontend/FrontendComponents.h"

#include "frontend/InputSelector.h"
#include "frontend/MainMenu.h"
#include "frontend/MoneyLabel.h"
#include "platform/serialize/ComponentRegistry.h"
#include "platform/ui/UiAction.h"

namespace cs {

void RegisterFrontendComponents() {
    Registry()
        .Register<MainMenu>()
        .Field("initPanel", &MainMenu::initPanel)
        .Field("mainPanel", &MainMenu::mainPanel)
        .Field("settingsPanel", &MainMenu::settingsPanel)
        .Field("levelsPanel", &MainMenu::levelsPanel)
        .Field("exitPanel", &MainMenu::exitPanel)
        .Field("loadingPanel", &MainMenu::loadingPanel)
        .Field("tutorialPanel", &MainMenu::tutorialPanel)
        .Field("requireInternet", &MainMenu::requireInternet)
        .Field("useEnergy", &MainMenu::useEnergy)
        .Field("notify", &MainMenu::notify)
        .Field("confirmButton", &MainMenu::confirmButton)
        .Field("energyBar", &MainMenu::energyBar);
    // Registered without fields, so scene data has nothing to set on it.
    Registry().Register<MoneyLabel>();
    Registry()
        .Register<InputSelector>()
        .Field("arrowsInput", &InputSelector::arrowsInput)
        .Field("tiltPanel", &InputSelector::tiltPanel);

    RegisterUiAction("PlayButton", &MainMenu::PlayButton);
    RegisterUiAction("LevelsButton", &MainMenu::LevelsButton);
    RegisterUiAction("SettingsButton", &MainMenu::SettingsButton);
    RegisterUiAction("ExitButton", &MainMenu::ExitButton);
    RegisterUiAction("BackButton", &MainMenu::BackButton);
    // Callers of this function need not register the garage themselves; a separate call would
    // register its types and actions a second time.
    RegisterGarageComponents();
}

}  // namespace cs
