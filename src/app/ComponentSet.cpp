#include "app/ComponentSet.h"

#include "data/DataComponents.h"
#include "frontend/GarageParking.h"
#include "frontend/MainMenu.h"
#include "level/LevelComponents.h"
#include "platform/anim/Animator.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/RenderComponents.h"
#include "platform/sound/SoundComponents.h"
#include "platform/ui/AxisTouchButton.h"
#include "platform/ui/RegisterUiComponents.h"
#include "platform/ui/UiAction.h"
#include "platform/vehicle/VehicleCameraController.h"
#include "platform/vehicle/VehicleComponents.h"
#include "progress/LevelsInfo.h"
#include "services/AdsHandler.h"
#include "services/Notifications.h"

namespace cs {

void RegisterGameComponents() {
    RegisterPhysicsComponents();
    RegisterVehicleComponents();
    RegisterRenderComponents();
    RegisterUiComponents();
    RegisterControlComponents();
    RegisterSoundComponents();
    RegisterAnimComponents();
    RegisterDataComponents();
    RegisterProgressComponents();
    RegisterFrontendComponents();
    RegisterGarageComponents();
    RegisterLevelComponents();
    RegisterServicesComponents();
    RegisterNotificationComponents();
    // The camera button of the driving screens.
    RegisterUiAction("VehicleCameraController", "ChangeView",
                     [](Component& c) { static_cast<VehicleCameraController&>(c).ChangeView(); });
}

}  // namespace cs
