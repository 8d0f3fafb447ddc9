#pragma once
// The bridge to the Android notification plug-in: made with the texts and
// the interval, it hands them to the plug-in, which schedules the local
// notifications. Each operation connects anew (current activity, plug-in
// instance, setContext) and lets go of the plug-in class after its last call,
// thrown or not. Failures reach the caller as JavaException.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/android/JavaBridge.h"

namespace cs {

class PushNotification {
public:
    static constexpr const char* kPluginClass = "com.velmora.pushnotifications.PushNotifications";
    static constexpr const char* kContextClass = "android.content.Context";

    // On Android: connect, then SendNotification(notstrings, timeIntervalSeconds).
    // Elsewhere: nothing.
    PushNotification(const std::vector<std::string>& notstrings, int32_t timeIntervalSeconds);

    // These two connect without testing the platform (no bridge off Android: JavaException).
    bool getSend();
    std::string currentMessage();

    // As last fetched by a connect.
    JavaHandle playerActivityContext;
    JavaHandle notificationObject;

private:
    // Returns the open plug-in class; the caller's last call is made before it goes.
    JavaHandle Connect(JavaBridge& bridge);
};

}  // namespace cs
