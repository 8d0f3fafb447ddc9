/*
 * Start builds the shared PushNotification, whose constructor does the sending.
 */
#include "services/Notifications.h"

#include "platform/android/AndroidRuntime.h"
#include "platform/core/Log.h"
#include "services/PushNotifications.h"

namespace cs {

void Notifications::Start() {
    if (!AndroidRuntime::IsAndroid() || nots) return;
    try {
        // A throwing constructor leaves nots null, which is what lets a later Start retry.
        nots = std::make_unique<PushNotification>(strings, delay);
    } catch (const JavaException& e) {
        Log::Error(std::string("NOTIFICATIONS: the plug-in did not take the texts: ") + e.what());
    }
}

}  // namespace cs
