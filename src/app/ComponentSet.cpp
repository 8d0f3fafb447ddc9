#include "app/ComponentSet.h"

#include "data/DataComponents.h"
#include "level/LevelComponents.h"
#include "platform/anim/Animator.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/RenderComponents.h"
#include "platform/sound/SoundComponents.h"
#include "platform/ui/RegisterUiComponents.h"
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
    RegisterSoundComponents();
    RegisterAnimComponents();
    RegisterDataComponents();
    RegisterProgressComponents();
    RegisterLevelComponents();
    RegisterServicesComponents();
    RegisterNotificationComponents();
}

}  // namespace cs
