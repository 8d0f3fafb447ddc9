/*
 * Ties the service components, and the fields that data may set, to the component registry by
 * name.
 */
#include "services/ServicesComponents.h"

#include "platform/serialize/ComponentRegistry.h"
#include "services/AdsHandler.h"
#include "services/ModalPanel.h"
#include "services/Notifications.h"
#include "services/PushNotifications.h"

namespace cs {

void RegisterServicesComponents() {
    // The quoted names are separate from the members: renaming a member does not change its key.
    Registry()
        .Register<AdsHandler>()
        .Field("exitAds", &AdsHandler::exitAds)
        .Field("useAdMob", &AdsHandler::useAdMob)
        .Field("showInterstitialOnLwasL", &AdsHandler::showInterstitialOnLwasL)
        .Field("showInterstitialOnTimer", &AdsHandler::showInterstitialOnTimer)
        .Field("interstitialTime", &AdsHandler::interstitialTime);
    Registry()
        .Register<Notifications>()
        .Field("delay", &Notifications::delay)
        .Field("strings", &Notifications::strings);
    // No fields: enabling and disabling the component is all it needs.
    Registry().Register<ModalPanel>();
    // Start() clears this list before loading the text resource, so a value set earlier is lost.
    Registry().Register<PushNotifications>().Field("list", &PushNotifications::list);
}

}  // namespace cs
