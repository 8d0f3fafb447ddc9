#include "services/Notifications.h"

#include "platform/android/AndroidRuntime.h"
#include "platform/core/Log.h"
#include "services/PushNotifications.h"

namespace cs {

void Notifications::Start() {
    if (!AndroidRuntime::IsAndroid() || nots) return;
    try {
        nots = std::make_unique<PushNotification>(strings, delay);
    } catch (const JavaException& e) {
        Log::Error(std::string("NOTIFICATIONS: the plug-in did not take the texts: ") + e.what());
    }
}

void RegisterNotificationComponents() {
    Registry()
        .Register<Notifications>("Notifications")
        .Field("delay", &Notifications::delay)
        .Field("strings", &Notifications::strings);
    Registry()
        .Register<PushNotifications>("PushNotifications")
        .Field("list", &PushNotifications::list);
}

}  // namespace cs
