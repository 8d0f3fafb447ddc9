/*
 * Builds the tables that tie component types and UI actions to the game's code. Each area of the
 * game has its own register function, and these write into whichever registry and action table are
 * installed at that moment. TheGameTables therefore installs its own pair, runs them all, puts the
 * previous pair back and seals the result.
 */
#include "app/ComponentSet.h"

#include "audio/AudioComponents.h"
#include "autopilot/driver/AutopilotComponents.h"
#include "autopilot/showme/ShowMeComponents.h"
#include "data/DataComponents.h"
#include "frontend/FrontendComponents.h"
#include "frontend/SettingsComponents.h"
#include "helpers/HelpersComponents.h"
#include "level/LevelComponents.h"
#include "platform/anim/AnimComponents.h"
#include "platform/nav/NavComponents.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/RenderComponents.h"
#include "platform/sound/SoundComponents.h"
#include "platform/ui/UiComponents.h"
#include "platform/vehicle/VehicleComponents.h"
#include "progress/ProgressComponents.h"
#include "screen2d/Screen2DComponents.h"
#include "services/ServicesComponents.h"

namespace cs {

void RegisterGameComponents() {
    RegisterPhysicsComponents();
    RegisterVehicleComponents();
    RegisterRenderComponents();
    RegisterUiComponents();
    RegisterSoundComponents();
    RegisterAnimComponents();
    RegisterNavComponents();
    RegisterDataComponents();
    RegisterProgressComponents();
    RegisterScreen2DComponents();
    RegisterFrontendComponents();
    RegisterLevelComponents();
    RegisterAudioComponents();
    RegisterSettingsComponents();
    RegisterServicesComponents();
    RegisterHelpersComponents();
    RegisterAutopilotComponents();
    RegisterShowMeComponents();
}

// The static's initialiser runs once, on the first call, even if several threads arrive together;
// later calls return the same tables.
GameTables& TheGameTables() {
    static GameTables* tables = [] {
        auto* t = new GameTables;  // kept to the process's end: parsed scenes point into it
        // Remembered so that building the tables leaves the caller's installed pair as it was.
        ComponentRegistry* registry = ComponentRegistry::Installed();
        UiActionTable* actions = UiActionTable::Installed();
        ComponentRegistry::Use(&t->components);
        UiActionTable::Use(&t->actions);
        RegisterGameComponents();
        ComponentRegistry::Use(registry);
        UiActionTable::Use(actions);
        // Sealing has to follow the registration that fills the tables.
        t->components.Seal();
        t->actions.Seal();
        return t;
    }();
    return *tables;
}

}  // namespace cs
